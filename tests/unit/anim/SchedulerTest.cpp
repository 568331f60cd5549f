/*
 * Checks when the scheduler resumes its routines: at once on Start, then at most once in a frame,
 * in start order, until they end or are stopped. Small coroutines count their advances or note the
 * frame number at which they continue, and the tests compare these with hand-counted frames. The
 * clock and the scheduler are separate, so a frame passes only when the clock is stepped and
 * Advance is called after it.
 */
#include "anim/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "SteppedClock.h"
#include "anim/Transitions.h"
#include "platform/Scene.h"

namespace residue {
namespace {

using testing::SteppedClock;

struct SchedulerFixture : ::testing::Test {
    SteppedClock clock;
    // Declared after the clock, which it takes at construction.
    Scheduler scheduler{clock};

    void StepFrame() {
        clock.Step();
        scheduler.Advance();
    }
};

Routine CountAdvances(int& advances) {
    for (;;) {
        // Counting comes before the wait, so the advance made by Start is already included.
        ++advances;
        co_await NextFrame{};
    }
}

TEST_F(SchedulerFixture, StartAdvancesAtOnceAndThenOncePerFrame) {
    int advances = 0;
    scheduler.Start(CountAdvances(advances));
    EXPECT_EQ(advances, 1);
    // The frame in which it started does not advance it again.
    scheduler.Advance();
    EXPECT_EQ(advances, 1);
    StepFrame();
    StepFrame();
    EXPECT_EQ(advances, 3);
}

TEST_F(SchedulerFixture, StoppedRoutineNeverAdvancesAgain) {
    int advances = 0;
    RoutineHandle handle = scheduler.Start(CountAdvances(advances));
    StepFrame();
    ASSERT_TRUE(handle.IsRunning());
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    for (int i = 0; i < 5; ++i) StepFrame();
    // One advance came from Start and one from the single frame before Stop; the five later frames
    // add none.
    EXPECT_EQ(advances, 2);
    EXPECT_EQ(scheduler.RunningCount(), 0);

    // Its slot is reused by a new routine; the old handle still reads as stopped.
    int otherAdvances = 0;
    RoutineHandle other = scheduler.Start(CountAdvances(otherAdvances));
    EXPECT_FALSE(handle.IsRunning());
    // Stopping through the old handle must not reach the routine that now occupies the slot.
    handle.Stop();
    StepFrame();
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(otherAdvances, 2);
}

Routine WaitThenMark(float seconds, std::uint64_t& markedAt, const SteppedClock& clock) {
    co_await Seconds{seconds};
    markedAt = clock.FrameCount();
}

TEST_F(SchedulerFixture, SecondsWaitEndsInTheFirstFrameAtWhichTheTimeHasPassed) {
    std::uint64_t markedAt = 0;
    scheduler.Start(WaitThenMark(0.5f, markedAt, clock));
    // At 1/30 s a frame, 0.5 s is 15 frames, so the mark must still be missing after 14.
    for (int i = 0; i < 14; ++i) StepFrame();
    EXPECT_EQ(markedAt, 0u);
    StepFrame();
    EXPECT_EQ(markedAt, 15u);
}

Routine EndsAtOnce(int& ran) {
    ++ran;
    co_return;
}

Routine AwaitChild(Routine child, std::vector<std::uint64_t>& continuedAt, const SteppedClock& clock) {
    // The child is a by-value parameter, so this coroutine's own frame keeps it alive until it is
    // moved into the wait.
    co_await std::move(child);
    continuedAt.push_back(clock.FrameCount());
    co_await NextFrame{};
    continuedAt.push_back(clock.FrameCount());
}

TEST_F(SchedulerFixture, AwaitingARoutineThatEndsAtItsFirstAdvanceCostsNoFrame) {
    int ran = 0;
    std::vector<std::uint64_t> continuedAt;
    scheduler.Start(AwaitChild(EndsAtOnce(ran), continuedAt, clock));
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(continuedAt.size(), 1u);
    // Frame 0 shows that the parent went on inside Start, before the clock had moved.
    EXPECT_EQ(continuedAt[0], 0u);
    StepFrame();
    EXPECT_EQ(continuedAt.size(), 2u);
}

TEST_F(SchedulerFixture, AwaitingAStepContinuesInTheFrameItEnds) {
    Scene scene;
    SceneObject& obj = scene.CreateObject("obj", nullptr);
    clock.SetDeltaTime(0.125f);
    std::vector<std::uint64_t> continuedAt;
    // Four values (t = 0.25 .. 1), ending at the fifth advance: frame 4.
    scheduler.Start(AwaitChild(Transitions::ScaleLerp(obj, 0.0f, 1.0f, 2.0f), continuedAt, clock));
    for (int i = 0; i < 3; ++i) StepFrame();
    EXPECT_TRUE(continuedAt.empty());
    StepFrame();
    ASSERT_EQ(continuedAt.size(), 1u);
    EXPECT_EQ(continuedAt[0], 4u);
}

Routine StartAnother(Scheduler& scheduler, int& innerAdvances) {
    co_await NextFrame{};
    // This runs while the scheduler is inside Advance, so the list of routines grows during the
    // pass over it.
    scheduler.Start(CountAdvances(innerAdvances));
}

TEST_F(SchedulerFixture, RoutineStartedDuringAdvanceIsNotAdvancedTwiceInThatFrame) {
    int innerAdvances = 0;
    scheduler.Start(StartAnother(scheduler, innerAdvances));
    StepFrame();
    EXPECT_EQ(innerAdvances, 1);
    StepFrame();
    EXPECT_EQ(innerAdvances, 2);
}

TEST_F(SchedulerFixture, RoutinesAdvanceInStartOrder) {
    std::vector<int> order;
    // The state comes in as parameters, which are kept in the coroutine frame; captures would live
    // in the lambda object instead.
    auto record = [](std::vector<int>& out, int id) -> Routine {
        for (;;) {
            out.push_back(id);
            co_await NextFrame{};
        }
    };
    scheduler.Start(record(order, 1));
    scheduler.Start(record(order, 2));
    scheduler.Start(record(order, 3));
    // Drops the entries made by the three Start calls, leaving just the order within one Advance.
    order.clear();
    StepFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerFixture, DestroyingTheSchedulerReleasesRunningRoutines) {
    // Run under the address sanitizer: frames of unfinished routines are freed.
    auto local = std::make_unique<Scheduler>(clock);
    int advances = 0;
    local->Start(CountAdvances(advances));
    local.reset();
    // Destroying the suspended routine frees it without resuming it, so the count stays at the one
    // from Start.
    EXPECT_EQ(advances, 1);
}

}  // namespace
}  // namespace residue
