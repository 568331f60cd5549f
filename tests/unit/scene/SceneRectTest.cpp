// The layout rectangle: anchors, pivot, anchored position, size delta and
// offsets, and how they place an object on the canvas.

#include <gtest/gtest.h>

#include "SceneTestUtil.h"

namespace residue {
namespace {

using scene_test::Box;
using scene_test::ExpectNear;

struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Vec2 rectSize;       // width and height
    Vec2 localPosition;  // of the pivot, relative to the canvas centre
};

class SceneRectUnderCanvas : public ::testing::TestWithParam<RectCase> {};

TEST_P(SceneRectUnderCanvas, SizeAndPlace) {
    const RectCase& c = GetParam();
    Scene scene;
    SceneObject& o = scene.CreateObject("o", nullptr);
    o.SetAnchors(c.anchorMin, c.anchorMax);
    o.SetPivot(c.pivot);
    o.SetAnchoredPosition(c.pos);
    o.SetSizeDelta(c.size);
    ExpectNear(o.rectSize(), c.rectSize);
    ExpectNear(o.localPosition().xy(), c.localPosition);
    ExpectNear(o.position().xy(), c.localPosition);
    // The lower-left corner in local coordinates sits pivot * size below and left of the pivot.
    const Vec2 corner{-c.pivot.x * c.rectSize.x, -c.pivot.y * c.rectSize.y};
    ExpectNear(o.LocalToWorld().Apply(corner), c.localPosition + corner);
}

// The canvas is 1440 x 2560 with its origin at the centre.
const RectCase kRects[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
    {"pivot at lower left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
    {"anchored to the lower right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 80}, {200, 80}, {710, -1270}},
    {"anchored to the top edge", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {300, 60}, {300, 60}, {0, 1250}},
    {"stretched over the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {1400, 2500}, {0, 0}},
    {"stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-100, 200}, {1340, 200}, {0, -1180}},
    {"stretched, pivot off centre", {0, 0}, {1, 0.5f}, {0, 1}, {5, -5}, {0, 0}, {1440, 1280}, {-715, -5}},
};

INSTANTIATE_TEST_SUITE_P(Rects, SceneRectUnderCanvas, ::testing::ValuesIn(kRects), scene_test::CaseName());

TEST(SceneRectTransform, OffsetsMoveTheEdgesAndKeepTheAnchors) {
    Scene scene;
    SceneObject& o = scene.CreateObject("o", nullptr);
    o.SetAnchors({0, 0}, {1, 0.5f});
    o.SetPivot({0.25f, 0.75f});
    o.SetOffsetMin({20, 30});
    o.SetOffsetMax({-40, -50});
    ExpectNear(o.offsetMin(), {20, 30});
    ExpectNear(o.offsetMax(), {-40, -50});
    ExpectNear(o.rectSize(), {1440 - 60, 1280 - 80});
    // Edges: left at -720 + 20, bottom at -1280 + 30.
    const Vec2 size = o.rectSize();
    ExpectNear(o.LocalToWorld().Apply({-0.25f * size.x, -0.75f * size.y}), {-700, -1250});
    ExpectNear(o.LocalToWorld().Apply({0.75f * size.x, 0.25f * size.y}), {680, -50});
    // Moving one edge leaves the other where it was.
    o.SetOffsetMin({0, 0});
    ExpectNear(o.offsetMax(), {-40, -50});
    ExpectNear(o.rectSize(), {1400, 1230});
}

TEST(SceneRectTransform, ChildIsPlacedInTheParentsRectangleFromItsPivot) {
    Scene scene;
    // Parent pivot at its lower left, so its rectangle spans (0..400, 0..200) on the canvas.
    SceneObject& parent = scene.CreateObject("parent", nullptr);
    parent.SetPivot({0, 0});
    parent.SetSizeDelta({400, 200});
    SceneObject& corner = scene.CreateObject("corner", &parent);
    corner.SetAnchors({1, 1}, {1, 1});
    ExpectNear(corner.localPosition().xy(), {400, 200});
    ExpectNear(corner.position().xy(), {400, 200});
    SceneObject& fill = scene.CreateObject("fill", &parent);
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({-20, -20});
    ExpectNear(fill.rectSize(), {380, 180});
    ExpectNear(fill.position().xy(), {200, 100});
}

TEST(SceneRectTransform, LocalToWorldAppliesEachLevelsMoveTurnAndScale) {
    Scene scene;
    SceneObject& parent = Box(scene, "parent", nullptr, {100, 50});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    SceneObject& child = Box(scene, "child", &parent, {10, 0});
    child.SetLocalScale({3, 3, 1});
    // Parent turned a quarter to the left and doubled: its x axis points up, two units a unit.
    ExpectNear(child.position().xy(), {100, 70});
    ExpectNear(child.LocalToWorld().Apply({1, 0}), {100, 76});
    ExpectNear(child.LocalToWorld().Apply({0, 1}), {94, 70});
    EXPECT_FLOAT_EQ(child.WorldRotation(), 90.0f);

    child.SetLocalEulerAngles({0, 0, -90});
    ExpectNear(child.LocalToWorld().Apply({1, 0}), {106, 70});
}

TEST(SceneRectTransform, LocalAndWorldPositionsRoundTrip) {
    Scene scene;
    SceneObject& parent = Box(scene, "parent", nullptr, {-200, 300});
    parent.SetLocalEulerAngles({0, 0, 30});
    parent.SetLocalScale({0.5f, 0.5f, 1});
    SceneObject& child = Box(scene, "child", &parent);
    child.SetAnchors({0, 1}, {0, 1});
    child.SetPivot({0, 1});

    child.SetLocalPosition({12, -34, 5});
    ExpectNear(child.localPosition().xy(), {12, -34});
    EXPECT_EQ(child.localPosition().z, 5.0f);
    // Anchored to the parent's top-left corner: (-50, 50) from its pivot.
    ExpectNear(child.anchoredPosition(), {62, -84});

    child.SetPosition({250, -125, 5});
    ExpectNear(child.position().xy(), {250, -125});
    ExpectNear(parent.LocalToWorld().Apply(child.localPosition().xy()), {250, -125});
}

TEST(SceneRectTransform, SizeFromTheSpritesNaturalSize) {
    Scene scene;
    const SpriteId card = scene.AddSprite({"card", {400, 250}, "svg:icons/card.svg"});
    SceneObject& o = scene.CreateObject("o", nullptr);
    Image& image = o.AddImage();
    image.SetSprite(card);
    image.SetNativeSize();
    EXPECT_EQ(o.rectSize(), (Vec2{400, 250}));
}

}  // namespace
}  // namespace residue
