// What the scheduler asks of the frames to come, so that a host can sleep
// while nothing moves: every frame while a routine waits for the next one,
// else the time left of the shortest wait for seconds; time that passed in
// such a sleep counts into the waits; idle animations hold still unseen.

#include "anim/Scheduler.h"

#include <cmath>

#include <gtest/gtest.h>

#include "SteppedClock.h"

namespace residue {
namespace {

using testing::SteppedClock;

struct SchedulerDemand : ::testing::Test {
    SteppedClock clock;
    Scheduler scheduler{clock};
    void StepFrame() {
        clock.Step();
        scheduler.Advance();
    }
};

Routine EveryFrame(int& advances) {
    for (;;) {
        ++advances;
        co_await NextFrame{};
    }
}

Routine AfterSeconds(float seconds, bool& done) {
    co_await Seconds{seconds};
    done = true;
}

Routine Ticking(int& ticks) {
    for (;;) {
        co_await Seconds{1.0f};
        ++ticks;
    }
}

TEST_F(SchedulerDemand, EveryFrameWhileOneMovesElseTheShortestWaitLeft) {
    EXPECT_FALSE(scheduler.Demand().everyFrame);
    EXPECT_TRUE(std::isinf(scheduler.Demand().secondsToNextStep));  // nothing runs: only input can change anything
    bool longDone = false, shortDone = false;
    scheduler.Start(AfterSeconds(2.0f, longDone));
    scheduler.Start(AfterSeconds(0.5f, shortDone));
    for (int i = 0; i < 3; ++i) StepFrame();
    FrameDemand demand = scheduler.Demand();
    EXPECT_FALSE(demand.everyFrame);
    EXPECT_NEAR(demand.secondsToNextStep, 0.4, 1e-4);
    int advances = 0;
    RoutineHandle moving = scheduler.Start(EveryFrame(advances));
    EXPECT_TRUE(scheduler.Demand().everyFrame);
    moving.Stop();
    EXPECT_FALSE(scheduler.Demand().everyFrame);
}

TEST_F(SchedulerDemand, TimeSleptCountsIntoWaitsAndTheyEndInTheFrameThatFollows) {
    int ticks = 0;
    scheduler.Start(Ticking(ticks));
    // A host that sleeps until each step is due, then makes one frame.
    for (int second = 0; second < 10; ++second) {
        const double left = scheduler.Demand().secondsToNextStep;
        ASSERT_GT(left, 0.9);
        scheduler.PassTime(left - clock.DeltaTime());
        StepFrame();
    }
    EXPECT_EQ(ticks, 10);
    // Passed time never resumes a routine by itself.
    scheduler.PassTime(5.0);
    EXPECT_EQ(ticks, 10);
    StepFrame();
    EXPECT_EQ(ticks, 11);
}

TEST_F(SchedulerDemand, HeldIdleAnimationsStandStillAskNothingAndGoOnWithoutALeap) {
    int drift = 0, sequence = 0;
    scheduler.StartIdleAnimation(EveryFrame(drift));
    scheduler.Start(Ticking(sequence));
    EXPECT_EQ(drift, 1);
    EXPECT_TRUE(scheduler.Demand().everyFrame);
    scheduler.HoldIdleAnimations(true);
    EXPECT_FALSE(scheduler.Demand().everyFrame);
    for (int i = 0; i < 60; ++i) StepFrame();
    EXPECT_EQ(drift, 1);
    EXPECT_EQ(sequence, 2);  // timed sequences go on meanwhile
    // Let go: the frame in which it is let go (its time spans the hold) is skipped.
    clock.Step();
    scheduler.HoldIdleAnimations(false);
    scheduler.Advance();
    EXPECT_EQ(drift, 1);
    StepFrame();
    EXPECT_EQ(drift, 2);
    EXPECT_TRUE(scheduler.Demand().everyFrame);
    // With reduced motion an idle animation stands still: it wants no frames.
    scheduler.SetReducedMotion(true);
    EXPECT_FALSE(scheduler.Demand().everyFrame);
    scheduler.SetReducedMotion(false);
    // One started while held waits for the hold to end.
    int late = 0;
    scheduler.HoldIdleAnimations(true);
    scheduler.StartIdleAnimation(EveryFrame(late));
    EXPECT_EQ(late, 0);
}

}  // namespace
}  // namespace residue
