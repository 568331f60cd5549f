// The language chooser: picking marks a button and remembers the name; only
// confirming stores the language and re-labels the app.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalisedApp.h"
#include "i18n/LanguageTable.h"

namespace residue::testing {
namespace {

// Drives the language chooser by tapping buttons on the loaded scene, then reads back the
// pictures, the store, the labels and the language in force. A pick changes the name the
// controller remembers and moves the mark; the confirm button, once its transition is over, writes
// the store and applies the language. MarkerShown reads the third picture under a button, and that
// picture is disabled on the picked button and enabled on the rest, so false means picked.
// ChooserTest opens the chooser before each of its tests, while the ChooserOpening test walks
// there itself because it observes the opening.
bool MarkerShown(SceneObject& button) { return button.ImagesInChildren(true).at(2)->enabled(); }

// Each test gets a fresh app with nothing stored and English both picked and in force. Several
// tests rely on that state without checking it first.
class ChooserTest : public ::testing::Test {
protected:
    // Start has to succeed before anything else, since it fills the optionals that the tests
    // dereference. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(app.Start());
        app.Settle();
        // Title -> settings -> language chooser, as the learner goes there.
        app.Tap("settingsButton");
        // The menu number changes only when the button's transition has run, so checking it
        // straight after the tap would still see the old menu.
        app.Settle();
        ASSERT_EQ(app.controller->currentMenu, 7);
        app.Tap("m7_Button_ChangeLanguage");
        app.Settle();
        ASSERT_EQ(app.controller->currentMenu, 5);
    }
    GameTranslations& t() { return *app.translations; }
    LocalisedApp app;
};

TEST_F(ChooserTest, OpeningTheChooserKeepsTheSettingsButtonUsableAfterwards) {
    EXPECT_TRUE(app.Object("m7_Button_ChangeLanguage").button()->interactable());
}

TEST_F(ChooserTest, PickingFrenchThenGermanThenConfirmingStoresGermanAndShowsTheTitleInGerman) {
    app.Tap("m5_French");
    // Five frames pass here, against the 90 of Settle, so the second pick follows closely on the
    // first.
    app.Frames(5);
    app.Tap("m5_German");
    app.Frames(5);
    // German reads false because the picked button is the one whose third picture is off; French
    // has got its picture back.
    EXPECT_FALSE(MarkerShown(app.Object("m5_German")));
    EXPECT_TRUE(MarkerShown(app.Object("m5_French")));
    EXPECT_FALSE(app.host.store.HasKey("currentLanguage")) << "picking stores nothing";
    EXPECT_EQ(app.Text("start_Text"), "Start") << "picking re-labels nothing";

    app.Tap("m5_Confirm_Button");
    app.Settle();
    EXPECT_EQ(app.host.store.GetString("currentLanguage"), "German");
    EXPECT_EQ(app.controller->currentMenu, 1);
    // Compares addresses: currentLanguage points at the record held inside the component, not at a
    // copy.
    EXPECT_EQ(t().currentLanguage, &t().german);
    EXPECT_EQ(app.Text("start_Text"), "Starten");
    // The settings screen is not the one showing now (the menu is 1), yet its title has been
    // re-labelled too.
    EXPECT_EQ(app.Text("m7_Settings_Title"), t().german.settings);
    EXPECT_TRUE(app.host.log.Contains("Current Language: German"));
}

TEST_F(ChooserTest, PickAndBackChangesNoTextButKeepsThePick) {
    const std::string startBefore = app.Text("start_Text");
    const std::string settingsBefore = app.Text("m7_Settings_Title");
    app.Tap("m5_Japanese");
    app.Settle();
    app.Tap("backButton");
    app.Settle();
    EXPECT_EQ(app.controller->currentMenu, 7);
    EXPECT_EQ(app.Text("start_Text"), startBefore);
    EXPECT_EQ(app.Text("m7_Settings_Title"), settingsBefore);
    EXPECT_EQ(t().currentLanguage, &t().english);
    EXPECT_FALSE(app.host.store.HasKey("currentLanguage"));
    // The remembered name and the language in force may differ: here Japanese is picked while
    // English is still spoken.
    EXPECT_EQ(app.controller->CurrentLanguage(), "Japanese");
    // Reopened, the chooser still marks the pick.
    app.Tap("m7_Button_ChangeLanguage");
    app.Settle();
    EXPECT_FALSE(MarkerShown(app.Object("m5_Japanese")));
    EXPECT_TRUE(MarkerShown(app.Object("m5_English")));
}

TEST_F(ChooserTest, PickingTheMarkedButtonKeepsItMarkedAndStillPlaysAndPresses) {
    app.host.audio.ClearPlays();
    app.Tap("m5_English");
    EXPECT_FALSE(MarkerShown(app.Object("m5_English")));
    EXPECT_FALSE(app.host.audio.plays().empty());
    // Two frames in, the button is still shrunk by the press; after Settle its scale must be back
    // at 1.
    app.Frames(2);
    EXPECT_LT(app.Object("m5_English").localScale().x, 1.0f) << "the press runs";
    app.Settle();
    EXPECT_FALSE(MarkerShown(app.Object("m5_English")));
    EXPECT_FLOAT_EQ(app.Object("m5_English").localScale().x, 1.0f);
    EXPECT_EQ(app.controller->CurrentLanguage(), "English");
}

TEST_F(ChooserTest, AButtonWithoutUnderscoreNamesNoLanguageAndChangesNothing) {
    SceneObject& stray = app.host.scene.CreateObject("StrayButton", &app.Object("m5_Content"));
    stray.AddButton();
    // Three pictures give the stray button one at index 2, the place where a language button has
    // its mark, so a wrongly moved mark would show.
    for (int i = 0; i < 3; ++i) app.host.scene.CreateObject("StrayImage" + std::to_string(i), &stray).AddImage();
    // Greek is picked first so that an unchanged pick can be told from a return to the English of
    // start-up.
    app.Tap("m5_Greek");
    app.Settle();
    app.host.audio.ClearPlays();

    // ClickLanguageOption takes the button from the scene's current selection, so selecting the
    // stray one and calling the handler imitates a click on it.
    app.host.scene.SetCurrentSelected(&stray);
    app.controller->ClickLanguageOption();
    app.Settle();
    EXPECT_EQ(app.controller->CurrentLanguage(), "Greek");
    EXPECT_EQ(app.controller->currentSelectedLanguageSquare, &app.Object("m5_Greek"));
    EXPECT_FALSE(MarkerShown(app.Object("m5_Greek")));
    // The last picture is still enabled, so the stray button was not marked as picked.
    EXPECT_TRUE(stray.ImagesInChildren(true).back()->enabled());
    EXPECT_TRUE(app.host.audio.plays().empty());
}

TEST_F(ChooserTest, AClickWithNoSelectedControlDoesNothing) {
    app.host.scene.SetCurrentSelected(nullptr);
    app.controller->ClickLanguageOption();
    EXPECT_EQ(app.controller->currentSelectedLanguageSquare, &app.Object("m5_English"));
    EXPECT_EQ(app.controller->CurrentLanguage(), "English");
}

TEST_F(ChooserTest, EveryFourthPickOfEnglishWritesOneDiagnosticsRecord) {
    // Counts exception records whatever their message, so an unexpected one would fail the test as
    // well.
    const auto exceptions = [&] {
        int count = 0;
        for (const LogRecord& record : app.host.log.records) count += record.level == LogLevel::Exception;
        return count;
    };
    // Leaves three English picks with a French one after each, one short of the fourth that writes
    // the record.
    for (int i = 0; i < 3; ++i) {
        app.Tap("m5_English");
        app.Tap("m5_French");
    }
    EXPECT_EQ(exceptions(), 0);
    app.Tap("m5_English");
    EXPECT_EQ(exceptions(), 1);
}

// The test record after each pick: English picks count, other languages in
// between neither count nor reset the count, and nothing is shown.
TEST_F(ChooserTest, TheFourthAndEighthPickOfEnglishEachWriteOneTestRecord) {
    // recordsAfter is the running total after the pick, not the number that this pick adds.
    struct Pick {
        const char* button;
        int recordsAfter;
    };
    // The fourth English pick is the sixth row and the eighth is the twelfth row, which is where
    // the total rises to 1 and then 2. The last row is the ninth English pick and must add
    // nothing.
    const Pick picks[] = {
        {"m5_English", 0}, {"m5_German", 0},  {"m5_English", 0}, {"m5_English", 0}, {"m5_Japanese", 0},
        {"m5_English", 1}, {"m5_Arabic", 1},  {"m5_English", 1}, {"m5_English", 1}, {"m5_French", 1},
        {"m5_English", 1}, {"m5_English", 2}, {"m5_English", 2},
    };
    const auto records = [&] {
        int count = 0;
        for (const LogRecord& record : app.host.log.records)
            count += record.level == LogLevel::Exception && record.message == "Testing Cloud Diagnostics";
        return count;
    };
    int step = 0;
    for (const Pick& pick : picks) {
        app.Tap(pick.button);
        app.Frames(3);
        EXPECT_EQ(records(), pick.recordsAfter) << "after pick " << ++step << " (" << pick.button << ")";
    }
    // Nine English picks are two full rounds of four and one more, so the counter stands at 1.
    EXPECT_EQ(app.controller->_code, 1);
    EXPECT_EQ(app.controller->currentMenu, 5);
}

TEST_F(ChooserTest, ConfirmingArabicShowsTheShapedTextsWithoutWrapping) {
    app.Tap("m5_Arabic");
    // Confirms with no frame between the pick and the tap, so the pick must already be remembered
    // when its tap returns.
    app.Tap("m5_Confirm_Button");
    app.Settle();
    EXPECT_EQ(t().currentLanguage, &t().arabic);
    EXPECT_EQ(app.Text("start_Text"), t().arabic.start);
    EXPECT_EQ(app.host.scene.textLanguage(), "ar");
    // Covers the labels in the component's cached list, not every label in the scene.
    for (TextLabel* label : t().textLabels()) EXPECT_FALSE(label->wordWrap());
}

// The clips played since the last ClearPlays, in order.
std::vector<std::string> Clips(LocalisedApp& app) {
    std::vector<std::string> clips;
    for (const PlayRecord& play : app.host.audio.plays()) clips.push_back(play.clip);
    return clips;
}

TEST(ChooserOpening, TheSettingsButtonPlaysThePageSoundAndIsLockedUntilTheChooserShows) {
    LocalisedApp app;
    ASSERT_TRUE(app.Start());
    app.Settle();
    app.Tap("settingsButton");
    app.Settle();
    ASSERT_EQ(app.controller->currentMenu, 7);
    app.host.audio.ClearPlays();

    SceneObject& button = app.Object("m7_Button_ChangeLanguage");
    app.Tap("m7_Button_ChangeLanguage");
    // Comparing whole lists means exactly one clip, with nothing before or after it.
    EXPECT_EQ(Clips(app), std::vector<std::string>{"changeMenuPageButtonSound"});
    int frames = 0;
    // The limit of 30 ends the loop if the chooser does not open; the menu check after it then
    // fails.
    while (app.controller->currentMenu == 7 && frames < 30) {
        EXPECT_FALSE(button.button()->interactable()) << "frame " << frames;
        app.Frames(1);
        ++frames;
    }
    // The press's pressing half is 1/8 second: about four frames at 30 per second.
    EXPECT_EQ(app.controller->currentMenu, 5);
    EXPECT_LE(frames, 6);
    // The lock is gone as soon as the chooser shows, without waiting for Settle.
    EXPECT_TRUE(button.button()->interactable());
}

TEST_F(ChooserTest, PickingPlaysTheButtonSoundOnly) {
    app.host.audio.ClearPlays();
    app.Tap("m5_Dutch");
    EXPECT_EQ(Clips(app), std::vector<std::string>{"changeSmallButtonActivitySound"});
}

TEST_F(ChooserTest, ConfirmingPlaysThePageSoundAndStoresOnlyOnceTheButtonHasLeft) {
    app.Tap("m5_Korean");
    app.host.audio.ClearPlays();
    app.Tap("m5_Confirm_Button");
    EXPECT_EQ(Clips(app), std::vector<std::string>{"changeMenuPageButtonSound"});
    // At this point the exit transition has not run, so both the store and the language in force
    // must be as before the tap.
    EXPECT_FALSE(app.host.store.HasKey("currentLanguage")) << "stored after the exit transition, not at the tap";
    EXPECT_EQ(t().currentLanguage, &t().english);
    app.Settle();
    EXPECT_EQ(app.host.store.GetString("currentLanguage"), "Korean");
    EXPECT_EQ(t().currentLanguage, &t().korean);
    EXPECT_EQ(app.Text("start_Text"), t().korean.start);
}

TEST_F(ChooserTest, ConfirmingTheLanguageAlreadyInUseStoresItToo) {
    // No pick comes first: the English remembered since start-up is what gets stored, although the
    // language does not change.
    app.Tap("m5_Confirm_Button");
    app.Settle();
    EXPECT_EQ(app.host.store.GetString("currentLanguage"), "English");
    EXPECT_EQ(app.controller->currentMenu, 1);
}

}  // namespace
}  // namespace residue::testing
