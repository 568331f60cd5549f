// ParentWidthScaler: an element scaled uniformly to its parent's width at
// start and again in the frame after the parent's width changes; in the app
// its per-frame step runs with the other components'.

#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "core/ParentWidthScaler.h"

namespace residue::testing {
namespace {

struct Pair {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent", nullptr);
    SceneObject& element = scene.CreateObject("element", &parent);
    Pair(float parentWidth, float elementWidth) {
        parent.SetSizeDelta({parentWidth, 400.0f});
        element.SetSizeDelta({elementWidth, 120.0f});
    }
};

TEST(ParentWidthScaler, ScalesToTheParentAtStartAndAgainWhenTheParentChanges) {
    Pair pair(1000.0f, 500.0f);
    ParentWidthScaler scaler(pair.element, {"ParentWidthScaler", {}});
    ASSERT_TRUE(scaler.faults().empty());
    scaler.Start();
    EXPECT_EQ(pair.element.localScale(), (Vec3{2.0f, 2.0f, 0.0f}));
    EXPECT_EQ(scaler.parentWidth, 1000.0f);
    // The element keeps its own layout size; only its scale follows.
    EXPECT_EQ(pair.element.rectSize().x, 500.0f);

    pair.parent.SetSizeDelta({750.0f, 400.0f});
    EXPECT_EQ(pair.element.localScale(), (Vec3{2.0f, 2.0f, 0.0f}));  // until the next frame
    scaler.Update();
    EXPECT_EQ(pair.element.localScale(), (Vec3{1.5f, 1.5f, 0.0f}));
    EXPECT_EQ(scaler.parentWidth, 750.0f);
}

TEST(ParentWidthScaler, LeavesAScaleSetElsewhereWhileTheParentKeepsItsWidth) {
    Pair pair(1000.0f, 500.0f);
    ParentWidthScaler scaler(pair.element, {"ParentWidthScaler", {}});
    scaler.Start();
    pair.element.SetLocalScale({0.5f, 0.5f, 1.0f});  // another step's animation
    scaler.Update();
    EXPECT_EQ(pair.element.localScale(), (Vec3{0.5f, 0.5f, 1.0f}));
}

TEST(ParentWidthScaler, AnElementWithoutWidthKeepsItsScale) {
    Pair pair(1000.0f, 0.0f);
    ParentWidthScaler scaler(pair.element, {"ParentWidthScaler", {}});
    scaler.Start();
    EXPECT_EQ(pair.element.localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    // Once it has a width, the next change of its parent scales it.
    pair.element.SetSizeDelta({250.0f, 120.0f});
    pair.parent.SetSizeDelta({500.0f, 400.0f});
    scaler.Update();
    EXPECT_EQ(pair.element.localScale(), (Vec3{2.0f, 2.0f, 0.0f}));
}

TEST(ParentWidthScaler, APlacementThatCannotWorkIsAFaultOfTheScene) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root", nullptr);
    EXPECT_EQ(ParentWidthScaler(root, {"ParentWidthScaler", {}}).faults(),
              (std::vector<std::string>{"ParentWidthScaler on root: the object has no parent to take its width from"}));
    SceneObject& child = scene.CreateObject("child", &root);
    EXPECT_EQ(ParentWidthScaler(child, {"ParentWidthScaler", {{"width", "2"}}}).faults(),
              (std::vector<std::string>{"ParentWidthScaler on child: unknown setting width"}));
}

// In the app: the scene's tools panel is kept as wide as the title screen,
// frame by frame, as the controller runs the components' per-frame steps.
class ParentWidthScalerInTheApp : public ControllerFixture {};

TEST_F(ParentWidthScalerInTheApp, TheToolsPanelSpansTheTitleScreenFrameByFrame) {
    StartApp();
    ASSERT_EQ(controller->parentWidthScalers().size(), 1u);
    SceneObject& tools = *controller->m1_Tools;
    ASSERT_EQ(&controller->parentWidthScalers().front().owner(), &tools);
    const float toolsWidth = tools.rectSize().x;
    const float contentWidth = tools.parent()->rectSize().x;
    ASSERT_LT(toolsWidth, contentWidth);
    EXPECT_FLOAT_EQ(tools.localScale().x, contentWidth / toolsWidth);
    EXPECT_EQ(tools.localScale().x, tools.localScale().y);

    // The title screen's content narrowed by 240 units on the right.
    tools.parent()->SetOffsetMax({-240.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(tools.localScale().x, (contentWidth - 240.0f) / toolsWidth);
    EXPECT_EQ(tools.localScale().z, 0.0f);
}

}  // namespace
}  // namespace residue::testing
