/*
 * Drives PointerInput with Down, Move, Up and Cancel on a small scene and checks what reaches the
 * buttons and the scroll area. A press can end as a click, as a drag or as neither: staying within
 * the threshold keeps it a tap, while going beyond it rules out the click and starts a drag if
 * there is a scroll area to take it. The outcome is read from the scene's click counters and from
 * dragEvents, where b, d and e mark begin, drag and end.
 */
#include "host/runtime/PointerInput.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SmallScene.h"

namespace residue::testing {
namespace {

class PointerInputTest : public ::testing::Test {
protected:
    SmallScene s;
    PointerInput input{s.scene, 24.0f};

    void TapAt(Vec2 p) {
        input.Down(p);
        input.Up(p);
    }
};

TEST_F(PointerInputTest, TapClicksTheButtonAndSelectsIt) {
    TapAt({10, 420});
    EXPECT_EQ(s.playClicks, 1);
    EXPECT_EQ(s.scene.currentSelected(), s.play);
}

TEST_F(PointerInputTest, CoveredButtonIsNotReached) {
    s.cover->SetActive(true);
    TapAt({0, 400});
    EXPECT_EQ(s.playClicks, 0);
}

TEST_F(PointerInputTest, ButtonThatIsNotInteractableIsNotClicked) {
    TapAt({0, 0});
    EXPECT_EQ(s.lockedClicks, 0);
}

TEST_F(PointerInputTest, SmallMovementIsStillATap) {
    input.Down({0, 400});
    input.Move({10, 410});
    // The release is about 16 units from the press: the root of 15 squared plus 5 squared.
    input.Up({15, 405});
    EXPECT_EQ(s.playClicks, 1);
}

TEST_F(PointerInputTest, PointerThatMovedFarAndCameBackIsNoClick) {
    input.Down({0, 400});
    input.Move({100, 400});
    // The release is 0 units from the press, yet the move to x 100 has already ruled out the
    // click, so the farthest point counts and not the last one.
    input.Up({0, 400});
    EXPECT_EQ(s.playClicks, 0);
    EXPECT_TRUE(s.dragEvents.empty());
}

TEST_F(PointerInputTest, ReleaseWhenThePressedButtonIsGoneIsNoClick) {
    // The press lands on the button; it disappears before the release (a screen changed).
    input.Down({0, 400});
    s.play->SetActive(false);
    input.Up({0, 400});
    EXPECT_EQ(s.playClicks, 0);
}

TEST_F(PointerInputTest, ReleaseOverADifferentButtonIsNoClick) {
    // Two buttons closer together than the threshold: the release must be over the pressed one.
    s.locked->button()->SetInteractable(true);
    s.locked->SetAnchoredPosition({0, 190});  // spans y 90..290; Play spans 300..500
    input.Down({0, 305});
    input.Up({0, 285});  // moved 20 units, within the threshold, onto Locked
    EXPECT_EQ(s.playClicks, 0);
    EXPECT_EQ(s.lockedClicks, 0);
}

TEST_F(PointerInputTest, DragOnScrollAreaDeliversBeginDragEndAndMovesContent) {
    const Vec2 before = s.pages->anchoredPosition();
    input.Down({0, -800});
    input.Move({-10, -800});  // within the threshold: nothing yet
    EXPECT_TRUE(s.dragEvents.empty());
    input.Move({-60, -790});
    input.Move({-150, -780});
    input.Up({-200, -780});
    ASSERT_GE(s.dragEvents.size(), 3u);
    EXPECT_EQ(s.dragEvents.front(), 'b');
    EXPECT_EQ(s.dragEvents.back(), 'e');
    // Whatever lies between the first and the last event must be a plain drag, however many there
    // are.
    for (std::size_t i = 1; i + 1 < s.dragEvents.size(); ++i) EXPECT_EQ(s.dragEvents[i], 'd');
    // The content follows the finger from where it went down, along x only.
    EXPECT_FLOAT_EQ(s.dragSum.x, -200.0f);
    // From the press at (0, -800) to the release at (-200, -780) is -200 and 20, so the 10 units
    // moved before the drag began are not lost.
    EXPECT_FLOAT_EQ(s.dragSum.y, 20.0f);
    EXPECT_FLOAT_EQ(s.pages->anchoredPosition().x, before.x - 200.0f);
    EXPECT_FLOAT_EQ(s.pages->anchoredPosition().y, before.y);
    EXPECT_FALSE(input.isDown());
}

TEST_F(PointerInputTest, TapThatMovedFarOnScrollContentIsADragNotAClick) {
    input.Down({0, -800});
    input.Move({-120, -800});
    input.Up({-120, -800});
    EXPECT_EQ(s.pageButtonClicks, 0);
    EXPECT_EQ(s.dragEvents.front(), 'b');
    EXPECT_EQ(s.dragEvents.back(), 'e');
}

TEST_F(PointerInputTest, TapOnScrollContentButtonClicksIt) {
    TapAt({0, -800});
    EXPECT_EQ(s.pageButtonClicks, 1);
    EXPECT_TRUE(s.dragEvents.empty());
}

TEST_F(PointerInputTest, CancelEndsADragWithoutClicking) {
    input.Down({0, -800});
    input.Move({-100, -800});
    input.Cancel();
    EXPECT_EQ(s.dragEvents.back(), 'e');
    EXPECT_FALSE(input.isDown());
    input.Up({-100, -800});  // a late release after the cancel does nothing
    EXPECT_EQ(s.dragEvents.back(), 'e');
    // Two ends would mean that the late Up had finished the same drag again.
    EXPECT_EQ(std::count(s.dragEvents.begin(), s.dragEvents.end(), 'e'), 1);
}

TEST_F(PointerInputTest, SecondPressWhileHeldIsIgnored) {
    input.Down({0, 400});
    input.Down({0, -800});
    // Had the second Down replaced the first, this release would be 1200 units from its press and
    // Play would get no click.
    input.Up({0, 400});
    EXPECT_EQ(s.playClicks, 1);
    EXPECT_EQ(s.pageButtonClicks, 0);
}

TEST_F(PointerInputTest, MovementWithoutScrollAreaOnlyCancelsTheTap) {
    input.Down({0, 400});
    input.Move({0, 300});
    input.Up({0, 300});
    EXPECT_EQ(s.playClicks, 0);
    EXPECT_TRUE(s.dragEvents.empty());
}

}  // namespace
}  // namespace residue::testing
