// A quiz in a window that sleeps while nothing moves and is left unseen:
// the clock keeps its time, the background's drift holds still and goes on
// from where it stood, and few frames are made meanwhile.

#include <cmath>

#include "QuizFixture.h"

namespace residue::testing {
namespace {

using QuizUnseenTest = QuizFixture;

// The way the window runs frames: at the frame rate while something moves,
// else one frame when the next timed step is due, the time slept counted in.
// Returns the frames made in `seconds`.
int RunLikeTheWindow(GameController& app, SteppedClock& clock, double seconds) {
    int frames = 0;
    for (double passed = 0.0; passed < seconds;) {
        const FrameDemand demand = app.Demand();
        double step = clock.DeltaTime();
        if (!demand.everyFrame) {
            step = std::max(std::min(demand.secondsToNextStep, seconds - passed), static_cast<double>(clock.DeltaTime()));
            app.TimePassed(step - clock.DeltaTime());
            clock.Sleep(step - clock.DeltaTime());
        }
        clock.Step();
        app.Update();
        passed += step;
        ++frames;
    }
    return frames;
}

TEST_F(QuizUnseenTest, TenSecondsUnseenShowTenSecondsMoreWithTheDriftHeldStill) {
    ASSERT_TRUE(controller->isHardwareGood);  // the background drifts
    Select({"Ala", "Gly"});
    StartQuiz();
    SceneObject& drifting = *controller->backgroundImages.front();
    const int clockBefore = controller->timerVal;
    const float driftBefore = drifting.localPosition().y;
    controller->SetSeen(false);
    const int frames = RunLikeTheWindow(*controller, host.clock, 10.0);
    EXPECT_EQ(controller->timerVal, clockBefore + 10);
    EXPECT_EQ(Label("timer"), "0:1" + std::to_string(clockBefore));
    EXPECT_EQ(drifting.localPosition().y, driftBefore);
    EXPECT_LE(frames, 12);  // one a second for the clock, not 300
    // Seen again, it drifts on from where it stood, by a frame's worth at a time.
    controller->SetSeen(true);
    Frames(2);
    const float moved = driftBefore - drifting.localPosition().y;
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 50.0f * 2.0f / 30.0f + 1e-3f);
    ASSERT_TRUE(controller->canClickOption);
    Answer(true);  // the quiz goes on as before
    EXPECT_EQ(controller->correctVal, 1);
}

TEST_F(QuizUnseenTest, StillScreenWithoutDriftAsksForNoFrameAtAll) {
    controller->isHardwareGood = false;
    controller->moveBackgroundImagesDown = false;
    Settle();  // the drift's routines see the flag and end
    const FrameDemand demand = controller->Demand();
    EXPECT_FALSE(demand.everyFrame);
    EXPECT_TRUE(std::isinf(demand.secondsToNextStep));
    ASSERT_TRUE(Tap("m3_StartQuiz_Button"));
    EXPECT_TRUE(controller->Demand().everyFrame);  // a tap starts the button's transition
}

}  // namespace
}  // namespace residue::testing
