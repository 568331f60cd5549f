// The recap of a quiz or practice round: accuracy, best streak, right first
// time and those to keep practising, from the answers in the order given; the
// lists by name in the current language; and the recap on the results screen.

#include <string>
#include <vector>

#include "../i18n/LocalisedApp.h"
#include "QuizFixture.h"
#include "quiz/Recap.h"

namespace residue::testing {
namespace {

struct RecapCase {
    const char* answers;  // one letter per answer: R right, W wrong (catalogue numbers 1, 2, ... in turn)
    std::string accuracy;
    int bestStreak;
};

std::vector<RoundAnswer> AnswersOf(std::string_view marks) {
    std::vector<RoundAnswer> answers;
    int number = 0;
    for (char mark : marks) answers.push_back({++number, mark == 'R'});
    return answers;
}

TEST(Recap, AccuracyAndBestStreakOfAnswerSequences) {
    const RecapCase cases[] = {
        {"", "0%", 0},         {"R", "100%", 1},          {"W", "0%", 0},          {"RRRR", "100%", 4},
        {"WWWW", "0%", 0},     {"RRWRRR", "83%", 3},      {"RRRWR", "80%", 3},     {"WRWRW", "40%", 1},
        {"RWW", "33%", 1},     {"RRW", "67%", 2},         {"WRRWRRRWRR", "70%", 3}, {"RRRRRRRRRRRRRRRRRRRW", "95%", 19},
        {"RWRRRRRRW", "78%", 6}, {"RRRRRRRW", "88%", 7},  // 7 of 8 is 87.5: a half rounds up
    };
    for (const RecapCase& c : cases) {
        const RoundRecap recap = MakeRoundRecap(AnswersOf(c.answers));
        EXPECT_EQ(AccuracyText(recap), c.accuracy) << c.answers;
        EXPECT_EQ(recap.bestStreak, c.bestStreak) << c.answers;
        EXPECT_EQ(recap.answers, static_cast<int>(std::string_view(c.answers).size())) << c.answers;
    }
}

TEST(Recap, RightFirstTimeAndNeededPracticeGoByEachAminoAcidsFirstAnswer) {
    // A practice round: 7 wrong, 3 right, 7 right (came back), 9 wrong, 9 wrong, 9 right.
    const std::vector<RoundAnswer> answers{{7, false}, {3, true}, {7, true}, {9, false}, {9, false}, {9, true}};
    const RoundRecap recap = MakeRoundRecap(answers);
    EXPECT_EQ(recap.rightFirstTime, (std::vector<int>{3}));
    EXPECT_EQ(recap.neededPractice, (std::vector<int>{7, 9}));
    EXPECT_EQ(recap.right, 3);
    EXPECT_EQ(AccuracyText(recap), "50%");
    EXPECT_EQ(recap.bestStreak, 2);
    // A quiz asks each once: right first time and the wrong ones, in asking order.
    const RoundRecap quiz = MakeRoundRecap(std::vector<RoundAnswer>{{12, true}, {2, false}, {5, true}, {1, false}});
    EXPECT_EQ(quiz.rightFirstTime, (std::vector<int>{12, 5}));
    EXPECT_EQ(quiz.neededPractice, (std::vector<int>{2, 1}));
}

TEST(Recap, ListsTextPutsEachHeadingOnItsOwnBoldTintedLine) {
    EXPECT_EQ(RecapListsText("Right first time", "Alanine, Glycine", "Keep practising", "—"),
              "<font=\"Noto Sans Bold\"><color=#99FF80>Right first time</color></font>\nAlanine, Glycine\n"
              "<font=\"Noto Sans Bold\"><color=#FF9980>Keep practising</color></font>\n—");
}

// Marks what it shapes, so that the test sees which lines went through it.
class BracketShaper : public ArabicShaper {
public:
    std::string Shape(std::string_view text, ShapeOptions) const override { return "[" + std::string(text) + "]"; }
};

struct NameListCase {
    const char* language;
    std::vector<int> numbers;
    std::string list;
};

TEST(RecapNames, AListOfNamesInTheCurrentLanguageWithItsSeparator) {
    BracketShaper shaper;
    LocalisedApp app(&shaper);
    ASSERT_TRUE(app.Start());
    const std::string wj = "\u2060";  // no line break inside a name
    const NameListCase cases[] = {
        {"English", {1, 8}, "Alanine, Glycine"},
        {"English", {}, "—"},
        {"English", {0, 21, 18}, "Tryptophan"},  // numbers outside the catalogue are left out
        {"German", {4, 6}, "Asparaginsäure, Glutaminsäure"},
        {"Japanese", {1, 8}, "ア" + wj + "ラ" + wj + "ニ" + wj + "ン、グ" + wj + "リ" + wj + "シ" + wj + "ン"},
        {"Korean", {1, 4}, "알" + wj + "라" + wj + "닌, 아" + wj + "스" + wj + "파" + wj + "트" + wj + "산"},
        // Arabic: one logical line joined by the Arabic comma, shaped as a whole.
        {"Arabic", {1, 8}, "[ألانين، غلايسين]"},
    };
    for (const NameListCase& c : cases) {
        app.translations->ChangeLanguage(c.language);
        EXPECT_EQ(app.translations->AminoAcidNameList(c.numbers), c.list) << c.language;
    }
}

TEST(RecapNames, ArabicListsComeInShapedLinesOfAtMostTheLineLength) {
    BracketShaper shaper;
    LocalisedApp app(&shaper);
    ASSERT_TRUE(app.Start());
    app.translations->ChangeLanguage("Arabic");
    std::vector<int> all;
    for (int number = 1; number <= 20; ++number) all.push_back(number);
    const std::string list = app.translations->AminoAcidNameList(all);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find('\n', start), list.size());
        lines.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.front(), '[') << line;
        EXPECT_EQ(line.back(), ']') << line;
        const std::string inner = line.substr(1, line.size() - 2);
        std::size_t characters = 0;
        for (char ch : inner) characters += (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u ? 1 : 0;
        EXPECT_LE(characters, GameTranslations::kArabicListLineLength) << inner;
        if (!joined.empty()) joined += ' ';
        joined += inner;
    }
    // Nothing lost: the lines together are the whole list, each name once, in order.
    // The catalogue's names are the record's, each shaped alone: "[name]".
    std::string expected;
    for (const AminoAcid* aa : app.controller->aminoAcids) {
        if (!expected.empty()) expected += "، ";
        expected += aa->name.substr(1, aa->name.size() - 2);
    }
    EXPECT_EQ(joined, expected);
}

using RecapScreenTest = QuizFixture;

TEST_F(RecapScreenTest, TheResultsScreenShowsTheRecapOfTheQuizJustPlayed) {
    Select({"Ala", "Gly", "Trp"});
    StartQuiz();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        names.push_back(controller->question->name);
        Answer(i != 1);
    }
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(Label("m4_Recap_Accuracy_Value"), "67%");
    EXPECT_EQ(Label("m4_Recap_BestStreak_Value"), "1");
    EXPECT_EQ(Label("m4_Recap_Lists_Text"),
              RecapListsText("Right first time", names[0] + ", " + names[2], "Keep practising", names[1]));
    EXPECT_EQ(Label("accuracy_Text"), "Accuracy");
    EXPECT_EQ(Label("bestStreak_Text"), "Best streak");
    // Everything has come in with the results.
    for (Image* image : controller->m4_Recap->ImagesInChildren(true)) EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    for (TextLabel* label : controller->m4_Recap_Stats->TextsInChildren(true)) EXPECT_FLOAT_EQ(label->color().a, 1.0f);
    EXPECT_FLOAT_EQ(controller->m4_Button_Practice->localScale().x, 1.0f);
}

}  // namespace
}  // namespace residue::testing
