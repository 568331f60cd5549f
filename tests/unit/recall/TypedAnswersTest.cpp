// Typed answers on the real scene: the chooser's toggle per pair (only for
// answer types that can be typed), a typed round with its field in place of
// the options, right, forgiven and wrong answers with their feedback and the
// right answer shown, answers recorded as a tapped option's are (histories
// and events, no options shown), the typed best kept apart from the chosen
// one, an empty field that is no answer, and leaving a round midway.

#include <gtest/gtest.h>

#include <algorithm>

#include "recall/TextFolding.h"
#include "recall/TypedField.h"
#include "unit/recall/TypedRoundFixture.h"

namespace residue::testing {
namespace {

TEST(TypedField, KeepsTextCleanShortAndTagFree) {
    EXPECT_EQ(AppendTyped("Ala", "nine"), "Alanine");
    EXPECT_EQ(AppendTyped("", "a\tb\nc\x7f"), "abc");
    EXPECT_EQ(AppendTyped("", "a\xFFz"), "az");  // damaged UTF-8 is dropped
    EXPECT_EQ(AppendTyped(std::string(kTypedTextMaxCharacters - 1, 'x'), "yz"), std::string(kTypedTextMaxCharacters - 1, 'x') + "y");
    EXPECT_EQ(WithoutTags("<sprite=0>"), "<\u2060sprite=0>");
}

// The caret as "|" in the text: each edit from the line before it to the line after.
TypedLine Line(std::string_view marked) {
    const std::size_t at = marked.find('|');
    return {std::string(marked.substr(0, at)) + std::string(marked.substr(at + 1)), at};
}

TEST(TypedField, EditsAtTheCaretAndMovesOverWholeCharacters) {
    enum class Op { Insert, Back, Delete, Forward, Backward };
    struct Case {
        const char* before;
        Op op;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"Ala|", Op::Insert, "nine", "Alanine|"},
        {"Al|ine", Op::Insert, "an", "Alan|ine"},
        {"|lanine", Op::Insert, "A", "A|lanine"},
        {"Gl|u", Op::Insert, "a\tb", "Glab|u"},  // control characters left out
        {"Glu\u00E9|", Op::Back, "", "Glu|"},   // a whole character, not a byte
        {"Gl|u", Op::Back, "", "G|u"},
        {"|Glu", Op::Back, "", "|Glu"},
        {"Gl|u", Op::Delete, "", "Gl|"},
        {"Glu|", Op::Delete, "", "Glu|"},
        {"|E\u0301cid", Op::Delete, "", "|cid"},         // a letter goes with its accent
        {"E\u0301|cid", Op::Back, "", "E|cid"},          // Backspace takes the accent alone
        {"|E\u0301cid", Op::Forward, "", "E\u0301|cid"},  // the caret never stands between them
        {"E\u0301|cid", Op::Backward, "", "|E\u0301cid"},
        {"\u30A2|\u30E9", Op::Backward, "", "|\u30A2\u30E9"},
        {"\u30A2|\u30E9", Op::Forward, "", "\u30A2\u30E9|"},
        {"Ala|", Op::Forward, "", "Ala|"},
        {"|Ala", Op::Backward, "", "|Ala"},
    };
    for (const Case& c : cases) {
        const TypedLine line = Line(c.before);
        TypedLine edited;
        switch (c.op) {
            case Op::Insert: edited = InsertAtCaret(line, c.typed); break;
            case Op::Back: edited = EraseBeforeCaret(line); break;
            case Op::Delete: edited = EraseAfterCaret(line); break;
            case Op::Forward: edited = CaretForward(line); break;
            case Op::Backward: edited = CaretBack(line); break;
        }
        EXPECT_EQ(edited, Line(c.after)) << c.before << " -> " << c.after;
    }
    // The length limit holds wherever the caret stands.
    const TypedLine full{std::string(kTypedTextMaxCharacters - 1, 'x'), 3};
    EXPECT_EQ(InsertAtCaret(full, "yz"), (TypedLine{"xxxy" + std::string(kTypedTextMaxCharacters - 4, 'x'), 4}));
}

// Stands in for the Arabic shaper: reverses the code points and keeps them.
std::string Reversed(std::string_view text) {
    std::u32string points = DecodeUtf8(text);
    std::reverse(points.begin(), points.end());
    return EncodeUtf8(points);
}

TEST(TypedField, TheCaretStandsInAShapedLineWhereItFallsAmongTheLetters) {
    EXPECT_EQ(ShapedWithCaret("\u0627\u0644", "\u0627", Reversed, "|"), "\u0627|\u0644\u0627");
    EXPECT_EQ(ShapedWithCaret("Ala", "", [](std::string_view s) { return std::string(s); }, "|"), "Ala|");
    EXPECT_EQ(ShapedWithCaret("<b", ">", [](std::string_view s) { return std::string(s); }, "|"), "<\u2060b|>");
    // A shaper that drops the marks: the caret at the end in the line's direction.
    const auto dropping = [](std::string_view s) {
        std::string out;
        for (char32_t c : DecodeUtf8(s))
            if (c != 0x200D && c != 0x200C) out += EncodeUtf8(std::u32string_view(&c, 1));
        return Reversed(out);
    };
    EXPECT_EQ(ShapedWithCaret("\u0627\u0644", "", dropping, "|"), "|\u0644\u0627");
    EXPECT_TRUE(RunsRightToLeft("\u0627x"));
    EXPECT_FALSE(RunsRightToLeft("Ala"));
}

class TypedAnswersTest : public TypedRoundFixture {
protected:
    // The chooser on Structure -> Name, as the learner pages there.
    void OnChooser(int questionPage, int answerPage) {
        controller->ShowMenu(2, false);
        Settle();
        controller->JumpChooserPagers(questionPage, answerPage);
        controller->UpdateHighScoreString_Menu2();
    }

