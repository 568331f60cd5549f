// Showing screens, the back table, the device's back key and the settings
// button, and the information panel travelling between screens 3 and 4.

#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFixture.h"

namespace residue::testing {
namespace {

// Drives the controller through screen changes and checks the state it is left in. Each test
// starts the app and lets it settle on the title screen, then changes screen through ShowMenu, a
// click handler, a tap on the scene or a one-frame back key. Transitions run over frames, so
// results that an animation or routine brings about are read after settling, while tests of
// immediate effects read them straight after the call. Two parameterised suites hold the tables of
// shared buttons per screen and of where back leads; the other tests cover closed gates, the press
// animation and the information panel.
class NavigationTest : public ControllerFixture {
protected:
    void SetUp() override { StartAndSettle(); }

    void Show(int screen) {
        controller->ShowMenu(screen, false);
        Settle();
    }

    // The key is down for exactly one frame, because the controller reads it while a frame runs.
    // It is released afterwards so that the frames of a following Settle do not count as further
    // presses.
    void PressBackKey() {
        host.device.backKeyDown = true;
        Frames(1);
        host.device.backKeyDown = false;
    }
};

// One row per screen: what ShowMenu must leave behind for the two shared buttons and for the quiz
// flag.
struct ShownCase {
    int screen;
    bool backShown;
    bool settingsShown;
    bool quizRunning;
};

class ShowMenuTest : public NavigationTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShowMenuTest, EnablesOnlyItsCanvasAndSetsTheSharedButtons) {
    const ShownCase& c = GetParam();
    Show(c.screen);
    EXPECT_EQ(controller->currentMenu, c.screen);
    // EnabledScreens lists every enabled canvas it knows, so equality with a single number also
    // proves that the previous screen's canvas was switched off.
    EXPECT_EQ(EnabledScreens(), std::vector<int>{c.screen});
    EXPECT_EQ(controller->backButton->activeSelf(), c.backShown);
    EXPECT_EQ(controller->settingsButton->activeSelf(), c.settingsShown);
    EXPECT_EQ(controller->isQuizRunning, c.quizRunning);
}

// The title alone has no back button, the quiz, language and settings screens hide the settings
// button, and only screen 0 sets the quiz running.
INSTANTIATE_TEST_SUITE_P(Screens, ShowMenuTest,
                         ::testing::Values(ShownCase{0, true, false, true}, ShownCase{1, false, true, false},
                                           ShownCase{2, true, true, false}, ShownCase{3, true, true, false},
                                           ShownCase{4, true, true, false}, ShownCase{5, true, false, false},
                                           ShownCase{7, true, false, false}));

// The number is still recorded as the current screen although no canvas belongs to it, so
// currentMenu alone does not prove that something is visible.
TEST_F(NavigationTest, AScreenNumberOutsideTheTableShowsNoScreen) {
    controller->ShowMenu(6, false);
    EXPECT_EQ(controller->currentMenu, 6);
    EXPECT_TRUE(EnabledScreens().empty());
}

// The privacy link is a control of the settings screen like the others: shown
// on every visit, in front, and a tap on it opens the privacy policy.
TEST_F(NavigationTest, SettingsScreenShowsThePrivacyLinkAndATapOpensIt) {
    // The second visit comes after leaving for the title, so a link that survived only its first
    // showing would fail here.
    for (int visit = 0; visit < 2; ++visit) {
        Show(7);
        Settle();
        ASSERT_TRUE(controller->m7_Settings_Privacy->activeInHierarchy());
        // The hit test returns the topmost button at that point, so this also fails when something
        // else covers the link.
        const HitResult hit = host.scene.HitTest(WorldCentre(*controller->m7_Settings_Privacy));
        ASSERT_EQ(hit.button, controller->m7_Settings_Privacy);
        // Emptied on each visit so that the count of one below belongs to this tap alone.
        host.opener.opened.clear();
        host.scene.Click(*hit.button);
        ASSERT_EQ(host.opener.opened.size(), 1u);
        EXPECT_EQ(host.opener.opened.front(), RESIDUE_PRIVACY_URL);
        Show(1);
        Settle();
    }
}

// On a tall phone (1080 x 2340) the canvas leaves background above and below
// it; the back and settings buttons keep to the window's bottom edge, 25 units
// above it as on a phone of the canvas's shape, and follow the window when it changes.
TEST_F(NavigationTest, BackAndSettingsKeepToTheBottomEdgeOfATallWindow) {
    // World y grows upwards from the canvas centre, so the lower edge is the centre less half the
    // height.
    const auto bottomOf = [](const SceneObject& button) { return WorldCentre(button).y - WorldSize(button).y / 2.0f; };
    Show(2);
    const float onCanvas = -Scene::kReferenceHeight / 2.0f + 25.0f;
    EXPECT_FLOAT_EQ(bottomOf(*controller->backButton), onCanvas);
    host.device.height = 2340;
    // The buttons are moved during a frame, so one must run after the window changes before their
    // place is read.
    Frames(1);
    // The window reaches (1440 * 2340 / 1080 - 2560) / 2 = 280 units below the canvas.
    EXPECT_FLOAT_EQ(bottomOf(*controller->backButton), onCanvas - 280.0f);
    EXPECT_FLOAT_EQ(bottomOf(*controller->settingsButton), onCanvas - 280.0f);
    // A tap where the button now is reaches it.
    EXPECT_EQ(host.scene.HitTest(WorldCentre(*controller->backButton)).button, controller->backButton);
    // 1440 * 1920 / 1080 = 2560, the canvas's own height, so nothing is left over below it and the
    // offset returns to zero.
    host.device.height = 1920;
    Frames(1);
    EXPECT_FLOAT_EQ(bottomOf(*controller->backButton), onCanvas);
}

TEST_F(NavigationTest, ShownScreenFadesItsMainButtonIn) {
    controller->ShowMenu(2, false);
    Frames(2);
    EXPECT_LT(controller->m2_Continue_Button->localScale().x, 1.0f);
    Settle();
    // Compared exactly, not within a tolerance: the entrance has to finish on full scale and full
    // opacity, not merely near them.
    EXPECT_EQ(controller->m2_Continue_Button->localScale().x, 1.0f);
    EXPECT_EQ(controller->m2_Continue_Button->image()->color().a, 1.0f);
}

// One row of the back table: the screen to leave, how it was reached, and the screen that back
// must show.
struct BackCase {
    int from;
    int settingsOpenedFrom;  // 0: the screen was reached directly
    int to;
};

class BackTableTest : public NavigationTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackTableTest, BackButtonAndBackKeyLeadToTheSameScreen) {
    const BackCase& c = GetParam();
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "back key" : "back button");
        // Going through the settings handler records the screen to return to. Showing screen 7
        // directly would leave the remembered screen as it was, and back from settings depends on
        // it.
        if (c.settingsOpenedFrom != 0) {
            Show(c.settingsOpenedFrom);
            controller->Click_Settings_Button();
            Settle();
        }
        Show(c.from);
        if (useKey)
            PressBackKey();
        else
            controller->ClickBackButton();
        Settle();
        EXPECT_EQ(controller->currentMenu, c.to);
        EXPECT_EQ(EnabledScreens(), std::vector<int>{c.to});
    }
}

