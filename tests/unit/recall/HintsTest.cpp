// Hints on the real scene: in a multiple-choice question two wrong options
// fade out and take no tap or key, in a typed one the answer's first letter
// shows under the field; one hint a question, by the button or F1; a hinted
// answer counts as right, is recorded as hinted with the options the learner
// could still choose from, and is not right first time in the recap.

#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "core/KeyboardNavigation.h"
#include "quiz/Recap.h"
#include "recall/HintChoice.h"
#include "unit/recall/TypedRoundFixture.h"

namespace residue::testing {
namespace {

TEST(HintChoice, TakesAwayWrongSlotsOnlyAndLeavesOneWrongStanding) {
    struct Case {
        std::vector<bool> rightBySlot;
        int count;
        std::size_t taken;
    };
    const Case cases[] = {
        {{false, true, false, false}, 2, 2},
        {{false, false, false, false, false, true}, 2, 2},
        {{true, false}, 2, 0},           // one wrong option: it stays
        {{false, true, false}, 2, 1},    // two wrong: one of them stays
        {{true, false, false, false}, 0, 0},
        {{}, 2, 0},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            SeededRandom random(seed);
            bool flags[6] = {};
            std::copy(c.rightBySlot.begin(), c.rightBySlot.end(), flags);
            const std::vector<int> slots = SlotsToTakeAway(std::span<const bool>(flags, c.rightBySlot.size()), c.count, random);
            ASSERT_EQ(slots.size(), c.taken) << c.rightBySlot.size() << " options, seed " << seed;
            EXPECT_TRUE(std::is_sorted(slots.begin(), slots.end()));
            EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end()) << "a slot twice";
            for (int slot : slots) {
                ASSERT_GE(slot, 1);
                ASSERT_LE(slot, static_cast<int>(c.rightBySlot.size()));
                EXPECT_FALSE(c.rightBySlot[static_cast<std::size_t>(slot - 1)]) << "the right option taken away";
            }
        }
    }
}

TEST(HintChoice, EveryWrongOptionIsSometimesTakenAway) {
    const bool flags[6] = {false, false, true, false, false, false};
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SeededRandom random(seed);
        for (int slot : SlotsToTakeAway(flags, 2, random)) seen.insert(slot);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 4, 5, 6}));
}

TEST(HintChoice, TheFirstLetterKeepsTheMarksThatSitOnIt) {
    struct Case {
        const char* answer;
        const char* letter;
    };
    const Case cases[] = {
        {"Glutamic Acid", "G"},
        {"Glu", "G"},
        {"W", "W"},
        {"GAA", "G"},
        {"\u00C9cid", "\u00C9"},                     // composed É
        {"E\u0301cid", "E\u0301"},                   // decomposed: E and its accent
        {"\u30B0\u30EB\u30BF\u30DF\u30F3\u9178", "\u30B0"},  // グルタミン酸
        {"\u30AF\u3099\u30EB", "\u30AF\u3099"},       // ク with a combining sound mark
        {"\u062D\u064E\u0645\u0636", "\u062D\u064E"},  // حَمض: the letter with its vowel sign
        {"\uAE00\uB8E8", "\uAE00"},                   // 글루
        {"\u0391\u03BB\u03B1", "\u0391"},             // Αλα
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstLetterOf(c.answer), c.letter) << c.answer;
}

class HintsTest : public TypedRoundFixture {
protected:
    Hints& hints() { return features->hints; }

