// The shared button transitions: fades with the partial-fade tag, exit
// transitions that keep a second tap out, and the start buttons' gates.

#include <gtest/gtest.h>

#include <tuple>

#include "ControllerFixture.h"

namespace residue::testing {
namespace {

// Plays the menu buttons' transitions frame by frame and checks alpha, scale, tap state, sounds
// and current screen along the way. Tests begin on the settled title screen and start a transition
// through a tap, a direct handler call, ShowMenu or StartRoutine. Frames stops partway to look at
// a state in between, while Settle lets the routines finish. Scale tells the outcome: 1 after a
// finished entry, 0.8 after a finished exit, so a button left at 0.8 has had no entry since.
class MenuTransitionsTest : public ControllerFixture {
protected:
    void SetUp() override { StartAndSettle(); }

    // A button with a tagged picture and an untagged label, on the title screen.
    SceneObject& MakeFadeButton() {
        SceneObject& button = host.scene.CreateObject("fadeProbe", controller->m1_Content);
        button.AddImage().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        // The tests find the tagged picture and the label by these names. The picture starts at
        // alpha 1, so the 0.4 expected after a fade-in can only have been written by the routine.
        SceneObject& tagged = host.scene.CreateObject("fadeProbe_Tagged", &button);
        tagged.SetTag("partialFade");
        tagged.AddImage().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        SceneObject& label = host.scene.CreateObject("fadeProbe_Label", &button);
        label.AddText().SetColor({0.0f, 0.0f, 0.0f, 1.0f});
        return button;
    }
};

TEST_F(MenuTransitionsTest, FadeInEndsTaggedPartsAtFortyPercentAndTheRestOpaque) {
    SceneObject& button = MakeFadeButton();
    // The second argument picks fading in (true) or out (false), the third turns scaling on. The
    // first step runs inside StartRoutine, so the scale is already near 0.4 before any frame has
    // passed.
    controller->StartRoutine(controller->MenuButtonFade(button, true, true));
    EXPECT_NEAR(button.localScale().x, 0.4f, 0.05f);  // grows from 0.4
    Frames(9);  // 0.25 s and the closing frame
    EXPECT_FLOAT_EQ(Object("fadeProbe_Tagged").image()->color().a, 0.4f);
    EXPECT_FLOAT_EQ(button.image()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(Object("fadeProbe_Label").text()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
}

TEST_F(MenuTransitionsTest, FadeOutLeavesTheButtonInvisibleAtFourFifths) {
    SceneObject& button = MakeFadeButton();
    controller->StartRoutine(controller->MenuButtonFade(button, false, true));
    Settle();
    // The tagged part ends at zero like the others: 0.4 is its alpha while shown, not a lower
    // limit.
    EXPECT_FLOAT_EQ(Object("fadeProbe_Tagged").image()->color().a, 0.0f);
    EXPECT_FLOAT_EQ(button.image()->color().a, 0.0f);
    EXPECT_FLOAT_EQ(Object("fadeProbe_Label").text()->color().a, 0.0f);
    EXPECT_FLOAT_EQ(button.localScale().x, 0.8f);
}

TEST_F(MenuTransitionsTest, StartButtonGoesToTheChooserWithOneSoundAndIgnoresASecondTap) {
    TurnSoundOn();
    ASSERT_TRUE(Tap("m1_Start"));
    // Read before any frame runs, so the button has to be locked within the tap itself and not by
    // a later step of the routine.
    EXPECT_FALSE(controller->m1_Start->button()->interactable());
    Frames(1);
    // Mid-transition the button takes no tap, neither from a finger nor from a direct click.
    EXPECT_FALSE(Tap("m1_Start"));
    host.scene.Click(*controller->m1_Start);
    Frames(1);
    host.scene.Click(*controller->m1_Start);
    Settle();
    EXPECT_EQ(controller->currentMenu, 2);
    // The count is what shows that the extra taps were dropped, since a repeated transition would
    // also end on screen 2.
    EXPECT_EQ(PlaysOf("changeMenuPageButtonSound"), 1);
    EXPECT_TRUE(controller->m1_Start->button()->interactable());
    EXPECT_FLOAT_EQ(controller->m1_Start->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(controller->m2_Continue_Button->localScale().x, 1.0f);
}

TEST_F(MenuTransitionsTest, ExitTransitionShowsTheNextScreenAFrameOrTwoAfterTheFade) {
    ASSERT_TRUE(Tap("m1_Start"));
    // After two frames the fade must still hold screen 1, and after six in all the change must be
    // done. An immediate switch fails the first check, a late one the second.
    Frames(2);
    EXPECT_EQ(controller->currentMenu, 1);
    Frames(4);  // the 0.1 s fade, its closing frame and the screen change
    EXPECT_EQ(controller->currentMenu, 2);
}

TEST_F(MenuTransitionsTest, ContinueButtonLeadsToTheSelectionOnce) {
    TurnSoundOn();
    controller->ShowMenu(2, false);
    Settle();
    // Clearing here makes the count of one below cover the taps alone.
    host.audio.ClearPlays();
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    Frames(1);
    EXPECT_FALSE(Tap("m2_Continue_Button"));
    Settle();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_EQ(PlaysOf("changeMenuPageButtonSound"), 1);
}

TEST_F(MenuTransitionsTest, StartQuizButtonDoesNothingWhileTheInformationGateIsClosed) {
    TurnSoundOn();
    controller->ShowMenu(3, false);
    Settle();
    host.audio.ClearPlays();
    // The gate closes only after screen 3 has settled with its button at 1. An exit started by the
    // click would leave 0.8 instead.
    controller->canClickMoreInfoButton = false;
    controller->ClickStartButton();
    Settle();
    EXPECT_TRUE(host.audio.plays().empty());
    EXPECT_FLOAT_EQ(controller->m3_StartQuiz_Button->localScale().x, 1.0f);
    EXPECT_TRUE(controller->m3_StartQuiz_Button->button()->interactable());
}

TEST_F(MenuTransitionsTest, SettingsButtonRemembersTheScreenWithoutAnimatingItself) {
    TurnSoundOn();
    ASSERT_TRUE(Tap("settingsButton"));
    // No frame passes between the tap and this check: settings switches the screen at once,
    // whereas the start button waits for its exit fade.
    EXPECT_EQ(controller->currentMenu, 7);
    EXPECT_EQ(controller->menuPriorToClickingSettings, 1);
    EXPECT_EQ(PlaysOf("changeMenuPageButtonSound"), 1);
    EXPECT_FLOAT_EQ(controller->settingsButton->localScale().x, 1.0f);
}

struct EntryCase {
    int screen;
    const char* button;
    bool isAutoPlay;
    bool hasShownEndScoreTransition;
    float scaleAfter;  // 1: faded in; 0.8: left as the exit transition left it
};

class ScreenEntryTest : public MenuTransitionsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ScreenEntryTest, ShownScreenBringsInItsOwnMainButtonOnly) {
    const EntryCase& c = GetParam();
    SceneObject& button = Object(c.button);
    button.SetLocalScale({0.8f, 0.8f, 0.8f});  // as a finished exit transition leaves it
    controller->isAutoPlay = c.isAutoPlay;
    controller->hasShownEndScoreTransition = c.hasShownEndScoreTransition;
    controller->ShowMenu(c.screen, false);
    Settle();
    EXPECT_FLOAT_EQ(button.localScale().x, c.scaleAfter);
}

// The last two rows expect no entry: the language button on screen 7 gets none, and showing the
// quiz leaves screen 3's button alone.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenEntryTest,
    ::testing::Values(EntryCase{1, "m1_Start", false, false, 1.0f}, EntryCase{1, "m1_Start", true, false, 0.8f},
                      EntryCase{2, "m2_Continue_Button", false, false, 1.0f},
                      EntryCase{3, "m3_StartQuiz_Button", false, false, 1.0f},
                      EntryCase{4, "m4_Button_Restart", false, true, 1.0f},
                      EntryCase{5, "m5_Confirm_Button", false, false, 1.0f},
                      EntryCase{7, "m7_Button_ChangeLanguage", false, false, 0.8f},
                      EntryCase{0, "m3_StartQuiz_Button", false, false, 0.8f}));

TEST_F(MenuTransitionsTest, ResultsShownForTheFirstTimeLeaveTheRestartButtonToTheResultsSequence) {
    controller->hasShownEndScoreTransition = false;
    // The scale is read without running a frame. A scaling fade-in would already have set about
    // 0.4 in its first step.
    controller->ShowMenu(4, false);
    // No fade-in starts: the button stays collapsed until the results sequence brings it in.
    EXPECT_EQ(controller->m4_Button_Restart->localScale(), (Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(MenuTransitionsTest, ScreenShownAtStartUpStartsNoEntryTransition) {
    controller->m2_Continue_Button->SetLocalScale({0.8f, 0.8f, 0.8f});
    // True marks the start-up showing. With false, the same screen brings this button from 0.8
    // back to 1.
    controller->ShowMenu(2, true);
    Settle();
    EXPECT_EQ(controller->currentMenu, 2);
    EXPECT_FLOAT_EQ(controller->m2_Continue_Button->localScale().x, 0.8f);
}

TEST_F(MenuTransitionsTest, StartOrRestartTakesTheButtonOfTheScreenShown) {
    SceneObject& startQuiz = *controller->m3_StartQuiz_Button;
    SceneObject& restart = *controller->m4_Button_Restart;
    // With the results sequence already shown, screen 4 brings its restart button in by the
    // ordinary entry.
    controller->hasShownEndScoreTransition = true;
    for (const auto& [screen, exiting, staying] :
         {std::tuple{3, &startQuiz, &restart}, std::tuple{4, &restart, &startQuiz}}) {
        SCOPED_TRACE(screen);
        controller->ShowMenu(screen, false);
        Settle();
        // The same handler serves both screens, so the current screen decides which button is
        // locked.
        controller->ClickStartButton();
        EXPECT_FALSE(exiting->button()->interactable());
        EXPECT_TRUE(staying->button()->interactable());
        // The exit has to finish before the next pass, where the button just locked is the one
        // expected to stay tappable.
        Settle();
        EXPECT_TRUE(exiting->button()->interactable());
    }
}

TEST_F(MenuTransitionsTest, ExitTransitionEndingOnTheQuizScreenTurnsTheResultsScreenOff) {
    // The order matters: the exit is under way when the quiz becomes the current screen, and the
    // results canvas is switched on after ShowMenu. Finding it off at the end therefore points to
    // the routine's ending, not to ShowMenu.
    controller->StartRoutine(controller->MenuButtonTransitionOut(*controller->m4_Button_Restart));
    controller->ShowMenu(0, false);
    controller->menu4->canvas()->SetEnabled(true);
    Settle();
    EXPECT_FALSE(controller->menu4->canvas()->enabled());
    EXPECT_TRUE(controller->quiz->canvas()->enabled());
}

TEST_F(MenuTransitionsTest, FadeOutStartsTaggedPartsFromFortyPercent) {
    SceneObject& button = MakeFadeButton();
    controller->StartRoutine(controller->MenuButtonFade(button, false, false));
    // Only the first step has run. The picture was created at alpha 1, so a value between 0.2 and
    // 0.4 shows that the fade starts from the tagged level.
    EXPECT_LE(Object("fadeProbe_Tagged").image()->color().a, 0.4f);
    EXPECT_GT(Object("fadeProbe_Tagged").image()->color().a, 0.2f);
    EXPECT_GT(button.image()->color().a, 0.5f);
    Settle();
    // Without isScale the size is left alone.
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Object("fadeProbe_Tagged").image()->color().a, 0.0f);
}

TEST_F(MenuTransitionsTest, EveryButtonHandlerNamedInTheSceneIsBound) {
    int bound = 0;
    host.scene.ForEachInHierarchy([&](SceneObject& object) {
        if (!object.button() || object.button()->handler.empty()) return;
        // Zero listeners would make a dead button, and two would run its handler twice for one
        // click.
        EXPECT_EQ(object.button()->listenerCount(), 1u) << object.name();
        ++bound;
    });
    // Guards against an empty walk, in which the check inside the loop would pass without looking
    // at a single button.
    EXPECT_GT(bound, 60);
}

}  // namespace
}  // namespace residue::testing
