// The numbers the app writes on the quiz, results, selection and chooser
// screens take the digits of the language's own texts beside them: Eastern
// Arabic in Arabic ("Question ١ of ٢" stood beside a score of 0 and a clock
// of 0:01), Western digits everywhere else; rich-text tags keep theirs.

#include <gtest/gtest.h>

#include <string>

#include "QuizFixture.h"

namespace residue::testing {
namespace {

// The text with its <...> tags taken out.
std::string OutsideTags(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

bool HasWesternDigits(const std::string& text) { return OutsideTags(text).find_first_of("0123456789%") != std::string::npos; }
bool HasEasternDigits(const std::string& text) {
    for (const char* digit : {"\u0660", "\u0661", "\u0662", "\u0663", "\u0664", "\u0665", "\u0666", "\u0667", "\u0668",
                              "\u0669"})
        if (text.find(digit) != std::string::npos) return true;
    return false;
}

class LocalDigitsTest : public QuizFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        startLanguage = GetParam();
        QuizFixture::SetUp();
    }

    // Every number the label shows is in the language's digits.
    void ExpectLocalDigits(std::string_view name) {
        const std::string& text = Label(name);
        SCOPED_TRACE(std::string(name) + " \"" + text + "\"");
        ASSERT_FALSE(OutsideTags(text).empty());
        if (startLanguage == "Arabic") {
            EXPECT_FALSE(HasWesternDigits(text));
            EXPECT_TRUE(HasEasternDigits(text));
        } else {
            EXPECT_TRUE(HasWesternDigits(text));
            EXPECT_FALSE(HasEasternDigits(text));
        }
        // Tags keep their Western digits, or they would no longer be tags.
        if (text.find("<sprite=") != std::string::npos) {
            EXPECT_NE(text.find("<sprite=0>"), std::string::npos);
        }
    }
};

TEST_P(LocalDigitsTest, EveryNumberOnTheRoundsScreensTakesTheLanguagesDigits) {
    Select({"Ala", "Gly"});
    StartQuiz();
    ExpectLocalDigits("q_Score_Text");
    ExpectLocalDigits("timer");
    Answer(false);
    ExpectLocalDigits("q_Score_Text");
    for (int guard = 0; guard < 4 && controller->currentMenu == kQuizScreen; ++guard) Answer(true);
    Seconds(3.0f);
    ASSERT_EQ(controller->currentMenu, kResultsScreen);
    for (const char* name : {"m4_EndScore_Text", "m4_Recap_Accuracy_Value", "m4_Recap_BestStreak_Value"})
        ExpectLocalDigits(name);
    // Back on the selection screen: the tiles' shares and the information panel's.
    ASSERT_TRUE(Tap("backButton"));
    Settle();
    ASSERT_EQ(controller->currentMenu, kSelectionScreen);
    ExpectLocalDigits(Object("m3_Ala_Button").TextsInChildren(true)[1]->owner().name());
    ASSERT_TRUE(Tap("m3_Ala_Button"));
    Settle();
    ExpectLocalDigits("m3_AminoAcidInfo_Score");
    ASSERT_TRUE(Tap("m3_AminoAcidInfo_Cancel"));
    Settle();
    // The chooser's best result of the pair.
    ASSERT_TRUE(Tap("backButton"));
    Settle();
    ASSERT_EQ(controller->currentMenu, kChooserScreen);
    ExpectLocalDigits("m2_highScore_Text");
    ExpectLocalDigits("m2_highScore_Time_Text");
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalDigitsTest, ::testing::Values("English", "Arabic"),
                         [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

}  // namespace
}  // namespace residue::testing
