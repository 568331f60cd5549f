// The background pictures' drift: still on weaker devices, accelerating to
// 50 units per second in two seconds, half speed during a quiz, wrapping.

#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace residue::testing {
namespace {

// Runs the started controller for a counted number of frames, 30 to the second, and reads the
// drift from the pictures' local y, which falls as they move down. Tests that depend on the device
// set its memory before StartApp. Speed is measured as the distance covered in one second, and the
// wrap by placing a picture at or past the lower edge once full speed is reached.
class BackgroundDriftTest : public ControllerFixture {
protected:
    std::vector<float> Heights() const {
        std::vector<float> heights;
        for (SceneObject* picture : controller->backgroundImages) heights.push_back(picture->localPosition().y);
        return heights;
    }
    // The picture that starts nearest the middle, far from the wrap.
    SceneObject& Middle() const {
        // Chosen by the positions at the time of the call, so a test keeps the reference; a second
        // call after some drift could pick another picture.
        SceneObject* best = controller->backgroundImages.front();
        for (SceneObject* picture : controller->backgroundImages)
            if (std::abs(picture->localPosition().y) < std::abs(best->localPosition().y)) best = picture;
        return *best;
    }
};

TEST_F(BackgroundDriftTest, StandsStillWith1024Megabytes) {
    host.device.memoryMB = 1024;
    StartApp();
    EXPECT_FALSE(controller->isHardwareGood);
    const std::vector<float> before = Heights();
    Seconds(4.0f);
    // Exact equality is intended, since not even a tiny movement is allowed.
    EXPECT_EQ(Heights(), before);
}

TEST_F(BackgroundDriftTest, DriftsWithOneMegabyteMoreThan1024) {
    host.device.memoryMB = 1025;
    StartApp();
    EXPECT_TRUE(controller->isHardwareGood);
    const std::vector<float> before = Heights();
    Seconds(1.0f);
    const std::vector<float> after = Heights();
    // A picture that wrapped in this second would have risen and failed here, so the comparison
    // relies on none being that near the edge.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_LT(after[i], before[i]) << "picture " << i;
}

TEST_F(BackgroundDriftTest, AcceleratesToFiftyUnitsPerSecondInTwoSecondsWith2048Megabytes) {
    host.device.memoryMB = 2048;
    StartApp();
    EXPECT_TRUE(controller->isHardwareGood);
    SceneObject& picture = Middle();
    const float start = picture.localPosition().y;
    const std::vector<float> allBefore = Heights();
    Seconds(1.0f);
    const std::vector<float> allAfter = Heights();
    for (std::size_t i = 0; i < allBefore.size(); ++i) EXPECT_LT(allAfter[i], allBefore[i]) << "picture " << i;
    const float afterOne = picture.localPosition().y;
    // Accelerating by 25 units/s²: about 12.5 units in the first second.
    EXPECT_NEAR(start - afterOne, 12.5f, 1.5f);
    // Brings the total to 2.5 seconds, past the acceleration, so the next second runs at constant
    // speed and allows a tight tolerance.
    Seconds(1.5f);
    const float afterTwoAndAHalf = picture.localPosition().y;
    Seconds(1.0f);
    EXPECT_NEAR(afterTwoAndAHalf - picture.localPosition().y, 50.0f, 0.01f);
}

TEST_F(BackgroundDriftTest, DriftsAtHalfSpeedDuringAQuiz) {
    StartApp();
    // Full speed must be reached first, or the distance below would mix acceleration with the
    // halving.
    Seconds(3.0f);
    controller->ShowMenu(0, false);
    SceneObject& picture = Middle();
    const float before = picture.localPosition().y;
    Seconds(1.0f);
    EXPECT_NEAR(before - picture.localPosition().y, 25.0f, 0.01f);
}

TEST_F(BackgroundDriftTest, WrapsFromBelowTheScreenToAboveIt) {
    StartApp();
    Seconds(3.0f);
    SceneObject& picture = Middle();
    const Vec3 place = picture.localPosition();
    picture.SetLocalPosition({place.x, -1351.0f, place.z});
    Frames(1);
    // The wrap sets y to 1350 and drops the one unit of overshoot, then the same frame still moves
    // the picture by 50/30, to about 1348.33.
    EXPECT_NEAR(picture.localPosition().y, 1350.0f - 50.0f / 30.0f, 0.01f);
    EXPECT_EQ(picture.localPosition().x, place.x);
}

TEST_F(BackgroundDriftTest, APictureExactlyAtTheLowerEdgeDoesNotWrapYet) {
    StartApp();
    Seconds(3.0f);
    SceneObject& picture = Middle();
    const Vec3 place = picture.localPosition();
    picture.SetLocalPosition({place.x, -1350.0f, place.z});
    Frames(1);
    // The edge itself is still inside, so the picture moves on to about -1351.67, and only the
    // next frame wraps it.
    EXPECT_NEAR(picture.localPosition().y, -1350.0f - 50.0f / 30.0f, 0.01f);
    Frames(1);
    EXPECT_NEAR(picture.localPosition().y, 1350.0f - 50.0f / 30.0f, 0.01f);
}

}  // namespace
}  // namespace residue::testing
