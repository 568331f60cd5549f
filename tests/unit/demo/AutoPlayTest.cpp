// The demonstration on the real scene with a stepped clock: started from the
// tools panel, it walks and plays every language of the table in order, saves
// six screenshots per language under their names, seeds its records for
// screen 3, shows the recording marker at its moments, and ends on the title
// screen with the app the learner's again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/ControllerFixture.h"
#include "i18n/LanguageTable.h"

namespace residue::testing {
namespace {

constexpr int kFramesPerSecond = 30;
// Far more than the whole demonstration takes (about 17 simulated minutes).
constexpr int kFrameLimit = 40 * 60 * kFramesPerSecond;

class AutoPlayTest : public ControllerFixture {
protected:
    // Starts the app and taps one of the tools panel's buttons, as a person would.
    void StartDemonstration(const char* button, int languages = kLanguageCount) {
        StartAndSettle();
        controller->autoPlayLanguagesToPlay = languages;
        controller->m1_Tools->SetActive(true);
        ASSERT_TRUE(Tap(button));
        ASSERT_TRUE(controller->isAutoPlay);
        EXPECT_FALSE(controller->m1_Tools->activeSelf());
    }

    // Runs frames until `done` holds; fails when it never does.
    template <typename Done>
    void RunUntil(Done done, const std::function<void()>& everyFrame = [] {}) {
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            if (done()) return;
            Frames(1);
            everyFrame();
        }
        FAIL() << "the demonstration did not get there";
    }

    void RunToTheEnd(const std::function<void()>& everyFrame = [] {}) {
        RunUntil([&] { return controller->hasFinishedAutoPlay; }, everyFrame);
    }

    bool PromptVisible() const {
        return controller->menu1->canvas()->enabled() && controller->m1_RateApp_Image->activeInHierarchy() &&
               controller->m1_RateApp_Image->localScale().x > 0.0f;
    }

    int HighScoreKeys() const {
        int count = 0;
        for (const auto& [key, value] : host.store.values()) count += key.ends_with(":HighScore");
        return count;
    }
};

// The six pictures of each language in the order they are taken: screen 3,
// the information panel, then one per quiz.
std::vector<std::string> ExpectedScreenshots(int languages) {
    std::vector<std::string> paths;
    for (int i = 0; i < languages; ++i) {
        const std::string folder =
            "Screenshots/1080x1920/" + std::string(kLanguageTable[static_cast<std::size_t>(i)].languageName) + "/";
        for (int number : {1, 3, 0, 2, 4, 5}) paths.push_back(folder + "Screenshot_" + std::to_string(number) + ".png");
    }
    return paths;
}

TEST_F(AutoPlayTest, ScreenshotModePlaysEveryLanguageInTableOrderAndEndsOnTheTitleScreen) {
    host.store.SetString("currentLanguage", "German");
    host.store.SetInt("NumOfGamesPlayed", 7);  // the learner would see the rating prompt
    StartDemonstration("m1_Tools_Screenshots");
    bool promptSeen = false;
    RunToTheEnd([&] { promptSeen = promptSeen || PromptVisible(); });

    EXPECT_EQ(host.screenshots.saved, ExpectedScreenshots(kLanguageCount));
    EXPECT_FALSE(promptSeen);
    // No step for a language beyond the table.
    EXPECT_EQ(controller->autoPlayLanguageCount, kLanguageCount - 1);
    EXPECT_FALSE(controller->isAutoPlay);
    EXPECT_EQ(controller->currentMenu, 1);
    EXPECT_FALSE(controller->m1_Tools->activeSelf());
    // The learner's language is back, and was never stored over.
    EXPECT_EQ(controller->CurrentLanguage(), "German");
    EXPECT_EQ(host.store.GetString("currentLanguage"), "German");

    // The title screen builds itself up for the learner, prompt included; nothing more is played.
    const std::size_t saved = host.screenshots.saved.size();
    Seconds(10.0f);
    EXPECT_EQ(translations->currentLanguage, &translations->german);
    EXPECT_EQ(host.screenshots.saved.size(), saved);
    EXPECT_EQ(controller->currentMenu, 1);
    EXPECT_TRUE(PromptVisible());
    // Demonstration quizzes record answers but never a best result or a finished game.
    EXPECT_EQ(HighScoreKeys(), 0);
    EXPECT_EQ(host.store.GetInt("NumOfGamesPlayed", 0), 7);
    EXPECT_EQ(host.store.GetString("Name:1Letter:Asp:Ans"), "1:1:1:1:1:1:1:1:1:1:");
    EXPECT_EQ(host.store.GetString("Name:Structure:His:Ans"), "1:1:1:1:1:1:1:1:0:0:");
    // The learner can play again: the start button leads on, and back returns.
    EXPECT_TRUE(controller->canClickBackButton);
    ASSERT_TRUE(Tap("m1_Start"));
    Settle();
    EXPECT_EQ(controller->currentMenu, 2);
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, 1);
}

TEST_F(AutoPlayTest, AShortRunPlaysTheFirstLanguagesOnlyAndASecondRunPlaysThemAgain) {
    StartDemonstration("m1_Tools_Screenshots", 2);
    RunToTheEnd();
    EXPECT_EQ(host.screenshots.saved, ExpectedScreenshots(2));
    EXPECT_EQ(controller->autoPlayLanguageCount, 1);

    Settle();
    controller->m1_Tools->SetActive(true);
    ASSERT_TRUE(Tap("m1_Tools_Screenshots"));
    EXPECT_FALSE(controller->hasFinishedAutoPlay);
    RunToTheEnd();
    const std::vector<std::string> once = ExpectedScreenshots(2);
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(host.screenshots.saved, twice);
}