    void TypeAndSubmit(std::string_view text) {
        typed().TypeText(text);
        EXPECT_TRUE(controller->PressFeatureKey(AppKey::Activate, false));
        Frames(1);
    }
};

TEST_F(TypedAnswersTest, TheChooserOffersTypingOnlyForAnswersThatCanBeTypedAndKeepsItPerPair) {
    OnChooser(1, 0);  // Structure -> Name
    EXPECT_TRUE(Object("m2_TypeAnswer").activeSelf());
    EXPECT_EQ(Label("m2_TypeAnswer_Text"), "Type the answer");
    EXPECT_EQ(Object("m2_TypeAnswer_Icon").image()->sprite(), host.scene.FindSprite("typeAnswerOff"));
    ASSERT_TRUE(Tap("m2_TypeAnswer"));
    EXPECT_EQ(host.store.GetInt("Structure:Name:TypeAnswer", 0), 1);
    EXPECT_EQ(Object("m2_TypeAnswer_Icon").image()->sprite(), host.scene.FindSprite("typeAnswerOn"));
    // Another pair keeps its own setting; structures and classes are never typed.
    OnChooser(1, 2);  // Structure -> 1Letter
    EXPECT_EQ(Object("m2_TypeAnswer_Icon").image()->sprite(), host.scene.FindSprite("typeAnswerOff"));
    OnChooser(0, 1);  // Name -> Structure
    EXPECT_FALSE(Object("m2_TypeAnswer").activeSelf());
    OnChooser(0, 5);  // Name -> Polarity
    EXPECT_FALSE(Object("m2_TypeAnswer").activeSelf());
    OnChooser(1, 0);
    EXPECT_EQ(Object("m2_TypeAnswer_Icon").image()->sprite(), host.scene.FindSprite("typeAnswerOn"));
    ASSERT_TRUE(Tap("m2_TypeAnswer"));
    EXPECT_EQ(host.store.GetInt("Structure:Name:TypeAnswer", 1), 0);
}

TEST_F(TypedAnswersTest, WithTypingOnTheChooserShowsTheTypedBest) {
    host.store.SetString("Structure:Name:HighScore", "5:0:30");
    host.store.SetString("Structure:Name:TypedHighScore", "3:1:45");
    OnChooser(1, 0);
    const std::string chosen = Label("m2_highScore_Text");
    ASSERT_TRUE(Tap("m2_TypeAnswer"));
    EXPECT_NE(Label("m2_highScore_Text"), chosen);
    EXPECT_NE(Label("m2_highScore_Text").find('3'), std::string::npos);
    ASSERT_TRUE(Tap("m2_TypeAnswer"));
    EXPECT_EQ(Label("m2_highScore_Text"), chosen);
}

TEST_F(TypedAnswersTest, ARoundOfTypedAnswersIsJudgedRecordedAndKeepsItsOwnBest) {
    host.store.SetString("Structure:Name:HighScore", "20:0:1");  // a chosen best no typed round beats
    StartTypedQuiz({"Phe", "Trp", "Gly"});
    EXPECT_TRUE(Object("q_Typed").activeSelf());
    EXPECT_FALSE(Object("q_MC_Options").activeSelf());
    EXPECT_EQ(controller->numOfMCOptions, 0);
    EXPECT_NE(Label("q_Typed_Text").find("Type here"), std::string::npos);

    // An empty field is no answer.
    EXPECT_TRUE(controller->PressFeatureKey(AppKey::Activate, false));
    EXPECT_TRUE(typed().WantsText());
    EXPECT_EQ(controller->correctVal + controller->incorrectVal, 0);

    std::map<std::string, std::string> answered;
    for (int question = 1; question <= 3; ++question) {
        const std::string code = controller->question->threeLetterAbr;
        const std::string name = controller->question->name;
        if (question == 1) {
            TypeAndSubmit("Wrongname");
            EXPECT_FALSE(typed().WantsText());
            Seconds(0.6f);
            EXPECT_EQ(Label("q_Typed_Feedback"), "Right answer: " + name);
            EXPECT_TRUE(Object("q_Typed_Feedback").activeSelf());
            answered[code] = "0:";
        } else if (question == 2) {
            // One letter swapped: right, with the spelling shown (every name here has six letters or more).
            std::string slip = name;
            std::swap(slip[2], slip[3]);
            TypeAndSubmit(slip);
            Seconds(0.6f);
            EXPECT_EQ(Label("q_Typed_Feedback"), "Right spelling: " + name);
            answered[code] = "1:";
        } else {
            std::string lower;
            for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            TypeAndSubmit(lower);
            Seconds(0.6f);
            EXPECT_FALSE(Object("q_Typed_Feedback").activeSelf());
            answered[code] = "1:";
        }
        Seconds(3.0f);
    }
    Seconds(3.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(controller->correctVal, 2);
    EXPECT_EQ(controller->incorrectVal, 1);
    for (const auto& [code, history] : answered)
        EXPECT_EQ(host.store.GetString("Structure:Name:" + code + ":Ans"), history) << code;
    ASSERT_EQ(host.store.events().size(), 3u);
    for (const AnswerEvent& event : host.store.events()) {
        EXPECT_EQ(event.options, 0);  // typed: never right by chance
        EXPECT_EQ(event.questionType, "Structure");
        EXPECT_EQ(event.answerType, "Name");
        EXPECT_GE(event.responseMs, 0);
    }
    // The typed best is its own; the chosen one stays as it was.
    EXPECT_TRUE(host.store.HasKey("Structure:Name:TypedHighScore"));
    EXPECT_EQ(host.store.GetString("Structure:Name:HighScore"), "20:0:1");
    EXPECT_TRUE(controller->isNewHighScore);
    // The round is over: no field waits, and the next chosen round shows options again.
    EXPECT_FALSE(typed().WantsText());
    host.store.SetInt("Structure:Name:TypeAnswer", 0);
    StartQuiz("Structure", "Name");
    EXPECT_TRUE(Object("q_MC_Options").activeSelf());
    EXPECT_FALSE(Object("q_Typed").activeSelf());
}

TEST_F(TypedAnswersTest, CodonsAndCodesAreTypedToo) {
    StartTypedQuiz({"Leu"}, "Name", "Codon");
    TypeAndSubmit("ctg");
    Seconds(4.0f);
    EXPECT_EQ(controller->correctVal, 1);
    EXPECT_EQ(host.store.GetString("Name:Codon:Leu:Ans"), "1:");
}

TEST_F(TypedAnswersTest, BackspaceCompositionAndLeavingMidway) {
    StartTypedQuiz({"Ala", "Gly"});
    typed().TypeText("Alx");
    typed().EditText(TextEdit::EraseBefore);
    typed().ComposeText("ni");
    EXPECT_EQ(typed().typedText, "Al");
    EXPECT_NE(Label("q_Typed_Text").find("ni"), std::string::npos);
    typed().EditText(TextEdit::EraseBefore);  // the input method's own while it composes
    typed().EditText(TextEdit::MoveToStart);
    EXPECT_EQ(typed().typedText, "Al");
    EXPECT_EQ(typed().caret, 2u);
    typed().TypeText("ani");
    EXPECT_EQ(typed().typedText, "Alani");
    EXPECT_TRUE(typed().composition.empty());
    // Back leaves the round; nothing more is taken.
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_FALSE(typed().WantsText());
    typed().TypeText("x");
    EXPECT_FALSE(controller->PressFeatureKey(AppKey::Activate, false));
    EXPECT_EQ(controller->correctVal + controller->incorrectVal, 0);
}

TEST_F(TypedAnswersTest, TheCaretMovesAndEditsWhereItStandsAndShowsThere) {
    StartTypedQuiz({"Ala"});
    // The empty field shows the caret before its placeholder.
    EXPECT_EQ(Label("q_Typed_Text").rfind("<color=#13837F>|</color>", 0), 0u) << Label("q_Typed_Text");
    typed().TypeText("Alnine");
    for (int i = 0; i < 4; ++i) typed().EditText(TextEdit::MoveLeft);
    typed().TypeText("a");
    EXPECT_EQ(typed().typedText, "Alanine");
    EXPECT_EQ(Label("q_Typed_Text"), "Ala<color=#13837F>|</color>nine");
    // The input method composes at the caret.
    typed().ComposeText("xy");
    EXPECT_EQ(Label("q_Typed_Text"), "Ala<color=#13837F>xy</color><color=#13837F>|</color>nine");
    typed().ComposeText("");
    typed().EditText(TextEdit::MoveToStart);
    typed().EditText(TextEdit::EraseAfter);
    EXPECT_EQ(typed().typedText, "lanine");
    typed().TypeText("A");
    typed().EditText(TextEdit::MoveToEnd);
    typed().EditText(TextEdit::MoveRight);  // at the end it stays
    typed().EditText(TextEdit::EraseAfter);
    EXPECT_EQ(typed().typedText, "Alanine");
    EXPECT_EQ(typed().caret, 7u);
    EXPECT_TRUE(controller->PressFeatureKey(AppKey::Activate, false));
    Seconds(4.0f);
    EXPECT_EQ(controller->correctVal, 1);
}

class JapaneseTypedAnswersTest : public TypedAnswersTest {
protected:
    void SetUp() override {
        startLanguage = "Japanese";
        TypedAnswersTest::SetUp();
    }
};

TEST_F(JapaneseTypedAnswersTest, AnInputMethodsHiraganaIsTheKatakanaName) {
    StartTypedQuiz({"Ala"});
    typed().ComposeText("\u3042\u3089");      // あら, composing
    typed().TypeText("\u3042\u3089\u306B\u3093");  // あらにん, committed
    EXPECT_TRUE(controller->PressFeatureKey(AppKey::Activate, false));
    Seconds(4.0f);
    EXPECT_EQ(controller->correctVal, 1);
}

class ArabicTypedAnswersTest : public TypedAnswersTest {
protected:
    void SetUp() override {
        startLanguage = "Arabic";
        TypedAnswersTest::SetUp();
    }
};

TEST_F(ArabicTypedAnswersTest, LeftMovesOnThroughArabicAndBackThroughACode) {
    StartTypedQuiz({"Ala"});
    typed().TypeText("\u0627\u0644\u0627\u0646\u064A\u0646");
    typed().EditText(TextEdit::MoveRight);  // toward the start of a right-to-left line
    EXPECT_EQ(typed().caret, std::string("\u0627\u0644\u0627\u0646\u064A").size());
    typed().EditText(TextEdit::MoveLeft);
    EXPECT_EQ(typed().caret, typed().typedText.size());
    typed().EditText(TextEdit::MoveToStart);
    typed().EditText(TextEdit::MoveLeft);
    EXPECT_EQ(typed().caret, std::string("\u0627").size());
    EXPECT_NE(Label("q_Typed_Text").find("<color=#13837F>|</color>"), std::string::npos);
}

TEST_F(ArabicTypedAnswersTest, TheNameIsMatchedAsTypedNotAsDrawn) {
    StartTypedQuiz({"Ala"});
    TypeAndSubmit("\u0627\u0644\u0627\u0646\u064A\u0646");  // الانين: alanine with a bare alef
    Seconds(4.0f);
    EXPECT_EQ(controller->correctVal, 1);
}

}  // namespace
}  // namespace residue::testing