// Results lead back to the selection screen, not into the finished quiz. The settings rows differ
// only in the screen they were opened from: {7, 2, 2} opens them from screen 2 and must end there.
INSTANTIATE_TEST_SUITE_P(Screens, BackTableTest,
                         ::testing::Values(BackCase{0, 0, 3}, BackCase{2, 0, 1}, BackCase{3, 0, 2}, BackCase{4, 0, 3},
                                           BackCase{5, 0, 7}, BackCase{7, 1, 1}, BackCase{7, 2, 2},
                                           BackCase{7, 3, 3}, BackCase{7, 4, 4}));

// The detour through the language chooser must not overwrite the remembered screen: the path is 4,
// 7, 5, 7, 4.
TEST_F(NavigationTest, SettingsOpenedFromResultsAndLeftWithTheBackKeyReturnsToResults) {
    Show(4);
    ASSERT_TRUE(Tap("settingsButton"));
    Settle();
    EXPECT_EQ(controller->currentMenu, 7);
    EXPECT_EQ(controller->menuPriorToClickingSettings, 4);
    ASSERT_TRUE(Tap("m7_Button_ChangeLanguage"));
    Settle();
    EXPECT_EQ(controller->currentMenu, 5);
    PressBackKey();
    Settle();
    EXPECT_EQ(controller->currentMenu, 7);
    PressBackKey();
    Settle();
    EXPECT_EQ(controller->currentMenu, 4);
}

TEST_F(NavigationTest, BackOnTheQuizStopsTheQuizClock) {
    Show(0);
    // This routine never ends by itself, so it can only stop running because the back key stopped
    // it. The lambda captures nothing, which lets the coroutine outlive the temporary it was
    // called on.
    controller->timerIE = controller->StartRoutine([]() -> Routine {
        for (;;) co_await NextFrame{};
    }());
    ASSERT_TRUE(controller->timerIE.IsRunning());
    PressBackKey();
    EXPECT_FALSE(controller->timerIE.IsRunning());
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_FALSE(controller->isQuizRunning);
}

