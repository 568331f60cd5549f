/*
 * Runs the transition steps on a real scheduler and scene, with a hand-stepped clock in place of
 * time, and checks the values they leave on a scene object, its components or an outline. Starting
 * a step already performs its first advance; after that a test moves the clock and then advances
 * the scheduler, once per frame. Most tests go through a shared helper that samples one number
 * after the start and after each advance until the step ends, so that the length of the list gives
 * the step's duration and its entries the curve. The last part repeats this with reduced motion
 * switched on and compares the two runs.
 */
#include "anim/Transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "SteppedClock.h"
#include "anim/Scheduler.h"
#include "platform/Scene.h"

namespace residue {
namespace {

using testing::SteppedClock;

// The order of the members matters: the scheduler is built on the clock, and the object lives in
// the scene, so clock and scene must be declared before what refers to them. Where a test sets no
// frame time, the clock's own applies, about a thirtieth of a second.
struct StepFixture : ::testing::Test {
    SteppedClock clock;
    Scheduler scheduler{clock};
    Scene scene;
    SceneObject& obj = scene.CreateObject("target", nullptr);

    // Starts a step and records `read()` after every advance that ran it,
    // until it ends. The last entry is the value at the ending advance.
    std::vector<float> Run(Routine step, const std::function<float()>& read, int maxFrames = 1000) {
        // A step that applies n values gives n + 1 entries: one read after the start, then one per
        // advance, including the advance in which the step finds itself done. Tests that compare
        // only applied values drop the last entry first.
        std::vector<float> values;
        RoutineHandle handle = scheduler.Start(std::move(step));
        // This read comes before any clock step because the start has already applied the first
        // value.
        values.push_back(read());
        // The frame limit turns a step that never ends into a failed expectation instead of a
        // hanging test.
        for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) {
            // The clock moves first, so that the advance sees the new frame's time.
            clock.Step();
            scheduler.Advance();
            values.push_back(read());
        }
        // An EXPECT rather than an ASSERT, since googletest's fatal assertions need a function
        // that returns void; the values are returned even after a failure.
        EXPECT_FALSE(handle.IsRunning());
        return values;
    }

