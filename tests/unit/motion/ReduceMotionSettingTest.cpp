// The reduce-motion setting: its default from the device, its switch on the
// settings screen, and the still background.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../core/ControllerFixture.h"
#include "core/ScreenNumbers.h"
#include "motion/ReduceMotionSetting.h"

namespace residue::testing {
namespace {

// Reduced() reads the flag held by the scheduler, while Setting() gives the setting's own answer.
// The default cases check both, so a start that updates one and leaves the other behind fails.
class ReduceMotionFixture : public ControllerFixture {
protected:
    void Start() { StartApp(); }
    bool Reduced() { return controller->scheduler().reducedMotion(); }
    const ReduceMotionSetting& Setting() const { return features->reduceMotion; }
};

struct DefaultCase {
    bool devicePrefers;
    // An empty optional leaves the key out of the store altogether, which is a different case from
    // a stored 0: with the device preferring reduced motion, the first gives true and the second
    // false.
    std::optional<int> stored;
    bool reduced;
};

class ReduceMotionDefault : public ReduceMotionFixture, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(ReduceMotionDefault, FollowsTheDeviceUntilTheLearnerChooses) {
    const DefaultCase c = GetParam();
    // The device preference and the stored value are put in place before Start(), because the
    // default under test is the one the app takes while starting.
    host.device.prefersReducedMotion = c.devicePrefers;
    if (c.stored) host.store.SetInt("reduceMotion", *c.stored);
    // Counted after the test's own SetInt, so the comparison at the end sees writes made by the
    // start alone.
    const int setsBefore = host.store.setCount();
    Start();
    EXPECT_EQ(Reduced(), c.reduced);
    EXPECT_EQ(Setting().reduced(), c.reduced);
    EXPECT_EQ(host.store.setCount(), setsBefore) << "nothing is stored at start";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReduceMotionDefault,
                         ::testing::Values(DefaultCase{false, std::nullopt, false},
                                           DefaultCase{true, std::nullopt, true},
                                           DefaultCase{true, 0, false},  // the learner turned it off
                                           DefaultCase{false, 1, true},
                                           DefaultCase{true, 7, true},    // not a choice: the device decides
                                           DefaultCase{false, -1, false}));

TEST_F(ReduceMotionFixture, TheSwitchTurnsItOnAndOffAndStoresIt) {
    Start();
    Settle();
    controller->ShowMenu(kSettingsScreen, false);
    Settle();
    // The reference is kept across both taps, so the knob must remain the same object while the
    // switch changes.
    SceneObject& knob = Object(ReduceMotionSetting::kKnobName);
    const Color offTrack = Object(ReduceMotionSetting::kTrackName).image()->color();
    EXPECT_EQ(knob.localPosition().x, ReduceMotionSetting::kKnobOffX);

    ASSERT_TRUE(Tap(ReduceMotionSetting::kButtonName));
    EXPECT_TRUE(Reduced());
    // The fallback of -1 is neither 0 nor 1, so a key that was never written cannot pass for a
    // stored choice.
    EXPECT_EQ(host.store.GetInt("reduceMotion", -1), 1);
    EXPECT_EQ(knob.localPosition().x, ReduceMotionSetting::kKnobOnX);
    EXPECT_NE(Object(ReduceMotionSetting::kTrackName).image()->color(), offTrack);
    Settle();
    // Turned on, the press itself moved nothing.
    EXPECT_EQ(Object(ReduceMotionSetting::kButtonName).localScale().x, 1.0f);

    ASSERT_TRUE(Tap(ReduceMotionSetting::kButtonName));
    EXPECT_FALSE(Reduced());
    EXPECT_EQ(host.store.GetInt("reduceMotion", -1), 0);
    EXPECT_EQ(knob.localPosition().x, ReduceMotionSetting::kKnobOffX);
    EXPECT_EQ(Object(ReduceMotionSetting::kTrackName).image()->color(), offTrack);
}

TEST_F(ReduceMotionFixture, TheBackgroundStandsStillAndDriftsAgainWhenMotionReturns) {
    host.store.SetInt("reduceMotion", 1);
    Start();
    Settle();
    // Heights are taken once the screen has settled, then compared exactly: three seconds may not
    // move a picture at all.
    std::vector<float> before;
    for (SceneObject* picture : controller->backgroundImages) before.push_back(picture->localPosition().y);
    Seconds(3.0f);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(controller->backgroundImages[i]->localPosition().y, before[i]) << "picture " << i;
    // This goes straight to the scheduler, past the switch and the store, so the drift must follow
    // the scheduler's flag by itself. Drifting lowers y, hence the less-than check after one
    // second.
    controller->scheduler().SetReducedMotion(false);
    Seconds(1.0f);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(controller->backgroundImages[i]->localPosition().y, before[i]) << "picture " << i;
}

}  // namespace
}  // namespace residue::testing
