/*
 * Checks the sources of frame intervals, which hand out one interval in seconds per Next() call: a
 * constant, a repeating cycle and a seeded random spread. It then checks the two parsers that
 * build such sources from text. A parsed result holds either a source to draw from or an error
 * text, and for a spec both may be missing, which marks the text as a file name. Next() advances
 * its source, so the order of the calls in each test matters.
 */
#include "platform/FrameTimes.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

TEST(FrameTimes, FixedCycleAndJitterGiveTheirIntervals) {
    FrameTimes fixed = FrameTimes::Fixed(0.05f);
    EXPECT_EQ(fixed.Next(), 0.05f);
    EXPECT_EQ(fixed.Next(), 0.05f);

    FrameTimes cycle = FrameTimes::Cycle({0.0126f, 0.0334f, 0.02f});
    // Five reads of a three-value cycle: the fourth and fifth must be the first two values again.
    const float expected[] = {0.0126f, 0.0334f, 0.02f, 0.0126f, 0.0334f};
    for (const float interval : expected) EXPECT_EQ(cycle.Next(), interval);

    // The same seed gives the same frames; every one within the bounds, spread over them.
    FrameTimes a = FrameTimes::Jitter(9, 0.012f, 0.120f);
    FrameTimes b = FrameTimes::Jitter(9, 0.012f, 0.120f);
    // Both start outside the bounds on the wrong side, so the first interval replaces each of
    // them.
    float shortest = 1.0f, longest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float interval = a.Next();
        EXPECT_EQ(interval, b.Next());
        ASSERT_GE(interval, 0.012f);
        ASSERT_LE(interval, 0.120f);
        shortest = std::min(shortest, interval);
        longest = std::max(longest, interval);
    }
    EXPECT_LT(shortest, 0.015f);
    EXPECT_GT(longest, 0.117f);
    EXPECT_NE(FrameTimes::Jitter(10, 0.012f, 0.120f).Next(), FrameTimes::Jitter(9, 0.012f, 0.120f).Next());
}

TEST(FrameTimes, SpecsReadPatternsAndLeaveOtherTextToFiles) {
    ParsedFrameTimes fixed = ParseFrameTimesSpec("fixed:0.0333");
    ASSERT_TRUE(fixed.times);
    EXPECT_EQ(fixed.times->Next(), 0.0333f);
    EXPECT_TRUE(ParseFrameTimesSpec("jitter:3:0.012:0.12").times);
    // No source and no error together mean that the text is not a pattern.
    const ParsedFrameTimes file = ParseFrameTimesSpec("times.txt");
    EXPECT_FALSE(file.times);
    EXPECT_EQ(file.error, "");
    // Covers missing, non-numeric and surplus fields, values outside 0.001 to 1, and a lower bound
    // above the upper one.
    for (const char* bad : {"fixed:", "fixed:x", "fixed:0.0005", "fixed:1.5", "fixed:0.1:2", "jitter:1:0.1",
                            "jitter:a:0.01:0.02", "jitter:1:0.03:0.02", "jitter:1:0.01:inf"}) {
        const ParsedFrameTimes parsed = ParseFrameTimesSpec(bad);
        EXPECT_FALSE(parsed.times) << bad;
        EXPECT_NE(parsed.error, "") << bad;
    }
}

TEST(FrameTimesList, ReadsSecondsWithCommentsAndNamesTheBadLine) {
    // The last line mixes a tab, a trailing comment and a Windows line ending, and must still give
    // 0.05.
    ParsedFrameTimes list = ParseFrameTimesList("# measured in a window\n0.0126 0.0334\n\t0.05 # long\r\n");
    ASSERT_TRUE(list.times) << list.error;
    for (const float interval : {0.0126f, 0.0334f, 0.05f, 0.0126f}) EXPECT_EQ(list.times->Next(), interval);

    EXPECT_EQ(ParseFrameTimesList("0.02\n0.03\nfast\n").error, "line 3: 'fast' is not a frame time in seconds from 0.001 to 1");
    EXPECT_EQ(ParseFrameTimesList("0.02\n5\n").error, "line 2: '5' is not a frame time in seconds from 0.001 to 1");
    EXPECT_EQ(ParseFrameTimesList("# nothing\n\n").error, "it holds no frame time");
}

}  // namespace
}  // namespace residue