TEST_F(NavigationTest, BackKeyOnTheTitleOnlySoundsAndPressesTheBackButton) {
    TurnSoundOn();
    // Taken before the key press and compared at the end, to show that back on the title writes
    // nothing to the store.
    const auto storedBefore = host.store.values();
    PressBackKey();
    EXPECT_EQ(PlaysOf("clickBackButtonSound"), 1);
    Frames(3);
    const float pressed = controller->backButton->localScale().x;
    // Four frames have run since the press, counting the key's own, so the button is caught
    // partway through its animation.
    EXPECT_LT(pressed, 1.0f);
    EXPECT_GE(pressed, 0.75f);
    Settle();
    EXPECT_EQ(controller->backButton->localScale().x, 1.0f);
    EXPECT_EQ(controller->currentMenu, 1);
    EXPECT_EQ(EnabledScreens(), std::vector<int>{1});
    EXPECT_FALSE(controller->backButton->activeSelf());
    EXPECT_TRUE(controller->settingsButton->activeSelf());
    EXPECT_EQ(host.store.values(), storedBefore);
}

TEST_F(NavigationTest, BackButtonPressShrinksToThreeQuartersAndGrowsBack) {
    Show(3);
    controller->ClickBackButton();
    float lowest = controller->backButton->localScale().x;
    int framesPressed = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const float scale = controller->backButton->localScale().x;
        lowest = std::min(lowest, scale);
        if (scale < 1.0f) ++framesPressed;
    }
    EXPECT_FLOAT_EQ(lowest, 0.75f);
    // Speed 6: a sixth of a second down and a sixth back up.
    EXPECT_GE(framesPressed, 8);
    // At 30 frames a second each sixth is five frames. The last of the ten is back at full size,
    // which leaves about nine below it, and the bounds allow one either way.
    EXPECT_LE(framesPressed, 10);
    EXPECT_EQ(controller->backButton->localScale().x, 1.0f);
}

TEST_F(NavigationTest, BackKeyIsIgnoredWithoutADeviceBackKeyOrWhileItsGateIsClosed) {
    TurnSoundOn();
    Show(3);
    host.device.hasBackKey = false;
    PressBackKey();
    EXPECT_EQ(controller->currentMenu, 3);
    host.device.hasBackKey = true;
    // This gate holds for the key and the on-screen button alike, so both are tried. The sound
    // count of zero shows that a refused press is silent too.
    controller->canClickBackButton = false;
    PressBackKey();
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_EQ(PlaysOf("clickBackButtonSound"), 0);
}

TEST_F(NavigationTest, SettingsButtonDoesNothingWhileItsGateIsClosed) {
    Show(2);
    controller->canClickSettingsButton = false;
    controller->Click_Settings_Button();
    EXPECT_EQ(controller->currentMenu, 2);
    // Still 1 although screen 2 is showing: a refused click must not record the current screen
    // either.
    EXPECT_EQ(controller->menuPriorToClickingSettings, 1);
}

// Opens the panel as the amino acid button does, without its animation.
void OpenPanel(GameController& controller, SceneObject& tileButton) {
    controller.currentMoreInfoButton = &tileButton;
    tileButton.SetActive(false);
    controller.m3_AminoAcidInfo->SetActive(true);
    controller.isShowingAminoAcidInfo = true;
    controller.canClickMoreInfoButton = false;
}

TEST_F(NavigationTest, ShowingAScreenClosesTheOpenPanelFirst) {
    Show(3);
    SceneObject& tile = Object("m3_Gly_Button");
    OpenPanel(*controller, tile);
    // Hidden by hand so that finding it active again at the end proves the closing restored it.
    controller->m3_Title_SelectAminoAcids->SetActive(false);
    controller->ShowMenu(4, false);
    // No frame has run since ShowMenu, so the flag, the panel and the tile must be restored within
    // the call itself. The click gate is only checked after settling.
    EXPECT_FALSE(controller->isShowingAminoAcidInfo);
    EXPECT_FALSE(controller->m3_AminoAcidInfo->activeSelf());
    EXPECT_TRUE(tile.activeSelf());
    Settle();
    EXPECT_TRUE(controller->canClickMoreInfoButton);
    // Screen 3's contents were brought back while it was still the current screen.
    EXPECT_TRUE(controller->m3_Title_SelectAminoAcids->activeSelf());
    EXPECT_EQ(controller->currentMenu, 4);
}

TEST_F(NavigationTest, PanelMovesUnderTheShownResultsOrSelectionScreenKeepingItsPlace) {
    SceneObject& panel = *controller->m3_AminoAcidInfo;
    // Read before the first move, so every later position is compared with the original and drift
    // cannot add up unnoticed.
    const Vec3 place = panel.position();
    Show(4);
    EXPECT_EQ(panel.parent(), controller->menu4);
    EXPECT_NEAR(panel.position().x, place.x, 0.01f);
    EXPECT_NEAR(panel.position().y, place.y, 0.01f);
    Show(3);
    EXPECT_EQ(panel.parent(), controller->menu3);
    EXPECT_NEAR(panel.position().y, place.y, 0.01f);
    // Screen 2 does not take the panel, so it stays under the last screen that did.
    Show(2);
    EXPECT_EQ(panel.parent(), controller->menu3);
}

}  // namespace
}  // namespace residue::testing
