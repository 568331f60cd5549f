// The grid layout: active children in child order, row by row from the top,
// the block of cells centred in the grid's rectangle.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestUtil.h"

namespace residue {
namespace {

using scene_test::Box;
using scene_test::ExpectNear;

// Two columns of 200 x 100 cells, 20 apart across and 10 down, in a 600 x 400
// grid: the block of two full rows is 420 x 210, so cell centres are at
// x = -110 or 110 and y = 55 or -55 (and -165 for a third row).
class SceneGrid : public ::testing::Test {
protected:
    void SetUp() override {
        grid = &Box(scene, "grid", nullptr, {}, {600, 400});
        GridLayout& layout = grid->AddGrid();
        layout.cellSize = {200, 100};
        layout.spacing = {20, 10};
        layout.columns = 2;
        for (const char* name : {"a", "b", "c", "d", "e"}) Box(scene, name, grid, {999, 999}, {1, 1});
        grid->grid()->Apply();
    }
    Vec2 At(const char* name) { return scene.Find(name)->localPosition().xy(); }

    Scene scene;
    SceneObject* grid = nullptr;
};

TEST_F(SceneGrid, PlacesChildrenRowByRowInChildOrder) {
    ExpectNear(At("a"), {-110, 110});
    ExpectNear(At("b"), {110, 110});
    ExpectNear(At("c"), {-110, 0});
    ExpectNear(At("d"), {110, 0});
    ExpectNear(At("e"), {-110, -110});
    EXPECT_EQ(scene.Find("a")->rectSize(), (Vec2{200, 100}));
}

TEST_F(SceneGrid, SkipsInactiveChildrenAndReappliesWhenOneIsShownOrHidden) {
    scene.Find("b")->SetActive(false);
    scene.Find("e")->SetActive(false);
    // a, c, d fill two rows: block 420 x 210.
    ExpectNear(At("a"), {-110, 55});
    ExpectNear(At("c"), {110, 55});
    ExpectNear(At("d"), {-110, -55});
    ExpectNear(At("b"), {110, 110});  // left where it was
    scene.Find("b")->SetActive(true);
    ExpectNear(At("b"), {110, 55});
    ExpectNear(At("c"), {-110, -55});
    ExpectNear(At("d"), {110, -55});
}

TEST_F(SceneGrid, ReappliesWhenChildrenAreReorderedAddedOrRemoved) {
    scene.Find("e")->SetAsFirstSibling();
    ExpectNear(At("e"), {-110, 110});
    ExpectNear(At("a"), {110, 110});

    SceneObject& outside = Box(scene, "outside", nullptr, {500, 500});
    outside.SetParent(grid, false);
    ExpectNear(At("outside"), {110, -110});

    scene.Find("a")->SetParent(nullptr, false);
    ExpectNear(At("e"), {-110, 110});
    ExpectNear(At("b"), {110, 110});

    SceneObject& made = scene.CreateObject("made", grid);
    ExpectNear(made.localPosition().xy(), {110, -110});
}

TEST_F(SceneGrid, FewerChildrenThanColumnsAreCentredAsOneRow) {
    for (const char* name : {"b", "c", "d", "e"}) scene.Find(name)->SetActive(false);
    ExpectNear(At("a"), {0, 0});
}

TEST_F(SceneGrid, FollowsTheGridsOwnPivotAndSize) {
    // Moving the pivot to the lower left moves the local origin, not the cells on screen.
    const Vec2 before = scene.Find("d")->position().xy();
    grid->SetPivot({0, 0});
    grid->SetAnchoredPosition({-300, -200});
    ExpectNear(scene.Find("d")->position().xy(), before);

    // Wider to the right: the block stays centred, 200 further right.
    grid->SetSizeDelta({1000, 400});
    ExpectNear(scene.Find("d")->position().xy(), before + Vec2{200, 0});
    // Stretched along the canvas bottom by its anchors: 1440 x 400 from the lower left corner.
    grid->SetSizeDelta({0, 400});
    grid->SetAnchoredPosition({0, 0});
    grid->SetAnchors({0, 0}, {1, 0});
    ExpectNear(scene.Find("a")->position().xy(), {-110, -1280 + 200 + 110});
}

}  // namespace
}  // namespace residue