    float Scale() const { return obj.localScale().x; }
    float Angle() const { return obj.localEulerAngles().z; }
};

TEST(EaseInOut, ClampsAndIsSymmetric) {
    EXPECT_EQ(EaseInOut(-1.0f), 0.0f);
    EXPECT_EQ(EaseInOut(0.0f), 0.0f);
    EXPECT_EQ(EaseInOut(0.5f), 0.5f);
    EXPECT_EQ(EaseInOut(1.0f), 1.0f);
    EXPECT_EQ(EaseInOut(3.0f), 1.0f);
    EXPECT_NEAR(EaseInOut(0.25f) + EaseInOut(0.75f), 1.0f, 1e-6f);
}

// One steady frame time and speed, with the number of values the step must apply; the ending
// advance is not counted in it.
struct CountCase {
    float speed;
    float deltaTime;
    int appliedValues;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface,
// which adds no second Test base.
class StepLength : public StepFixture, public ::testing::WithParamInterface<CountCase> {};

// At a steady frame time d a step applies ceil(1 / (speed * d)) values and
// ends one advance after the last, which is the end value.
TEST_P(StepLength, AppliesTheExpectedNumberOfValues) {
    const CountCase c = GetParam();
    clock.SetDeltaTime(c.deltaTime);
    // A scale unlike anything the step writes, so that the checks below can't pass on values left
    // from before. The z of 7 must become 0, as a scale step writes a flat scale.
    obj.SetLocalScale({7.0f, 7.0f, 7.0f});
    std::vector<float> values = Run(Transitions::ScaleLerp(obj, 0.0f, 1.0f, c.speed), [&] { return Scale(); });
    const int advances = static_cast<int>(values.size());
    EXPECT_EQ(advances - 1, c.appliedValues);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(obj.localScale().z, 0.0f);
    // The first advance already shows a value past the start, and values rise.
    EXPECT_GT(values.front(), 0.0f);
    // The loop stops before the last entry, which repeats the end value and would break the strict
    // rise. With one applied value there are two entries and nothing to compare.
    for (std::size_t i = 1; i + 1 < values.size(); ++i) EXPECT_LT(values[i - 1], values[i]);
    // The ending advance applies nothing new.
    EXPECT_EQ(values[values.size() - 2], values.back());
}

INSTANTIATE_TEST_SUITE_P(SteadyFrameTimes, StepLength,
                         ::testing::Values(CountCase{2.0f, 0.125f, 4},        // exact quarters
                                           CountCase{8.0f, 1.0f / 30.0f, 4},  // 3.75 frames
                                           CountCase{1.6f, 1.0f / 30.0f, 19},
                                           CountCase{0.7f, 1.0f / 60.0f, 86},
                                           CountCase{1.0f, 1.0f, 1},      // speed x d = 1
                                           CountCase{40.0f, 0.05f, 1}));  // speed x d > 1

// Progress per frame is 10 x 0.1 = 1, so the end value is there as soon as the step is started.
// The step still counts as running until the next advance, so whoever waits for it resumes one
// frame after the end value appears.
TEST_F(StepFixture, StepWithSpeedTimesFrameTimeAtLeastOneAppliesEndAtFirstAdvance) {
    clock.SetDeltaTime(0.1f);
    RoutineHandle handle = scheduler.Start(Transitions::ScaleLerp(obj, 0.2f, 0.8f, 10.0f));
    EXPECT_EQ(Scale(), 0.8f);
    EXPECT_TRUE(handle.IsRunning());
    clock.Step();
    scheduler.Advance();
    EXPECT_FALSE(handle.IsRunning());
}

// The start applies t = 0.25 and the one advance t = 0.5, where the easing gives exactly one half:
// 2 + 2 x 0.5 = 3.
TEST_F(StepFixture, ValueAtHalfProgressIsHalfway) {
    clock.SetDeltaTime(0.25f);
    scheduler.Start(Transitions::ScaleLerp(obj, 2.0f, 4.0f, 1.0f));
    clock.Step();
    scheduler.Advance();  // t = 0.5
    EXPECT_EQ(Scale(), 3.0f);
}

struct TurnCase {
    float start;
    float end;
    float turn;
};

// Covers both the turn worked out by ShorterTurn and the rotation step that follows it. Turns lie
// above -180 and up to 180 inclusive.
class ShorterWay : public StepFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ShorterWay, RotatesTheShorterWayWithoutWrapping) {
    const TurnCase c = GetParam();
    EXPECT_FLOAT_EQ(ShorterTurn(c.start, c.end), c.turn);
    clock.SetDeltaTime(0.1f);
    std::vector<float> angles = Run(Transitions::RotateLerp(obj, c.start, c.end, 2.0f), [&] { return Angle(); });
    // The final angle is start plus turn and is not brought back into 0 to 360, so it may differ
    // from the requested end by full turns: 350 to 10 ends at 370.
    EXPECT_FLOAT_EQ(angles.back(), c.start + c.turn);
    EXPECT_EQ(obj.localEulerAngles().x, 0.0f);
    EXPECT_EQ(obj.localEulerAngles().y, 0.0f);
}

// Whole turns are taken out of the difference first: from 364 to -364 it is -728, and adding 720
// leaves -8.
INSTANTIATE_TEST_SUITE_P(Angles, ShorterWay,
                         ::testing::Values(TurnCase{350.0f, 10.0f, 20.0f},    // through 360, ends at 370
                                           TurnCase{10.0f, 350.0f, -20.0f},   // ends at -10
                                           TurnCase{0.0f, 190.0f, -170.0f},
                                           TurnCase{0.0f, 180.0f, 180.0f},    // exactly half stays positive
                                           TurnCase{0.0f, -180.0f, 180.0f},
                                           TurnCase{45.0f, 45.0f, 0.0f},
                                           TurnCase{364.0f, -364.0f, -8.0f},
                                           TurnCase{-364.0f, 364.0f, 8.0f}));

// The four shake legs, computed from the rules: each leg eases one value after another.
std::vector<float> ExpectedLegs(const std::vector<std::pair<float, float>>& legs, float perFrame) {
    // A leg's first value lies one frame's progress past its start, and the next leg follows
    // without a gap, so the legs simply line up one after another.
    std::vector<float> values;
    for (const auto& [from, to] : legs) {
        const float turn = ShorterTurn(from, to);
        // The half frame added to the limit keeps the value at t = 1 even when the summed progress
        // lands slightly above 1, without letting in a further one.
        for (float t = perFrame; t < 1.0f + perFrame / 2; t += perFrame) values.push_back(from + turn * EaseInOut(t));
    }
    return values;
}

// Speed 2 at 0.125 seconds is 0.25 per frame, hence four values a leg. The lists are compared
// exactly, so the step must compute from + turn x eased progress in the same way as the helper.
TEST_F(StepFixture, ShakeFromZeroPassesSevenMinusSevenSevenAndReturns) {
    clock.SetDeltaTime(0.125f);
    std::vector<float> angles = Run(Transitions::ShakeLerp(obj, 0.0f, 7.0f, 2.0f), [&] { return Angle(); });
    angles.pop_back();  // the ending advance
    EXPECT_EQ(angles, ExpectedLegs({{0.0f, 7.0f}, {7.0f, -7.0f}, {-7.0f, 7.0f}, {7.0f, 0.0f}}, 0.25f));
    EXPECT_EQ(Angle(), 0.0f);
}

// The second leg starts at 364 and turns by -8 to 356; the third starts at the literal -364, turns
// by +8 and ends at -356. The number jumps between legs, yet 356 and -364 are the same direction,
// as are -356 and 364, so nothing jumps on screen.
TEST_F(StepFixture, ShakeTakesMinusEndLiterallyAndTurnsEachLegTheShorterWay) {
    clock.SetDeltaTime(0.125f);
    std::vector<float> angles = Run(Transitions::ShakeLerp(obj, 357.0f, 364.0f, 2.0f), [&] { return Angle(); });
    angles.pop_back();
    ASSERT_EQ(angles.size(), 16u);  // 4 legs x 4 values, 4 / speed seconds
    EXPECT_EQ(angles, ExpectedLegs({{357.0f, 364.0f}, {364.0f, -364.0f}, {-364.0f, 364.0f}, {364.0f, 357.0f}}, 0.25f));
    EXPECT_FLOAT_EQ(angles[3], 364.0f);
    EXPECT_FLOAT_EQ(angles[7], 356.0f);
    EXPECT_FLOAT_EQ(angles[11], -356.0f);
    EXPECT_FLOAT_EQ(angles[15], 357.0f);
}

// The legs are 90 to 0 and 0 to -90. At half of speed 2 a frame adds 0.125, which makes eight
// values a leg, so index 7 is the one that stands exactly at zero.
TEST_F(StepFixture, RotateThroughZeroRunsTwoLegsAtHalfSpeed) {
    clock.SetDeltaTime(0.125f);
    std::vector<float> angles =
        Run(Transitions::RotateLerpThroughZero(obj, 90.0f, -90.0f, 2.0f), [&] { return Angle(); });
    angles.pop_back();
    EXPECT_EQ(angles.size(), 16u);  // 4 / speed seconds
    EXPECT_EQ(angles[7], 0.0f);
    EXPECT_EQ(angles.back(), -90.0f);
}

// One repeat is a way out and a way back, so two repeats make four halves. The last value of a
// half and the first of the next are in consecutive advances, with no pause between them.
TEST_F(StepFixture, RepeatScaleRunsOutAndBackAndEndsAtStart) {
    obj.SetLocalScale({1.0f, 1.0f, 1.0f});
    std::vector<float> scales =
        Run(Transitions::RepeatScaleLerp(obj, 1.1f, 0.9f, 2.0f, 2), [&] { return Scale(); });
    // Four halves of 15 values each, then the ending advance: about 2 seconds.
    EXPECT_EQ(scales.size(), 61u);
    EXPECT_FLOAT_EQ(scales.back(), 1.1f);
    EXPECT_FLOAT_EQ(scales[14], 0.9f);  // end of the first half
    EXPECT_FLOAT_EQ(scales[29], 1.1f);  // end of the first cycle
    EXPECT_LT(scales[30], 1.1f);        // the next half begins at the very next advance
}

// With a count of zero the routine finishes inside the start call and writes nothing; even z keeps
// its 1, which any applied scale would have made 0.
TEST_F(StepFixture, RepeatScaleWithNoRepeatsChangesNothing) {
    obj.SetLocalScale({1.3f, 1.3f, 1.0f});
    RoutineHandle handle = scheduler.Start(Transitions::RepeatScaleLerp(obj, 1.1f, 0.9f, 2.0f, 0));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(obj.localScale(), (Vec3{1.3f, 1.3f, 1.0f}));
}

// The step keeps red, green and blue from its start and writes the whole colour each time, so the
// blue set in between is overwritten and the end is red with full alpha. Code that recolours an
// image during a fade loses its change.
TEST_F(StepFixture, FadeKeepsTheColourReadAtItsFirstAdvance) {
    Image& image = obj.AddImage();
    image.SetColor({1.0f, 0.0f, 0.0f, 0.3f});
    std::vector<float> alphas;
    RoutineHandle handle = scheduler.Start(Transitions::FadeImageLerp(obj, 0.0f, 1.0f, 2.0f));
    EXPECT_LT(image.color().a, 0.05f);
    image.SetColor({0.0f, 0.0f, 1.0f, 0.9f});  // recoloured meanwhile
    while (handle.IsRunning()) {
        clock.Step();
        scheduler.Advance();
        alphas.push_back(image.color().a);
    }
    EXPECT_EQ(image.color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // Equal neighbours are allowed here because the ending advance repeats the last alpha.
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i - 1], alphas[i]);
}

