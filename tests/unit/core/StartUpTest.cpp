// The start step's order and effects, the title screen building itself up,
// and the wide-screen adjustment.

#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace residue::testing {
namespace {

// Follows the controller from its start step through the frames in which the title screen appears.
// StartApp stops right after the start step, Frames(n) then advances a known number of frames at
// 30 per second, and StartAndSettle runs on until the animations have ended. Device language,
// screen size and stored records must be set before the start, because they are read there. The
// tests check three things: start-up reads the store without writing, the elements appear in a
// fixed order at fixed intervals, and the background is enlarged on screens narrower than 9:16.
class StartUpTest : public ControllerFixture {};

TEST_F(StartUpTest, FrenchDeviceWithNothingStoredStartsInFrenchAndStoresNothing) {
    host.device.language = "French";
    StartAndSettle();
    EXPECT_EQ(controller->CurrentLanguage(), "French");
    // The language taken from the device isn't stored, so it is worked out again at the next
    // start.
    EXPECT_EQ(host.store.setCount(), 0);
    EXPECT_TRUE(host.store.values().empty());
}

TEST_F(StartUpTest, StoredLanguageWinsOverTheDeviceAndIsNotWrittenAgain) {
    host.device.language = "French";
    host.store.SetString("currentLanguage", "Greek");
    // Storing the language above was itself a write, so the count is taken after it and compared,
    // not expected to be 0.
    const int setsBefore = host.store.setCount();
    StartAndSettle();
    EXPECT_EQ(controller->CurrentLanguage(), "Greek");
    EXPECT_EQ(host.store.setCount(), setsBefore);
}

TEST_F(StartUpTest, AStoreFullOfSettingsIsOnlyReadAtStartUp) {
    host.store.SetString("currentLanguage", "German");
    host.store.SetString("currentQuestionType", "3Letter");
    host.store.SetString("currentAnswerType", "Codon");
    host.store.SetInt("NumOfGamesPlayed", 9);
    host.store.SetInt("hasClickedRateApp", 0);
    host.store.SetInt("isSoundEnabled", 0);
    host.store.SetString("3Letter:Codon:HighScore", "3:1:42");
    // Both are kept because each catches what the other misses: rewriting an equal value raises
    // the count but leaves the values the same, while the values show which record was changed.
    const auto storedBefore = host.store.values();
    const int setsBefore = host.store.setCount();
    StartAndSettle();
    EXPECT_EQ(host.store.setCount(), setsBefore);
    EXPECT_EQ(host.store.values(), storedBefore);
}

TEST_F(StartUpTest, StartStepLeavesTheTitleScreenShownWithOpenGates) {
    StartApp();
    EXPECT_EQ(controller->currentMenu, 1);
    EXPECT_EQ(EnabledScreens(), std::vector<int>{1});
    EXPECT_FALSE(controller->backButton->activeSelf());
    EXPECT_TRUE(controller->canClickBackButton);
    EXPECT_TRUE(controller->canClickSettingsButton);
    EXPECT_TRUE(controller->canClickMoreInfoButton);
    // The back, settings and information buttons already respond, but quiz options stay closed to
    // clicks, as no question is up.
    EXPECT_FALSE(controller->canClickOption);
    EXPECT_FALSE(controller->isShowingAminoAcidInfo);
    EXPECT_TRUE(controller->moveBackgroundImagesDown);
    EXPECT_FALSE(controller->m3_AminoAcidInfo->activeSelf());
    // The first part of the start-up sequence ran inside the start step.
    EXPECT_FALSE(controller->m1_Start->activeSelf());
    EXPECT_FALSE(controller->m1_Title_Image->activeSelf());
    EXPECT_FALSE(controller->settingsButton->activeSelf());
    EXPECT_EQ(controller->m1_RateApp_Image->localScale(), (Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(host.clock.targetFrameRate, 30);
}

TEST_F(StartUpTest, ArraysAreAssembledFromTheScene) {
    StartApp();
    // The seven screens' canvases, then the progress map's and the study deck's.
    ASSERT_EQ(controller->menuCanvases.size(), 10u);
    const char* canvases[] = {"menu1", "menu2", "menu3", "menu4", "menu5", "menu7", "quiz", "menu8", "menu9", "menu10"};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(controller->menuCanvases[i]->name(), canvases[i]);
    // The progress boxes are stored in reverse: index 0 holds Box10 and index 9 holds Box1.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(controller->m3_ProgressBar_Boxes[i]->name(), "m3_ProgressBar_Box" + std::to_string(10 - i));
    // Scene names count from 1 and the arrays from 0, so index 2 must hold the parts of option 3
    // in both arrays; otherwise a mark would appear beside the wrong button.
    for (int i = 0; i < 6; ++i) {
        const std::string slot = "q_MC_Option_" + std::to_string(i + 1);
        EXPECT_EQ(controller->q_MC_Options_Correct_Images[i]->name(), slot + "_Correct_Image");
        EXPECT_EQ(controller->multipleChoiceOptions[i]->name(), slot + "_Button");
    }
    ASSERT_EQ(controller->multipleChoiceOptionRotations.size(), 6u);
    // The start records each button's own tilt from the scene.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(controller->multipleChoiceOptionRotations[i], controller->multipleChoiceOptions[i]->localEulerAngles().z);
    EXPECT_EQ(controller->aminoAcids.size(), 20u);
    EXPECT_FALSE(controller->backgroundImages.empty());
}

TEST_F(StartUpTest, TitleScreenBuildsUpInItsOrder) {
    StartApp();
    // Read before any frame has run, because the layout moves the options 200 units down from
    // wherever they stand.
    const float optionsY = controller->q_MC_Options->localPosition().y;
    Frames(1);  // the scrollers and the language switch
    EXPECT_EQ(controller->m1_Content->offsetMin(), (Vec2{0.0f, 0.0f}));
    Frames(1);  // the chooser restored, then the start-up layout
    EXPECT_EQ(controller->m1_Content->offsetMin(), (Vec2{0.0f, 175.0f}));
    EXPECT_EQ(controller->standardButtons_Content->offsetMin(), (Vec2{0.0f, 25.0f}));
    EXPECT_FLOAT_EQ(controller->q_MC_Options->localPosition().y, optionsY - 200.0f);
    // From the layout on, the start and settings buttons are active but at scale 0, whereas the
    // title stays inactive until its turn. That is why the checks below look at scale for the
    // former and at activeSelf for the latter.
    EXPECT_TRUE(controller->m1_Start->activeSelf());
    EXPECT_EQ(controller->m1_Start->localScale().x, 0.0f);
    EXPECT_TRUE(controller->settingsButton->activeSelf());
    EXPECT_EQ(controller->settingsButton->localScale().x, 0.0f);
    EXPECT_FALSE(controller->m1_Title_Image->activeSelf());

    Frames(10);  // 0.37 s after the layout: the title still waits
    EXPECT_FALSE(controller->m1_Title_Image->activeSelf());
    // 20 frames after the layout, between the title's beginning at 15 and the start button's at
    // 30.
    Frames(10);  // 0.7 s: the title grows, the start button still waits
    EXPECT_TRUE(controller->m1_Title_Image->activeSelf());
    EXPECT_EQ(controller->m1_Start->localScale().x, 0.0f);
    // 34 frames after the layout: past the start button's 30, short of the settings button's 39.
    Frames(14);  // 1.17 s: the start button is fading in, the settings button still waits
    EXPECT_GT(controller->m1_Start->localScale().x, 0.0f);
    EXPECT_EQ(controller->settingsButton->localScale().x, 0.0f);
    Frames(8);  // 1.43 s: the settings button grows
    EXPECT_GT(controller->settingsButton->localScale().x, 0.0f);

    Settle();
    EXPECT_EQ(controller->m1_Title_Image->localScale().x, 1.0f);
    EXPECT_EQ(controller->m1_Start->localScale().x, 1.0f);
    EXPECT_EQ(controller->settingsButton->localScale().x, 1.0f);
    EXPECT_EQ(controller->m1_RateApp_Image->localScale().x, 1.0f);
}

TEST_F(StartUpTest, TitleScreenElementsFollowTheStartUpLayoutAtTheirIntervals) {
    StartApp();
    // Frame by frame: the first frame at which each element begins to appear.
    int layoutFrame = -1, titleFrame = -1, startFrame = -1, settingsFrame = -1, rateFrame = -1;
    // 90 frames leave ample room: the layout comes at about frame 2 and the last element 48 frames
    // after it.
    for (int frame = 1; frame <= 90; ++frame) {
        Frames(1);
        // Keeps the first frame at which the condition holds; once set, the value is no longer -1
        // and later frames leave it alone.
        const auto mark = [frame](int& at, bool now) {
            if (at < 0 && now) at = frame;
        };
        mark(layoutFrame, controller->m1_Content->offsetMin().y == 175.0f);
        if (layoutFrame < 0) continue;  // the elements appear only after the layout
        mark(titleFrame, controller->m1_Title_Image->activeSelf());
        mark(startFrame, controller->m1_Start->localScale().x > 0.0f);
        mark(settingsFrame, controller->settingsButton->localScale().x > 0.0f);
        mark(rateFrame, controller->m1_RateApp_Image->localScale().x > 0.0f);
    }
    ASSERT_GT(layoutFrame, 0);
    // 0.5 s, 0.5 s, 0.3 s and 0.3 s at 30 frames per second.
    EXPECT_EQ(titleFrame - layoutFrame, 15);
    // Each gap is measured from the element before it, so a wrong delay shows up in its own line.
    // An element that had not appeared would still hold -1 and spoil the difference.
    EXPECT_EQ(startFrame - titleFrame, 15);
    EXPECT_EQ(settingsFrame - startFrame, 9);
    EXPECT_EQ(rateFrame - settingsFrame, 9);
}

TEST_F(StartUpTest, StartUpLayoutIsAppliedOnlyOnce) {
    StartAndSettle();
    const float optionsY = controller->q_MC_Options->localPosition().y;
    const float questionY = controller->q_MC_Question_Panel->localPosition().y;
    // Runs the start-up sequence a second time. The shifts are relative, so a repeated layout
    // would put the options another 200 units lower.
    controller->StartRoutine(controller->DelayedStartLerps());
    Settle();
    EXPECT_EQ(controller->q_MC_Options->localPosition().y, optionsY);
    EXPECT_EQ(controller->q_MC_Question_Panel->localPosition().y, questionY);
    EXPECT_EQ(controller->m7_Content->offsetMin(), (Vec2{0.0f, 175.0f}));
}

// A screen size in pixels with the background scale and pager size it should lead to.
struct ScreenCase {
    int width;
    int height;
    float backgroundScale;
    Vec2 scrollerSize;
};

class WideScreenTest : public ControllerFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WideScreenTest, EnlargesTheBackgroundOnlyWhenTallerAndKeepsTheChooserPagers) {
    const ScreenCase& screen = GetParam();
    host.device.width = screen.width;
    host.device.height = screen.height;
    StartApp();
    // An enlarged background gets 0 for z, because the scaling sets x and y alone; an untouched
    // one keeps the scene's 1 on all axes. The expected z is therefore derived from the row's
    // scale.
    EXPECT_EQ(controller->background->localScale(),
              (Vec3{screen.backgroundScale, screen.backgroundScale, screen.backgroundScale == 1.0f ? 1.0f : 0.0f}));
    // The pager size is the same in each row: the shape of the screen must not affect it.
    EXPECT_EQ(controller->m2_Scroller_Questions->sizeDelta(), screen.scrollerSize);
    EXPECT_EQ(controller->m2_Scroller_Answers->sizeDelta(), screen.scrollerSize);
}

// The limit is width / height = 0.5625. 719 / 1280 is about 0.5617 and enlarges the background to
// 1.1, while 720 / 1280 meets the limit exactly and, like 721 / 1280, leaves it at 1. Equality
// must not count as narrower.
INSTANTIATE_TEST_SUITE_P(Screens, WideScreenTest,
                         ::testing::Values(ScreenCase{720, 1280, 1.0f, {1200.0f, 500.0f}},   // exactly 9:16
                                           ScreenCase{1080, 2340, 1.1f, {1200.0f, 500.0f}},  // narrower
                                           ScreenCase{1536, 2048, 1.0f, {1200.0f, 500.0f}},  // wider
                                           ScreenCase{1080, 1920, 1.0f, {1200.0f, 500.0f}},  // exactly 9:16
                                           ScreenCase{719, 1280, 1.1f, {1200.0f, 500.0f}},   // just narrower
                                           ScreenCase{721, 1280, 1.0f, {1200.0f, 500.0f}}    // just wider
                                           ));

}  // namespace
}  // namespace residue::testing
