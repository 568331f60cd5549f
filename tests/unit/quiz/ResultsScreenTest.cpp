// The results screen: its frame for the number of boxes, the boxes in asking
// order with their tint and mark, the score text, the entrance and its sound.

#include <vector>

#include "QuizFixture.h"

namespace residue::testing {
namespace {

using ResultsScreenTest = QuizFixture;

// Checks the end screen, menu 4, by playing short quizzes through the fixture and reading the
// scene objects afterwards. The layout test differs: it sets the amino acids' flags itself and
// calls UpdateEndAminoAcidBoxes without a quiz. The others select amino acids, start the quiz and
// answer each question, then run further frames where the entrance has to finish before sizes,
// colours or sounds are read.
struct FrameCase {
    int boxes;
    Vec2 area;
    Vec2 panel;
    float panelY;
};

TEST_F(ResultsScreenTest, FrameFitsTheNumberOfBoxes) {
    // Each number of rows comes with its fewest and its most boxes, so a rounding mistake between
    // 5 and 6 or 10 and 11 shows up. A further row adds 190 + 16 = 206 to both heights: the panel
    // goes 250, 456, 662, 868, and the area is 370 taller each time.
    const FrameCase cases[] = {
        // Five boxes a row, the rows 190 units and 16 apart.
        {1, {1360, 620}, {1360, 250}, -185},   {5, {1360, 620}, {1360, 250}, -185},
        {6, {1360, 826}, {1360, 456}, -185},   {10, {1360, 826}, {1360, 456}, -185},
        {11, {1360, 1032}, {1360, 662}, -185}, {15, {1360, 1032}, {1360, 662}, -185},
        {16, {1360, 1238}, {1360, 868}, -185}, {20, {1360, 1238}, {1360, 868}, -185},
    };
    for (const FrameCase& k : cases) {
        for (std::size_t i = 0; i < controller->aminoAcids.size(); ++i) {
            controller->aminoAcids[i]->isToBeTested = static_cast<int>(i) < k.boxes;
            // No quiz runs in this test to number the questions, so distinct numbers are given by
            // hand.
            controller->aminoAcids[i]->mostRecentQuestionNum = static_cast<int>(i) + 1;
        }
        controller->UpdateEndAminoAcidBoxes();
        EXPECT_EQ(controller->m4_AminoAcids->sizeDelta(), k.area) << k.boxes;
        EXPECT_EQ(controller->m4_BackFade->sizeDelta(), k.panel) << k.boxes;
        EXPECT_EQ(controller->m4_BackFade->localPosition(), (Vec3{0, k.panelY, 0})) << k.boxes;
        int shown = 0;
        // The cases grow from 1 box to 20 on the same controller, so boxes hidden in one case have
        // to come back in a later one.
        for (SceneObject* box : controller->m4_GridLayoutGroup->children()) shown += box->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, k.boxes);
    }
}

TEST_F(ResultsScreenTest, BoxesStandInAskingOrderTintedByTheirAnswer) {
    Select({"Ala", "Gly", "Trp", "Val"});
    StartQuiz();
    std::vector<AminoAcid*> asked;
    for (int i = 0; i < 4; ++i) {
        // The order is shuffled, so the question is noted before Answer lets the quiz move on.
        asked.push_back(controller->question);
        Answer(i != 2);  // the third answer is wrong
    }
    ASSERT_EQ(controller->currentMenu, 4);
    std::vector<SceneObject*> shown;
    for (SceneObject* box : controller->m4_GridLayoutGroup->children())
        if (box->activeSelf()) shown.push_back(box);
    ASSERT_EQ(shown.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(asked[i]->threeLetterAbr);
        EXPECT_EQ(shown[i], asked[i]->endButton);
        // The pictures are told apart by position alone: 1 carries the tint, 2 the mark for right
        // or wrong, 3 the inactive sprite. Another image added to the box would shift these
        // indices.
        const std::vector<Image*> pictures = shown[i]->ImagesInChildren(true);
        ASSERT_EQ(pictures.size(), 4u);
        const bool right = i != 2;
        // Setting alpha to 1 compares the colour alone, whatever opacity the entrance has given
        // the box so far.
        EXPECT_EQ(pictures[1]->color().WithAlpha(1), right ? GameController::lightGreen : GameController::lightRed);
        EXPECT_EQ(pictures[2]->sprite(), right ? controller->correctWhiteImage : controller->incorrectWhiteImage);
        EXPECT_EQ(pictures[3]->sprite(), controller->setInactiveSprite);
    }
    EXPECT_FALSE(controller->arg.endButton->activeSelf());
    EXPECT_EQ(Label("m4_EndScore_Text"),
              " <sprite=0>3   <sprite=1>1<font=\"Noto Sans Bold\"><color=#000000><size=41%><cspace=-0.02em>\n" +
                  translations->english.newHighScore);
}

TEST_F(ResultsScreenTest, EntranceSpringsTheScoreInThenTheBoxesAndButtons) {
    Select({"Ala", "Gly"});
    StartQuiz();
    Answer(true);
    // Tapping the last option directly leaves the frames to the loop below, which stops on the
    // first frame of menu 4, while everything is still at its starting size and opacity.
    ASSERT_TRUE(Tap(RightOption().name()));
    for (int frame = 0; frame < 90 && controller->currentMenu != 4; ++frame) Frames(1);
    ASSERT_EQ(controller->currentMenu, 4);
    SceneObject& text = *controller->m4_EndScore_Text;
    SceneObject& box = *controller->question->endButton;
    EXPECT_EQ(text.localScale().x, 0.0f);
    EXPECT_EQ(box.image()->color().a, 0.0f);
    EXPECT_EQ(controller->backButton->localScale().x, 0.0f);
    EXPECT_EQ(controller->m4_Button_Restart->localScale().x, 0.0f);
    float largest = 0;
    // The overshoot is brief, so the scale is sampled after each frame and the largest kept; the
    // final size alone would not show it.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        largest = std::max(largest, text.localScale().x);
    }
    EXPECT_GT(largest, 1.09f);  // past full size first
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(text.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(text.text()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(box.image()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(controller->m4_BackFade->image()->color().a, 1.0f);
    for (SceneObject* button : {controller->backButton, controller->settingsButton, controller->m4_Button_Restart})
        EXPECT_FLOAT_EQ(button->localScale().x, 1.0f) << button->name();
}

struct SoundCase {
    const char* what;
    const char* storedBest;  // null: none
    std::vector<bool> answers;
    bool newBest;
    const char* sound;
};

// The end-of-quiz sound follows the perfect score alone, not the new best.
TEST_F(ResultsScreenTest, PerfectQuizzesPlayTheirOwnSoundWhetherOrNotANewBest) {
    // The cases share one store, so the one without a stored best has to come first: a null entry
    // writes nothing and would not clear a best left by an earlier case.
    const SoundCase cases[] = {
        {"first and perfect", nullptr, {true, true}, true, "endOfLevelHighScoreSound"},
        {"perfect, not a new best", "2:0:1", {true, true}, false, "endOfLevelHighScoreSound"},
        {"new best with a wrong answer", "1:5:999", {true, false}, true, "endOfLevelSound"},
        {"neither", "2:0:1", {false, true}, false, "endOfLevelSound"},
    };
    Select({"Ala", "Gly"});
    for (const SoundCase& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.storedBest) host.store.SetString("Name:Structure:HighScore", k.storedBest);
        StartQuiz();
        SoundOn();
        for (const bool right : k.answers) Answer(right);
        ASSERT_EQ(controller->currentMenu, 4);
        Settle();
        EXPECT_EQ(controller->isNewHighScore, k.newBest);
        // The sum shows that just one of the two end sounds played, and the next line shows which.
        EXPECT_EQ(PlaysOf("endOfLevelHighScoreSound") + PlaysOf("endOfLevelSound"), 1);
        EXPECT_EQ(PlaysOf(k.sound), 1);
        const bool hasNewBestLine = Label("m4_EndScore_Text").find(translations->english.newHighScore) != std::string::npos;
        EXPECT_EQ(hasNewBestLine, k.newBest);
        // Each case restarts from the results screen, which runs the entrance again.
    }
}

TEST_F(ResultsScreenTest, ReturningFromTheSettingsRunsNoEntranceAgain) {
    Select({"Ala"});
    StartQuiz();
    Answer(true);
    Settle();
    // The first entrance has settled by now, so an end sound counted below would have to come from
    // a second run.
    SoundOn();
    ASSERT_TRUE(Tap("settingsButton"));
    Settle();
    ASSERT_EQ(controller->currentMenu, 7);
    ASSERT_TRUE(Tap("backButton"));
    Settle();
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(PlaysOf("endOfLevelHighScoreSound") + PlaysOf("endOfLevelSound"), 0);
    EXPECT_FLOAT_EQ(controller->m4_EndScore_Text->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(controller->m4_Button_Restart->localScale().x, 1.0f);
}

TEST_F(ResultsScreenTest, NoSoundWhileSoundIsOff) {
    Select({"Ala"});
    StartQuiz();
    // Dropping the plays recorded so far makes the empty list below cover the answer, the end of
    // the quiz and the entrance.
    host.audio.ClearPlays();
    controller->isSoundOn = false;
    Answer(true);
    Settle();
    EXPECT_TRUE(host.audio.plays().empty());
    // The entrance must still run to its end when nothing is heard.
    EXPECT_FLOAT_EQ(controller->m4_Button_Restart->localScale().x, 1.0f);
}

}  // namespace
}  // namespace residue::testing