    std::vector<int> TakenAwaySlots() {
        std::vector<int> slots;
        for (int slot = 1; slot <= controller->numOfMCOptions; ++slot)
            if (!controller->multipleChoiceOptions[static_cast<std::size_t>(slot - 1)]->button()->interactable())
                slots.push_back(slot);
        return slots;
    }
    int RightSlot() {
        for (int slot = 1; slot <= controller->numOfMCOptions; ++slot)
            if (controller->McOption(slot) == controller->question) return slot;
        return 0;
    }
    static AppKey OptionKey(int slot) { return static_cast<AppKey>(static_cast<int>(AppKey::Option1) + slot - 1); }
    // As the app hands a key on: to the modules first, then to the keyboard's navigation.
    void Press(AppKey key) {
        if (!keyboard) {
            keyboard.emplace(*controller);
            ASSERT_TRUE(keyboard->Bind().empty());
        }
        if (!controller->PressFeatureKey(key, false)) keyboard->PressKey(key);
    }
    std::optional<KeyboardNavigation> keyboard;
};

TEST_F(HintsTest, AMultipleChoiceHintTakesTwoWrongOptionsOutOfPlay) {
    Select({"Ala", "Gly", "Trp"});
    StartQuiz("Name", "1Letter");  // six options
    ASSERT_EQ(controller->numOfMCOptions, 6);
    EXPECT_TRUE(Object("q_Hint").activeInHierarchy());
    EXPECT_TRUE(TakenAwaySlots().empty());

    Press(AppKey::Hint);
    Seconds(0.5f);
    const std::vector<int> taken = TakenAwaySlots();
    ASSERT_EQ(taken.size(), 2u);
    const int right = RightSlot();
    for (int slot : taken) {
        EXPECT_NE(slot, right);
        const SceneObject& option = *controller->multipleChoiceOptions[static_cast<std::size_t>(slot - 1)];
        EXPECT_NEAR(option.image()->color().a, kTakenAwayOptionAlpha, 0.01f);
    }
    EXPECT_FALSE(Object("q_Hint").activeInHierarchy()) << "one hint a question";
    // A taken-away option answers nothing, by tap or by key; a second hint takes nothing more.
    EXPECT_FALSE(Tap(controller->multipleChoiceOptions[static_cast<std::size_t>(taken[0] - 1)]->name()));
    Press(OptionKey(taken[1]));
    Press(AppKey::Hint);
    Frames(2);
    EXPECT_EQ(controller->correctVal + controller->incorrectVal, 0);
    EXPECT_EQ(TakenAwaySlots(), taken);

    // Answered right: it counts, recorded as hinted with four options left to choose from.
    Press(OptionKey(right));
    Seconds(2.5f);
    EXPECT_EQ(controller->correctVal, 1);
    ASSERT_EQ(host.store.events().size(), 1u);
    EXPECT_TRUE(host.store.events()[0].hinted);
    EXPECT_TRUE(host.store.events()[0].isCorrect);
    EXPECT_EQ(host.store.events()[0].options, 4);
    // The next question has all its options back, and a hint of its own.
    EXPECT_TRUE(TakenAwaySlots().empty());
    EXPECT_TRUE(Object("q_Hint").activeInHierarchy());
    Answer(true);
    ASSERT_EQ(host.store.events().size(), 2u);
    EXPECT_FALSE(host.store.events()[1].hinted);
    EXPECT_EQ(host.store.events()[1].options, 6);
}

