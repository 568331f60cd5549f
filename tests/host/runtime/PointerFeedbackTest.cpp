/*
 * Checks that PointerFeedback::Update shows a hover look, a pressed look or neither, and returns
 * whether the hand cursor is wanted. The fixture adds both looks to a small scene before a
 * PointerFeedback is built on it. Update gets the pointer's place along with the PointerInput that
 * knows of a held press, so a test with a press calls Down or Move on the input first and Update
 * after it.
 */
#include "host/runtime/PointerFeedback.h"

#include <gtest/gtest.h>

#include "SmallScene.h"
#include "TestHost.h"
#include "platform/SceneGeometry.h"

namespace residue::testing {
namespace {

class PointerFeedbackTest : public ::testing::Test {
protected:
    PointerFeedbackTest() {
        SceneObject& looks = s.scene.CreateObject("Looks", nullptr);
        hover = &s.scene.CreateObject(PointerFeedback::kHoverName, &looks);
        // The looks lie over the button, so as raycast targets they would take the hit test away
        // from it.
        hover->AddImage().raycastTarget = false;
        press = &s.scene.CreateObject(PointerFeedback::kPressName, &looks);
        press->AddImage().raycastTarget = false;
        // The sprite and the tilt of 8 degrees give the hover look a shape and a rotation to
        // match.
        round = s.scene.AddSprite({"round", {100, 100}, "circle"});
        s.play->image()->SetSprite(round);
        s.play->SetLocalEulerAngles({0, 0, 8});
    }

    SmallScene s;
    SceneObject* hover = nullptr;
    SceneObject* press = nullptr;
    SpriteId round = kNoSprite;
    RecordingLog log;
    // Built from s.scene, so it must stay declared after s.
    PointerInput input{s.scene, 24.0f};
};

TEST_F(PointerFeedbackTest, HoverLiesOverTheButtonInItsOwnShapeAndAsksForTheHand) {
    PointerFeedback feedback(s.scene, log);
    EXPECT_TRUE(feedback.Update(Vec2{10, 420}, input));
    ASSERT_TRUE(hover->activeSelf());
    EXPECT_FALSE(press->activeSelf());
    EXPECT_EQ(hover->image()->sprite(), round);
    EXPECT_NEAR(WorldCentre(*hover).x, WorldCentre(*s.play).x, 0.01f);
    EXPECT_NEAR(WorldCentre(*hover).y, WorldCentre(*s.play).y, 0.01f);
    EXPECT_NEAR(WorldSize(*hover).x, 400.0f, 0.01f);
    EXPECT_NEAR(hover->WorldRotation(), 8.0f, 0.01f);
    // The look takes no pointer itself: the button is still what a click reaches.
    EXPECT_EQ(s.scene.HitTest({10, 420}).button, s.play);
}

TEST_F(PointerFeedbackTest, NothingOverEmptySpaceAButtonThatTakesNoPressOrOutsideTheWindow) {
    PointerFeedback feedback(s.scene, log);
    EXPECT_FALSE(feedback.Update(Vec2{600, 1000}, input));
    EXPECT_FALSE(feedback.Update(Vec2{0, 0}, input));  // the locked button
    EXPECT_FALSE(feedback.Update(std::nullopt, input));
    EXPECT_FALSE(hover->activeSelf());
    EXPECT_FALSE(press->activeSelf());
}

TEST_F(PointerFeedbackTest, AHeldButtonLooksPressedUntilThePressIsDraggedOffIt) {
    PointerFeedback feedback(s.scene, log);
    input.Down({10, 420});
    EXPECT_TRUE(feedback.Update(Vec2{10, 420}, input));
    EXPECT_TRUE(press->activeSelf());
    EXPECT_FALSE(hover->activeSelf());
    input.Move({400, 420});
    // The press is still held but the pointer is now beside the button, so neither look fits.
    EXPECT_FALSE(feedback.Update(Vec2{400, 420}, input));
    EXPECT_FALSE(press->activeSelf());
    EXPECT_FALSE(hover->activeSelf());  // no hover either while the press is held elsewhere
    input.Up({400, 420});
    EXPECT_EQ(s.playClicks, 0);
}

TEST_F(PointerFeedbackTest, OffForTheDemonstration) {
    PointerFeedback feedback(s.scene, log);
    feedback.SetEnabled(false);
    // The same place over Play gives true in the hover test; switched off, Update asks for no hand
    // either.
    EXPECT_FALSE(feedback.Update(Vec2{10, 420}, input));
    EXPECT_FALSE(hover->activeSelf());
}

TEST_F(PointerFeedbackTest, ASceneWithoutTheLooksSaysSoOnceAndStillAsksForTheHand) {
    SmallScene bare;
    PointerInput bareInput{bare.scene, 24.0f};
    PointerFeedback feedback(bare.scene, log);
    // Update has not run yet, so this one record comes from the constructor.
    EXPECT_EQ(log.records.size(), 1u);
    EXPECT_TRUE(log.Contains("no hover or pressed look"));
    EXPECT_TRUE(feedback.Update(Vec2{10, 420}, bareInput));
}

}  // namespace
}  // namespace residue::testing