TEST_F(AutoPlayTest, TheWalkSeedsScreenThreeTogglesTheFirstTwoTilesAndOpensTheTenth) {
    host.store.SetString("currentLanguage", "French");
    StartDemonstration("m1_Tools_Screenshots", 1);
    const std::size_t setsBefore = host.store.setKeys().size();

    // Screen 3's first picture is taken after the two toggles.
    RunUntil([&] { return host.screenshots.saved.size() == 1; });
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_EQ(translations->currentLanguage, &translations->english);
    SceneObject& grid = *controller->m3_GridLayoutGroup;
    EXPECT_EQ(grid.child(0)->name(), "m3_Ala");
    EXPECT_EQ(grid.child(1)->name(), "m3_Arg");
    EXPECT_EQ(grid.child(9)->name(), "m3_Leu");  // the first of the two at 60 %, in catalogue order
    for (const AminoAcid* aa : controller->aminoAcids) {
        const bool toggledOff = aa == &controller->ala || aa == &controller->arg;
        EXPECT_EQ(aa->isToBeTested, !toggledOff) << aa->threeLetterAbr;
        EXPECT_EQ(host.store.GetInt("Name:Structure:" + aa->threeLetterAbr + ":SetActive", -1), toggledOff ? 0 : 1)
            << aa->threeLetterAbr;
    }

    // The panel's picture is of the tenth tile.
    RunUntil([&] { return host.screenshots.saved.size() == 2; });
    EXPECT_TRUE(controller->m3_AminoAcidInfo->activeSelf());
    EXPECT_EQ(controller->m3_AminoAcidInfo_Name->text()->text(), "Leucine");
    EXPECT_EQ(controller->m3_AminoAcidInfo_Score->text()->text(), "60%");

    // Written in order: the pair for the chooser, every selection in catalogue
    // order, the histories row by row, the pair confirmed, the two toggles.
    std::vector<std::string> expected = {"currentQuestionType", "currentAnswerType"};
    for (const AminoAcid* aa : controller->aminoAcids) expected.push_back("Name:Structure:" + aa->threeLetterAbr + ":SetActive");
    for (const char* code : {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Trp", "Leu", "Lys", "Met",
                             "Phe", "Pro", "Ser", "Thr", "Ile", "Tyr", "Val"})
        expected.push_back(std::string("Name:Structure:") + code + ":Ans");
    for (const char* key : {"currentQuestionType", "currentAnswerType", "Name:Structure:Ala:SetActive",
                            "Name:Structure:Arg:SetActive"})
        expected.push_back(key);
    const std::vector<std::string>& keys = host.store.setKeys();
    EXPECT_EQ(std::vector<std::string>(keys.begin() + static_cast<std::ptrdiff_t>(setsBefore), keys.end()), expected);

    struct Seeded {
        const char* code;
        const char* history;
    };
    for (const Seeded& row : {Seeded{"Cys", "1:1:1:1:1:1:1:1:1:1:"}, Seeded{"Glu", "1:1:1:1:1:1:1:1:1:0:"},
                              Seeded{"His", "1:1:1:1:1:1:1:0:0:0:"}, Seeded{"Trp", "1:1:1:1:0:1:0:1:0:0:"},
                              Seeded{"Met", "1:1:0:0:0:0:0:0:0:0:"}, Seeded{"Pro", "1:0:0:0:0:0:0:0:0:0:"},
                              Seeded{"Ile", "0:0:0:0:0:0:0:0:0:0:"}})
        EXPECT_EQ(host.store.GetString(std::string("Name:Structure:") + row.code + ":Ans"), row.history) << row.code;
    EXPECT_EQ(host.store.GetString("currentLanguage"), "French");
}

TEST_F(AutoPlayTest, RecordingModeShowsTheMarkerFromEachWalkToTheFirstAnswerOfQuizFour) {
    StartDemonstration("m1_Tools_Recording", 2);
    int frame = 0;
    std::vector<int> walkStarts = {0};
    std::vector<int> shown, hidden;
    bool wasVisible = false;
    int language = 0;
    RunToTheEnd([&] {
        ++frame;
        if (controller->autoPlayLanguageCount != language) {
            language = controller->autoPlayLanguageCount;
            walkStarts.push_back(frame);
        }
        const bool visible = controller->appPreviewRecorder->activeSelf();
        if (visible && !wasVisible) shown.push_back(frame);
        if (!visible && wasVisible) {
            hidden.push_back(frame);
            // The first answer of the language's fourth quiz has just been given.
            EXPECT_EQ(controller->autoPlayGameCount, 4);
            EXPECT_EQ(controller->autoPlayQuestionCount, 1);
            EXPECT_EQ(controller->currentQuestionNum, 1);
        }
        wasVisible = visible;
    });
    EXPECT_TRUE(host.screenshots.saved.empty());
    ASSERT_EQ(walkStarts.size(), 2u);
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(hidden.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // 1.2 s after the language's walk begins, give or take a frame of rounding.
        EXPECT_GE(shown[i] - walkStarts[i], 35) << i;
        EXPECT_LE(shown[i] - walkStarts[i], 38) << i;
        EXPECT_LT(shown[i], hidden[i]);
    }
    EXPECT_LT(hidden[0], walkStarts[1]);
    EXPECT_FALSE(controller->appPreviewRecorder->activeSelf());
}

}  // namespace
}  // namespace residue::testing