// The runs build on each other: the text fade must keep the green left by the colour step, and the
// outline fade the grey of the step before it. The read functions return a constant because only
// the final colours count.
TEST_F(StepFixture, TextAndOutlineStepsColourTheirComponent) {
    TextLabel& label = obj.AddText();
    Outline& outline = obj.AddOutline({0.0f, 0.0f, 0.0f, 1.0f}, 4.0f);
    clock.SetDeltaTime(0.5f);
    Run(Transitions::TextColorLerp(obj, {0, 0, 0, 1}, {0, 1, 0, 1}, 1.0f), [] { return 0.0f; });
    EXPECT_EQ(label.color(), (Color{0, 1, 0, 1}));
    Run(Transitions::FadeTextLerp(obj, 1.0f, 0.0f, 1.0f), [] { return 0.0f; });
    EXPECT_EQ(label.color(), (Color{0, 1, 0, 0}));
    Run(Transitions::OutlineColorLerp(outline, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, 1.0f), [] { return 0.0f; });
    EXPECT_EQ(outline.color(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    Run(Transitions::FadeOutlineLerp(outline, 0.5f, 1.0f, 1.0f), [] { return 0.0f; });
    EXPECT_EQ(outline.color(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    Image& image = obj.AddImage();
    Run(Transitions::ImageColorLerp(obj, {0, 0, 0, 0}, {0.2f, 0.4f, 0.6f, 0.8f}, 1.0f), [] { return 0.0f; });
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

// No image was added, so there is nothing to colour, but the step still takes its four values and
// the ending advance. A sequence that waits for it therefore keeps its rhythm.
TEST_F(StepFixture, StepOnAnObjectWithoutTheComponentKeepsItsTiming) {
    clock.SetDeltaTime(0.25f);
    std::vector<float> values = Run(Transitions::FadeImageLerp(obj, 0.0f, 1.0f, 1.0f), [] { return 0.0f; });
    EXPECT_EQ(values.size(), 5u);
}

TEST_F(StepFixture, MoveObjectBringsDepthToZero) {
    obj.SetLocalPosition({10.0f, 20.0f, 5.0f});
    clock.SetDeltaTime(0.25f);
    RoutineHandle handle = scheduler.Start(Transitions::MoveObject(obj, 110.0f, -80.0f, 1.0f));
    obj.SetLocalPosition({10.0f, 20.0f, 5.0f});  // the start was captured at the first advance
    clock.Step();
    scheduler.Advance();  // t = 0.5
    // Halfway from (10, 20, 5) to (110, -80, 0): depth is eased along with x and y rather than set
    // to zero at once.
    EXPECT_EQ(obj.localPosition(), (Vec3{60.0f, -30.0f, 2.5f}));
    while (handle.IsRunning()) {
        clock.Step();
        scheduler.Advance();
    }
    EXPECT_EQ(obj.localPosition(), (Vec3{110.0f, -80.0f, 0.0f}));
}

TEST_F(StepFixture, MoveByVectorIgnoresWhereTheObjectWas) {
    obj.SetLocalPosition({999.0f, 999.0f, 9.0f});
    clock.SetDeltaTime(0.5f);
    scheduler.Start(Transitions::MoveObjectByVector(obj, {0, 0, 0}, {100, 50, 2}, 1.0f));
    EXPECT_EQ(obj.localPosition(), (Vec3{50.0f, 25.0f, 1.0f}));
}


// Reduced motion: each step takes exactly as many advances as it would
// otherwise, and the object's transform changes only as the table says.
struct ReducedCase {
    // Also becomes the name of the generated test, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Makes a new routine on each call, because the test runs the step twice and a routine is used
    // up by its run.
    std::function<Routine(SceneObject&)> step;
    Vec3 endScale;
    float endAngle;
    Vec3 endPosition;
    bool fadesGroup;  // the group alpha dips and comes back to 1
};

// Runs the same step with and without reduced motion from the same starting place, so that the
// normal run supplies the expected length.
class ReducedMotionStep : public StepFixture, public ::testing::WithParamInterface<ReducedCase> {};

TEST_P(ReducedMotionStep, KeepsItsLengthAndOnlyFadesOrSettles) {
    const ReducedCase& c = GetParam();
    clock.SetDeltaTime(0.125f);
    const auto place = [&] {
        obj.SetLocalScale({1.0f, 1.0f, 1.0f});
        obj.SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
        obj.SetLocalPosition({10.0f, 20.0f, 0.0f});
        obj.SetGroupAlpha(1.0f);
    };
    // Needed before both runs: the first one leaves the object at the step's end, and the second
    // must not start from there.
    place();
    const std::size_t normalAdvances = Run(c.step(obj), [] { return 0.0f; }).size();

    place();
    scheduler.SetReducedMotion(true);
    std::vector<float> alphas;
    std::vector<Vec3> scales;
    const std::size_t reducedAdvances = Run(c.step(obj), [&] {
                                            alphas.push_back(obj.groupAlpha());
                                            scales.push_back(obj.localScale());
                                            return 0.0f;
                                        }).size();
    EXPECT_EQ(reducedAdvances, normalAdvances);
    EXPECT_EQ(obj.localScale(), c.endScale);
    EXPECT_FLOAT_EQ(obj.localEulerAngles().z, c.endAngle);
    EXPECT_EQ(obj.localPosition(), c.endPosition);
    EXPECT_EQ(obj.groupAlpha(), 1.0f);
    // A step that must not fade has to hold the alpha at 1 in all samples, while a fading one must
    // come down to a half or lower at some sample.
    const float lowest = *std::min_element(alphas.begin(), alphas.end());
    if (c.fadesGroup)
        EXPECT_LE(lowest, 0.5f);
    else
        EXPECT_EQ(lowest, 1.0f);
    // The scale never passes through anything between the start and the end.
    for (const Vec3& scale : scales) EXPECT_TRUE(scale == (Vec3{1.0f, 1.0f, 1.0f}) || scale == c.endScale);
}

const Vec3 kFull{1.0f, 1.0f, 1.0f};
// Scale steps write 0 for z, so this value shows that the end scale was applied, while a z of 1
// shows that the scale was left alone.
const Vec3 kFullFlat{1.0f, 1.0f, 0.0f};
const Vec3 kHere{10.0f, 20.0f, 0.0f};

// A plain scale step ending at full size takes its end scale, while one ending elsewhere (1 to
// 0.8) leaves the object as it was. The shake runs from 5, the angle set beforehand, and ends
// there as well.
INSTANTIATE_TEST_SUITE_P(
    Steps, ReducedMotionStep,
    ::testing::Values(
        ReducedCase{"PressKeepsScale", [](SceneObject& o) { return Transitions::ScaleLerp(o, 1.0f, 0.8f, 5.0f); }, kFull,
                    5.0f, kHere, false},
        ReducedCase{"ReleaseSettlesAtFullSize",
                    [](SceneObject& o) { return Transitions::ScaleLerp(o, 0.9f, 1.0f, 8.0f); }, kFullFlat, 5.0f, kHere,
                    false},
        ReducedCase{"PulseKeepsScale",
                    [](SceneObject& o) { return Transitions::RepeatScaleLerp(o, 1.1f, 0.9f, 2.0f, 2); }, kFull, 5.0f,
                    kHere, false},
        ReducedCase{"GrowInFadesAtFullSize",
                    [](SceneObject& o) { return Transitions::GrowIn(o, 0.4f, 1.0f, 4.0f); }, kFullFlat, 5.0f, kHere,
                    true},
        ReducedCase{"ShrinkAwayFadesThenScales",
                    [](SceneObject& o) { return Transitions::ShrinkAway(o, 1.0f, 0.0f, 5.0f); },
                    Vec3{0.0f, 0.0f, 0.0f}, 5.0f, kHere, true},
        ReducedCase{"ShakeDoesNotTurn",
                    [](SceneObject& o) { return Transitions::ShakeLerp(o, 5.0f, 12.0f, 10.0f); }, kFull, 5.0f, kHere,
                    false},
        ReducedCase{"RotateTakesTheEndAngleAtOnce",
                    [](SceneObject& o) { return Transitions::RotateLerp(o, 0.0f, -3.0f, 4.0f); }, kFull, -3.0f, kHere,
                    false},
        ReducedCase{"MoveFadesAcross",
                    [](SceneObject& o) { return Transitions::MoveObjectByVector(o, {1400, 20, 0}, {-1.4f, 20, 0}, 4.0f); },
                    kFull, 5.0f, Vec3{-1.4f, 20.0f, 0.0f}, true},
        ReducedCase{"MoveFromHereFadesAcross",
                    [](SceneObject& o) { return Transitions::MoveObject(o, 300.0f, -40.0f, 2.0f); }, kFull, 5.0f,
                    Vec3{300.0f, -40.0f, 0.0f}, true}),
    [](const ::testing::TestParamInfo<ReducedCase>& param) { return std::string(param.param.name); });

TEST_F(StepFixture, ReducedSlideInStartsUnseenAtItsStartPosition) {
    // The question box comes in from off the screen: with reduced motion it
    // waits there, faded, and appears at its place over the second half.
    clock.SetDeltaTime(0.125f);
    // The object stands at 0 beforehand, so finding it at 1400 proves that the first advance put
    // it at the start given to the step.
    obj.SetLocalPosition({0.0f, 0.0f, 0.0f});
    scheduler.SetReducedMotion(true);
    scheduler.Start(Transitions::MoveObjectByVector(obj, {1400, 0, 0}, {-1.4f, 0, 0}, 2.0f));
    EXPECT_EQ(obj.localPosition(), (Vec3{1400.0f, 0.0f, 0.0f}));
    EXPECT_LT(obj.groupAlpha(), 1.0f);
}

TEST_F(StepFixture, ReducedMotionIsReadAtTheFirstAdvance) {
    clock.SetDeltaTime(0.125f);
    obj.SetLocalScale({1.0f, 1.0f, 1.0f});
    RoutineHandle handle = scheduler.Start(Transitions::ScaleLerp(obj, 1.0f, 0.5f, 2.0f));
    scheduler.SetReducedMotion(true);  // the running step goes on as it began
    while (handle.IsRunning()) {
        clock.Step();
        scheduler.Advance();
    }
    EXPECT_EQ(Scale(), 0.5f);
}

}  // namespace
}  // namespace residue