TEST_F(HintsTest, AHintedAnswerIsRightButNotRightFirstTime) {
    Select({"Ala", "Gly"});
    StartQuiz("Name", "Structure");
    const std::string hintedCode = controller->question->threeLetterAbr;
    ASSERT_TRUE(Tap("q_Hint"));
    Seconds(0.3f);
    EXPECT_EQ(TakenAwaySlots().size(), 2u);  // four options: two stand
    Answer(true);
    ASSERT_EQ(host.store.events().back().options, 2);
    Answer(true);
    Seconds(2.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(controller->correctVal, 2);
    EXPECT_EQ(controller->incorrectVal, 0);
    const RoundRecap recap = MakeRoundRecap(controller->roundAnswers);
    EXPECT_EQ(recap.right, 2);
    ASSERT_EQ(recap.rightFirstTime.size(), 1u);
    ASSERT_EQ(recap.neededPractice.size(), 1u);
    EXPECT_EQ(controller->aminoAcids[static_cast<std::size_t>(recap.neededPractice[0] - 1)]->threeLetterAbr, hintedCode);
    EXPECT_EQ(recap.rightWithHint, recap.neededPractice);
    // The history counts it right; the practice button offers it again.
    EXPECT_EQ(host.store.GetString("Name:Structure:" + hintedCode + ":Ans"), "1:");
    EXPECT_TRUE(Object("m4_Button_Practice").activeSelf());
}

TEST_F(HintsTest, ATypedHintShowsTheFirstLetterUnderTheField) {
    StartTypedQuiz({"Glu"});
    EXPECT_TRUE(Object("q_Hint").activeInHierarchy());
    EXPECT_FALSE(Object("q_Typed_Hint").activeSelf());
    // F1 is no character: it asks for the hint while letters are typed.
    typed().TypeText("Glu");
    Press(AppKey::Hint);
    Seconds(0.3f);
    EXPECT_TRUE(Object("q_Typed_Hint").activeSelf());
    EXPECT_EQ(Label("q_Typed_Hint"), "Starts with G");
    EXPECT_EQ(typed().typedText, "Glu");
    EXPECT_FALSE(Object("q_Hint").activeInHierarchy());
    EXPECT_FALSE(typed().ShowHint()) << "one hint a question";
    typed().TypeText("tamic Acid");
    EXPECT_TRUE(controller->PressFeatureKey(AppKey::Activate, false));
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(controller->correctVal, 1);
    ASSERT_EQ(host.store.events().size(), 1u);
    EXPECT_TRUE(host.store.events()[0].hinted);
    EXPECT_EQ(host.store.events()[0].options, 0);
    EXPECT_TRUE(MakeRoundRecap(controller->roundAnswers).rightFirstTime.empty());
}

TEST_F(HintsTest, AWrongAnswerAfterAHintShowsTheRightAnswerInItsPlace) {
    StartTypedQuiz({"Trp"});
    ASSERT_TRUE(Tap("q_Hint"));
    Frames(2);
    EXPECT_EQ(Label("q_Typed_Hint"), "Starts with T");
    typed().TypeText("Tyrosine");
    EXPECT_TRUE(controller->PressFeatureKey(AppKey::Activate, false));
    Seconds(0.6f);
    EXPECT_FALSE(Object("q_Typed_Hint").activeSelf());
    EXPECT_EQ(Label("q_Typed_Feedback"), "Right answer: Tryptophan");
    Seconds(4.0f);
    ASSERT_EQ(host.store.events().size(), 1u);
    EXPECT_TRUE(host.store.events()[0].hinted);
    EXPECT_FALSE(host.store.events()[0].isCorrect);
}

TEST_F(HintsTest, TheDemonstrationShowsNoHint) {
    controller->ShowMenu(1, false);
    Settle();
    controller->autoPlayLanguagesToPlay = 1;
    controller->ClickAutoPlay(true);
    for (int frame = 0; frame < 600 && controller->currentMenu != 0; ++frame) Frames(1);
    ASSERT_EQ(controller->currentMenu, 0);
    Seconds(1.0f);
    EXPECT_FALSE(Object("q_Hint").activeInHierarchy());
    hints().ClickHint();
    Frames(1);
    EXPECT_TRUE(TakenAwaySlots().empty());
}

class JapaneseHintsTest : public HintsTest {
protected:
    void SetUp() override {
        startLanguage = "Japanese";
        HintsTest::SetUp();
    }
};

TEST_F(JapaneseHintsTest, TheFirstLetterIsTheNamesFirstKana) {
    StartTypedQuiz({"Glu"});
    ASSERT_TRUE(Tap("q_Hint"));
    Frames(2);
    EXPECT_EQ(Label("q_Typed_Hint"), "\u300C\u30B0\u300D\u3067\u59CB\u307E\u308A\u307E\u3059");  // 「グ」で始まります
}

}  // namespace
}  // namespace residue::testing
