/*
 * Takes a table of moments at which a frame due at 100 ms was really shown and checks when the
 * next one falls due at an interval of 33 ms.
 */
#include "host/runtime/FrameSlots.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct SlotCase {
    const char* what;
    int shownMs;  // when the frame due at 100 ms went out
    int nextMs;   // when the next one is due
};

class FrameSlotsTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(FrameSlotsTest, NextSlot) {
    const Clock::time_point start{};
    const SlotCase& c = GetParam();
    const Clock::time_point next = NextFrameSlot(start + milliseconds(100), start + milliseconds(c.shownMs), milliseconds(33));
    EXPECT_EQ(std::chrono::duration_cast<milliseconds>(next - start).count(), c.nextMs) << c.what;
}

// Shown at 100, 120 or 133 ms, the next frame stays due at 100 + 33 = 133. Shown at 180 or 70, the
// interval counts from the showing instead, giving 213 and 103.
INSTANTIATE_TEST_SUITE_P(Slots, FrameSlotsTest,
                         ::testing::Values(SlotCase{"shown on time: one interval on", 100, 133},
                                           SlotCase{"a little late: the pace holds", 120, 133},
                                           SlotCase{"late by exactly an interval: still on the pace", 133, 133},
                                           SlotCase{"a stall: afresh from the late frame", 180, 213},
                                           SlotCase{"shown early, answering input: an interval after it", 70, 103}));

}  // namespace
}  // namespace residue
