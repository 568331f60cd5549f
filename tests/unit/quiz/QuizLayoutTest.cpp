// The quiz screen's two arrangements, the question box, the font size limits,
// what questions and options show, and the options' entrance.

#include <array>

#include "QuizFixture.h"

namespace residue::testing {
namespace {

using QuizLayoutTest = QuizFixture;

// One row per pair: how many of the six option slots show, and the sizes, height and font limit
// expected. The mark is square, so a single side is enough.
struct ArrangementCase {
    const char* questionType;
    const char* answerType;
    int options;
    Vec2 buttonSize;
    Vec2 pictureSize;
    float markSide;
    float questionY;
    Vec2 questionSize;
    float optionFontLimit;
};

TEST_F(QuizLayoutTest, EachPairGetsItsArrangement) {
    // The last row repeats the first, so the four-option arrangement is also checked on the way
    // back from six. From the first row to the second only the mark's side (575 to 192) and the
    // font limit (112 to 85) change.
    const ArrangementCase cases[] = {
        {"Name", "Structure", 4, {550, 520}, {900, 900}, 575, 675, {616, 566.5f}, 112},
        // Text answers: a small mark in a strip of its own at the foot of the card.
        {"Name", "Polarity", 4, {550, 520}, {900, 900}, 192, 675, {616, 566.5f}, 85},
        {"Structure", "Name", 6, {395, 395}, {625, 625}, 192, 565, {825, 742.5f}, 65},
        {"Codon", "1Letter", 6, {395, 395}, {625, 625}, 192, 565, {660, 660}, 112},
        {"Polarity", "3Letter", 6, {395, 395}, {625, 625}, 192, 565, {660, 660}, 100},
        {"1Letter", "Codon", 6, {395, 395}, {625, 625}, 192, 565, {660, 660}, 68},
        {"Name", "Structure", 4, {550, 520}, {900, 900}, 575, 675, {616, 566.5f}, 112},
    };
    // Resting places by slot, left to right and top row first. The six-option columns are not
    // quite symmetric (-411 and 406 above, -406 and 407 below), and the test expects exactly these
    // values.
    const std::array<Vec2, 4> four{{{-300, 371}, {300, 371}, {-300, -185}, {300, -185}}};
    const std::array<Vec2, 6> six{{{-411, 205}, {0, 205}, {406, 205}, {-406, -205}, {0, -205}, {407, -205}}};
    Select({"Ala", "Arg", "Asn", "Asp", "Cys", "Gly", "Trp"});
    // One after another, so that each arrangement undoes the one before.
    for (const ArrangementCase& k : cases) {
        // Names the pair in every failure message of this pass, since all rows share the same
        // checks.
        SCOPED_TRACE(std::string(k.questionType) + " -> " + k.answerType);
        StartQuiz(k.questionType, k.answerType);
        GameController& c = *controller;
        EXPECT_EQ(c.numOfMCOptions, k.options);
        // All six slots are checked, hidden ones too: sizes and font limit must be right even
        // where no option shows. Messages print slot + 1, the numbering that McOption uses.
        for (int slot = 0; slot < 6; ++slot) {
            SceneObject& button = *c.multipleChoiceOptions[static_cast<std::size_t>(slot)];
            EXPECT_EQ(button.activeSelf(), slot < k.options) << slot + 1;
            EXPECT_EQ(button.sizeDelta(), k.buttonSize) << slot + 1;
            EXPECT_EQ(c.q_MC_Options_Button_Images[static_cast<std::size_t>(slot)]->sizeDelta(), k.pictureSize);
            EXPECT_EQ(c.q_MC_Options_Correct_Images[static_cast<std::size_t>(slot)]->sizeDelta(),
                      (Vec2{k.markSide, k.markSide}));
            EXPECT_EQ(c.q_MC_Options_Button_Texts[static_cast<std::size_t>(slot)]->text()->fontSizeMax(),
                      k.optionFontLimit);
            // The mark of a text answer lies wholly below its text's box, inside the card.
            const SceneObject& mark = *c.q_MC_Options_Correct_Images[static_cast<std::size_t>(slot)];
            const SceneObject& text = *c.q_MC_Options_Button_Texts[static_cast<std::size_t>(slot)];
            // Edges are measured from the card's centre. A card 520 high has its foot at -260, and
            // the text's box ends offsetMin().y above that. The two checks below can only both
            // hold if that strip is at least as high as the scaled mark, 192 at scale 1.
            const float markTop = mark.localPosition().y + mark.sizeDelta().y * mark.localScale().y * 0.5f;
            const float markBottom = mark.localPosition().y - mark.sizeDelta().y * mark.localScale().y * 0.5f;
            const float textBottom = -button.sizeDelta().y * 0.5f + text.offsetMin().y;
            // The string_view makes this a comparison of text; two bare const char* would compare
            // addresses.
            if (std::string_view(k.answerType) != "Structure") {
                EXPECT_LE(markTop, textBottom) << slot + 1;
                EXPECT_GE(markBottom, -button.sizeDelta().y * 0.5f) << slot + 1;
            } else {
                // A picture answer has its mark in the middle of the card. In the last row this
                // also shows that the mark came back from the strip where the text answers had put
                // it.
                EXPECT_EQ(mark.localPosition(), (Vec3{0, 0, 0})) << slot + 1;
            }
            // Only shown slots have a place to compare, and the four-option table has no entry for
            // slots 5 and 6.
            if (slot < k.options) {
                const Vec2 at = k.options == 4 ? four[static_cast<std::size_t>(slot)] : six[static_cast<std::size_t>(slot)];
                EXPECT_EQ(button.localPosition(), (Vec3{at.x, at.y, 0})) << slot + 1;
            }
        }
        EXPECT_EQ(c.questionBoxPositionY, k.questionY);
        // The question box rests just left of centre after its slide.
        EXPECT_NEAR(c.q_MC_Question->localPosition().x, -1.4f, 1e-4);
        EXPECT_EQ(c.q_MC_Question->localPosition().y, k.questionY);
        EXPECT_NEAR(c.q_MC_Question->sizeDelta().x, k.questionSize.x, 1e-3);
        EXPECT_NEAR(c.q_MC_Question->sizeDelta().y, k.questionSize.y, 1e-3);
        // The next pass needs screen 3 again: anywhere but on the results, StartQuiz taps that
        // screen's start button.
        ASSERT_TRUE(Tap("backButton"));
        Settle();
        ASSERT_EQ(c.currentMenu, 3);
    }
}

struct QuestionCase {
    const char* type;
    // A plain function pointer, so the lambdas in the table capture nothing. The controller is
    // passed in because the polarity text comes from it.
    std::string (*expected)(GameController&, const AminoAcid&);
    float fontLimit;  // 0: left as it was
    bool picture;
};

TEST_F(QuizLayoutTest, QuestionShowsItsTypeWithinItsFontLimit) {
    const QuestionCase cases[] = {
        {"Name", [](GameController&, const AminoAcid& aa) { return aa.name; }, 98, false},
        {"1Letter", [](GameController&, const AminoAcid& aa) { return aa.oneLetterAbr; }, 130, false},
        {"3Letter", [](GameController&, const AminoAcid& aa) { return aa.threeLetterAbr; }, 125, false},
        {"Polarity", [](GameController& c, const AminoAcid& aa) { return c.GetLocalizedPolarity(aa); }, 98, false},
        {"Structure", [](GameController&, const AminoAcid&) { return std::string(); }, 0, true},
    };
    Select({"Met"});  // one codon, so its codon text is fixed
    TextLabel& label = *controller->q_MC_Question_Box_Text->text();
    SceneObject& picture = *controller->q_MC_Question_Box_Image;
    for (const QuestionCase& k : cases) {
        SCOPED_TRACE(k.type);
        // 55 is none of the limits in the table, so a type that sets its own limit must visibly
        // change it, and Structure, which sets none, must leave 55 standing.
        label.SetFontSizeMax(55);
        StartQuiz(k.type, "Name");
        // Met is the only one selected, so it is the question in every pass.
        EXPECT_EQ(label.text(), k.expected(*controller, controller->met));
        EXPECT_EQ(label.fontSizeMax(), k.fontLimit == 0 ? 55 : k.fontLimit);
        EXPECT_EQ(picture.activeSelf(), k.picture);
        if (k.picture) {
            EXPECT_EQ(picture.image()->sprite(), controller->met.image);
        }
        ASSERT_TRUE(Tap("backButton"));
        Settle();
    }
    // The Structure pass just before left the limit at 55, so the 98 below must have been set by
    // this start.
    StartQuiz("Codon", "Name");
    EXPECT_EQ(label.text(), "AUG");
    EXPECT_EQ(label.fontSizeMax(), 98);
}

class ArabicQuizTest : public QuizFixture {
protected:
    // Set in the constructor because GoogleTest runs SetUp before the test's body, and SetUp
    // stores the language before it starts the app.
    ArabicQuizTest() { startLanguage = "Arabic"; }
};

// Outlined letters would break up the joined Arabic script.
TEST_F(QuizLayoutTest, QuestionLettersAreWhiteAndOutlined) {
    Select({"Ala", "Gly"});
    StartQuiz("Name", "Name");
    const TextLabel& label = *controller->q_MC_Question_Box_Text->text();
    EXPECT_EQ(label.material(), controller->_blackOutlineFontMaterial);
    EXPECT_EQ(label.color(), GameController::white);
}

TEST_F(ArabicQuizTest, QuestionLettersAreBlackWithoutOutline) {
    Select({"Ala", "Gly"});
    StartQuiz("Name", "Name");
    const TextLabel& label = *controller->q_MC_Question_Box_Text->text();
    EXPECT_EQ(label.material(), controller->_fontMaterial);
    EXPECT_EQ(label.color(), GameController::black);
    EXPECT_EQ(label.text(), controller->question->name);
    EXPECT_NE(label.text(), translations->english.glycine);
}

TEST_F(QuizLayoutTest, OptionsShowTheirAnswerType) {
    Select({"Ala", "Arg", "Asn", "Asp", "Cys", "Gly", "Trp"});
    StartQuiz("Name", "Polarity");
    // The polarity options are the four classes in this fixed order, whatever the question, so
    // they are compared by slot and not through McOption.
    const std::string classes[] = {translations->english.nonpolar, translations->english.polar,
                                   translations->english.acidicPolar, translations->english.basicPolar};
    for (std::size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(controller->q_MC_Options_Button_Texts[slot]->text()->text(), classes[slot]);
        EXPECT_FALSE(controller->q_MC_Options_Button_Images[slot]->activeSelf());
    }
    ASSERT_TRUE(Tap("backButton"));
    Settle();
    StartQuiz("Name", "Structure");
    for (int slot = 1; slot <= 4; ++slot) {
        const auto k = static_cast<std::size_t>(slot - 1);
        // The polarity texts of the quiz before must be gone, or they would lie over the pictures.
        EXPECT_EQ(controller->q_MC_Options_Button_Texts[k]->text()->text(), "");
        EXPECT_TRUE(controller->q_MC_Options_Button_Images[k]->activeSelf());
        EXPECT_EQ(controller->q_MC_Options_Button_Images[k]->image()->sprite(), controller->McOption(slot)->image);
    }
    ASSERT_TRUE(Tap("backButton"));
    Settle();
    StartQuiz("Structure", "1Letter");
    for (int slot = 1; slot <= 6; ++slot) {
        const auto k = static_cast<std::size_t>(slot - 1);
        EXPECT_EQ(controller->q_MC_Options_Button_Texts[k]->text()->text(), controller->McOption(slot)->oneLetterAbr);
        // The other way round: the pictures of the Structure quiz must not stay behind the
        // letters.
        EXPECT_FALSE(controller->q_MC_Options_Button_Images[k]->activeSelf());
    }
}

// Options come in one by one, 0.05 s apart; taps are taken N x 0.05 + 0.25 s
// after the entrance began, and the back button grows back from the second
// question on.
TEST_F(QuizLayoutTest, EntranceOpensTheGateAfterTheLastOptionAndBringsTheBackButtonBack) {
    Select({"Ala", "Arg", "Asn"});
    // Tapped by hand, since StartQuiz would run on for a second and pass the moment when taps are
    // first taken. The pair is still Name to Structure from SetUp, so four options come in.
    ASSERT_TRUE(Tap("m3_StartQuiz_Button"));
    // At most 30 frames, so a quiz that never starts fails the next check instead of hanging the
    // test.
    for (int frame = 0; frame < 30 && controller->currentMenu != 0; ++frame) Frames(1);
    ASSERT_EQ(controller->currentMenu, 0);
    SceneObject& back = *controller->backButton;
    // In the frame the quiz starts the first option is already on its way, the last not yet.
    EXPECT_TRUE(controller->multipleChoiceOptions[0]->activeSelf());
    EXPECT_FALSE(controller->multipleChoiceOptions[3]->activeSelf());
    // Stays -1 if the gate never opens within 30 frames, which then fails the comparison with 16.
    int opened = -1;
    // Each wait ends on a whole frame of 1/30 s, so the waits round up one by one: 0.05 s takes 2
    // frames and 0.25 s takes 8, giving 4 x 2 + 8 = 16. A single wait of 0.45 s would take only
    // 14.
    for (int frame = 1; frame <= 30 && opened < 0; ++frame) {
        Frames(1);
        if (controller->canClickOption) opened = frame;
    }
    // 0.45 s for four options: four waits of two frames and one of eight.
    EXPECT_EQ(opened, 16);
    EXPECT_FLOAT_EQ(back.localScale().x, 1.0f);  // the first question: not shrunk, not grown

    ASSERT_TRUE(Tap(RightOption().name()));
    Frames(12);
    EXPECT_LT(back.localScale().x, 0.01f);  // shrunk away at the tap
    // Long enough for the feedback on a right answer and the whole entrance of the second
    // question, after which the back button must be full size and take taps again.
    Seconds(2.5f);
    EXPECT_EQ(controller->currentQuestionNum, 2);
    EXPECT_FLOAT_EQ(back.localScale().x, 1.0f);
    EXPECT_TRUE(controller->canClickBackButton);
}

}  // namespace
}  // namespace residue::testing
