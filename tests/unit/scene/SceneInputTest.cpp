// Pointer input on the scene: what a tap at a point reaches, front to back,
// and what a click on a button does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestUtil.h"

namespace residue {
namespace {

using ::testing::ElementsAre;
using scene_test::Box;
using scene_test::Picture;

// An empty string stands for a miss, so each object a test expects to hit needs a non-empty name.
std::string HitName(const Scene& scene, Vec2 point) {
    const HitResult hit = scene.HitTest(point);
    return hit.hit ? hit.hit->name() : "";
}

// Roots are drawn in creation order. In scene units back covers x -200 to 200, front 0 to 200 and
// frontChild 125 to 175, so x = 30 lies on both roots but on neither child.
TEST(SceneHitTest, LaterSiblingsAndChildrenAreOnTop) {
    Scene scene;
    SceneObject& back = Picture(scene, "back", nullptr, {0, 0}, {400, 400});
    Picture(scene, "backChild", &back, {-100, 0}, {100, 100});
    SceneObject& front = Picture(scene, "front", nullptr, {100, 0}, {200, 200});
    Picture(scene, "frontChild", &front, {50, 0}, {50, 50});

    EXPECT_EQ(HitName(scene, {-100, 0}), "backChild");   // a child over its parent
    EXPECT_EQ(HitName(scene, {-180, 150}), "back");
    EXPECT_EQ(HitName(scene, {30, 0}), "front");         // a later root over an earlier one
    EXPECT_EQ(HitName(scene, {150, 0}), "frontChild");
    EXPECT_EQ(HitName(scene, {500, 0}), "");
    // Moving front to the first place puts it and its child behind back, so the same point now
    // answers with the other root.
    front.SetAsFirstSibling();
    EXPECT_EQ(HitName(scene, {30, 0}), "back");
}

// Half of 100 x 50 is 50 and 25, so the first two points are exact corners and must count as hits.
// The last two lie half a unit outside, one on each axis.
TEST(SceneHitTest, EdgesAreInside) {
    Scene scene;
    Picture(scene, "p", nullptr, {0, 0}, {100, 50});
    EXPECT_EQ(HitName(scene, {50, 25}), "p");
    EXPECT_EQ(HitName(scene, {-50, -25}), "p");
    EXPECT_EQ(HitName(scene, {50.5f, 0}), "");
    EXPECT_EQ(HitName(scene, {0, -25.5f}), "");
}

// The point has to be tested in each object's own space. Turned by 90 degrees, the 400 x 40 bar
// covers x -20 to 20 and y -200 to 200, so a test against its unturned rectangle would give both
// answers the wrong way round.
TEST(SceneHitTest, FollowsRotationAndScale) {
    Scene scene;
    SceneObject& bar = Picture(scene, "bar", nullptr, {0, 0}, {400, 40});
    bar.SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(HitName(scene, {0, 150}), "bar");
    EXPECT_EQ(HitName(scene, {150, 0}), "");

    SceneObject& holder = Box(scene, "holder", nullptr, {500, 0});
    // Scale reaches the children: the 100 x 100 picture becomes 200 x 200 about (500, 0), so its
    // right edge is at x = 600, between the two points tried.
    holder.SetLocalScale({2, 2, 1});
    Picture(scene, "small", &holder, {0, 0}, {100, 100});
    EXPECT_EQ(HitName(scene, {590, 90}), "small");
    EXPECT_EQ(HitName(scene, {610, 0}), "");

    // A turned parent carries its children round with it.
    holder.SetLocalEulerAngles({0, 0, 45});
    Picture(scene, "offset", &holder, {100, 0}, {20, 20});
    // The local offset of 100 is doubled to 200 and then turned by 45 degrees, which gives 200 x
    // 0.7071 = 141.42 on both axes, measured from the holder at x = 500.
    EXPECT_EQ(HitName(scene, {500 + 141.42f, 141.42f}), "offset");
}

// Everything made after "under" is drawn over it at the origin, and each is passed over for a
// different reason. The second half lifts some of those reasons one at a time, to show that they
// alone kept the object from being hit.
TEST(SceneHitTest, InactiveObjectsDisabledCanvasesAndNonTargetsAreNotHit) {
    Scene scene;
    Picture(scene, "under", nullptr, {0, 0}, {400, 400});
    SceneObject& hidden = Picture(scene, "hidden", nullptr);
    hidden.SetActive(false);
    SceneObject& layer = Box(scene, "layer", nullptr);
    layer.AddCanvas().SetEnabled(false);
    Picture(scene, "onLayer", &layer);
    SceneObject& decoration = Picture(scene, "decoration", nullptr);
    decoration.image()->raycastTarget = false;
    SceneObject& off = Picture(scene, "off", nullptr);
    off.image()->SetEnabled(false);
    SceneObject& label = Box(scene, "label", nullptr);
    label.AddText();  // labels do not take pointers unless asked to
    EXPECT_EQ(HitName(scene, {0, 0}), "under");

    label.text()->raycastTarget = true;
    EXPECT_EQ(HitName(scene, {0, 0}), "label");
    label.SetActive(false);
    layer.canvas()->SetEnabled(true);
    EXPECT_EQ(HitName(scene, {0, 0}), "onLayer");
    hidden.SetActive(true);
    // Being active is not enough here: hidden was made before layer, so without this move onLayer
    // would still be in front of it.
    hidden.SetAsLastSibling();
    EXPECT_EQ(HitName(scene, {0, 0}), "hidden");
}

// The picture hit and the button that gets the tap are separate results. The button is found by
// climbing from icon through inner, which has no button, to the first ancestor that has one.
TEST(SceneHitTest, TapGoesToTheNearestButtonAboveTheHitPicture) {
    Scene scene;
    SceneObject& button = Box(scene, "button", nullptr, {0, 0}, {300, 300});
    button.AddButton();
    SceneObject& inner = Box(scene, "inner", &button);
    Picture(scene, "icon", &inner);
    const HitResult hit = scene.HitTest({0, 0});
    ASSERT_NE(hit.hit, nullptr);
    EXPECT_EQ(hit.hit->name(), "icon");
    EXPECT_EQ(hit.button, &button);
    // The button has no picture of its own: outside its children nothing is hit.
    EXPECT_EQ(scene.HitTest({120, 120}).button, nullptr);
}

// The topmost picture decides, even when its button is switched off. The result is then a hit
// without a button, and the search does not go on to the working button below.
TEST(SceneHitTest, NonInteractableButtonSwallowsTheTap) {
    Scene scene;
    SceneObject& below = Picture(scene, "below", nullptr, {0, 0}, {400, 400});
    below.AddButton();
    SceneObject& top = Picture(scene, "top", nullptr);
    top.AddButton().SetInteractable(false);
    HitResult hit = scene.HitTest({0, 0});
    EXPECT_EQ(hit.hit, &top);
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_EQ(scene.HitTest({150, 0}).button, &below);
    top.button()->SetInteractable(true);
    EXPECT_EQ(scene.HitTest({0, 0}).button, &top);
}

// Button and scroll area are both looked for from the hit object upwards, independently of each
// other, so a page can take a click while its scroller takes a drag.
TEST(SceneHitTest, FindsTheScrollAreaAroundTheHitObject) {
    Scene scene;
    SceneObject& scroller = Picture(scene, "scroller", nullptr, {0, 0}, {600, 300});
    ScrollArea& area = scroller.AddScrollArea();
    SceneObject& content = Box(scene, "content", &scroller, {0, 0}, {1800, 300});
    area.content = &content;
    SceneObject& page = Picture(scene, "page", &content, {200, 0});
    page.AddButton();

    HitResult hit = scene.HitTest({200, 0});
    EXPECT_EQ(hit.hit, &page);
    EXPECT_EQ(hit.button, &page);
    EXPECT_EQ(hit.scrollArea, &scroller);
    hit = scene.HitTest({-200, 0});
    // Content has no picture, so beside the page the scroller's own picture is hit. The search for
    // a scroll area includes the hit object itself.
    EXPECT_EQ(hit.hit, &scroller);
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_EQ(hit.scrollArea, &scroller);
    EXPECT_EQ(scene.HitTest({0, 500}).scrollArea, nullptr);
}

TEST(SceneScrollAreaDrag, MovesTheContentAlongAllowedAxesAndTellsListeners) {
    Scene scene;
    SceneObject& scroller = Box(scene, "scroller", nullptr);
    ScrollArea& area = scroller.AddScrollArea();
    SceneObject& content = Box(scene, "content", &scroller);
    area.content = &content;
    std::vector<std::string> heard;
    area.onBeginDrag = [&](const DragEvent&) { heard.push_back("begin"); };
    area.onDrag = [&](const DragEvent& e) { heard.push_back("drag " + std::to_string(static_cast<int>(e.delta.x))); };
    area.onEndDrag = [&](const DragEvent&) { heard.push_back("end"); };
    area.velocity = {5, 5};
    area.BeginDrag({{0, 0}, {0, 0}});
    // Beginning a drag stops any movement left over from before.
    EXPECT_EQ(area.velocity, (Vec2{0, 0}));
    area.Drag({{30, 10}, {30, 10}});
    area.Drag({{20, 20}, {-10, 10}});
    area.EndDrag({{20, 20}, {0, 0}});
    // Only the deltas add up, and only on the allowed axis: x is 30 - 10 = 20, while the y deltas
    // of 10 and 10 are dropped because vertical is off by default.
    EXPECT_EQ(content.anchoredPosition(), (Vec2{20, 0}));
    EXPECT_THAT(heard, ElementsAre("begin", "drag 30", "drag -10", "end"));
    area.vertical = true;
    area.horizontal = false;
    area.Drag({{0, 0}, {7, 8}});
    EXPECT_EQ(content.anchoredPosition(), (Vec2{20, 8}));
}

// The first listener records the selection as it runs, which proves that the button was selected
// before any listener was called.
TEST(SceneClick, SelectsTheButtonThenRunsItsListenersInOrder) {
    Scene scene;
    SceneObject& button = Picture(scene, "button", nullptr);
    std::vector<std::string> calls;
    button.AddButton().AddListener([&] {
        calls.push_back("first sees " + (scene.currentSelected() ? scene.currentSelected()->name() : "nothing"));
    });
    button.button()->AddListener([&] { calls.push_back("second"); });
    scene.Click(button);
    EXPECT_EQ(scene.currentSelected(), &button);
    EXPECT_THAT(calls, ElementsAre("first sees button", "second"));
}

// Each click adds one more listener. The second click runs the one added by the first and adds
// another that has to wait, so the count is 1 and not 2.
TEST(SceneClick, ListenerAddedDuringAClickRunsFromTheNextClick) {
    Scene scene;
    SceneObject& button = Picture(scene, "button", nullptr);
    int later = 0;
    button.AddButton().AddListener([&] { button.button()->AddListener([&] { ++later; }); });
    scene.Click(button);
    EXPECT_EQ(later, 0);
    scene.Click(button);
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace residue

namespace residue {
namespace {

using scene_test::Picture;

// A small button takes taps from around it, up to the scene's minimum touch
// size, but never from what is drawn over or under the point itself.
struct TouchScene {
    Scene scene;
    SceneObject* small;
    SceneObject* neighbour;
    // Creation order matters: the backdrop comes first so that it lies behind both buttons. With a
    // minimum of 168, each button reaches 84 from its centre, so small covers x -84 to 84 and
    // neighbour 66 to 234, and the two overlap between 66 and 84.
    TouchScene() {
        scene.SetMinimumTouchSize({168, 168});
        Picture(scene, "backdrop", nullptr, {0, 0}, {1400, 1400});  // takes taps, is no button
        small = &Picture(scene, "small", nullptr, {0, 0}, {60, 60});
        small->AddButton();
        neighbour = &Picture(scene, "neighbour", nullptr, {150, 0}, {100, 100});
        neighbour->AddButton();
    }
    // An empty string means that no button takes the tap, even if a picture such as the backdrop
    // was hit.
    std::string Button(Vec2 point) const {
        const HitResult hit = scene.HitTest(point);
        return hit.button ? hit.button->name() : "";
    }
};

TEST(SceneTouchArea, ASmallButtonTakesTapsUpToTheMinimumAboutItsCentre) {
    TouchScene t;
    EXPECT_EQ(t.Button({0, 0}), "small");
    EXPECT_EQ(t.Button({0, 83}), "small");    // inside 168 x 168 about its centre
    // The corner counts too, so the area is a square and not a circle of radius 84.
    EXPECT_EQ(t.Button({-83, -83}), "small");
    EXPECT_EQ(t.Button({0, 86}), "");         // beyond it: the backdrop's
    EXPECT_EQ(t.Button({-86, 0}), "");
}

TEST(SceneTouchArea, ATapOnAnotherButtonIsThatButtonsAndTheNearestTakesTheGap) {
    TouchScene t;
    EXPECT_EQ(t.Button({100, 0}), "neighbour");  // its own rectangle, inside the small one's reach
    EXPECT_EQ(t.Button({45, 0}), "small");       // 15 from the small one, 55 from the neighbour
    // Both touch areas cover this point. It is 20 from the neighbour's left edge at x = 100, but
    // about 51 from small's corner at (30, 30).
    EXPECT_EQ(t.Button({80, 40}), "neighbour");  // nearer the neighbour's edge
}

TEST(SceneTouchArea, NothingDrawnOverThePointIsReachedThroughAndTheFeatureIsTheScenes) {
    TouchScene t;
    // A picture drawn later than the buttons covers them: no tap gets through it.
    Picture(t.scene, "cover", nullptr, {0, 0}, {60, 20}).SetLocalPosition({0, 70, 0});
    // The cover spans y 60 to 80, within small's reach of 84, so only the picture in front keeps
    // the tap from the button.
    EXPECT_EQ(t.Button({0, 70}), "");
    // The mirrored point has just the backdrop under it, which is drawn behind the button and so
    // does not block its touch area.
    EXPECT_EQ(t.Button({0, -70}), "small");
    // A button that takes no taps gives no touch area.
    t.small->button()->SetInteractable(false);
    EXPECT_EQ(t.Button({0, -70}), "");
    t.small->button()->SetInteractable(true);
    // Without a minimum the rectangle alone counts.
    t.scene.SetMinimumTouchSize({0, 0});
    EXPECT_EQ(t.Button({0, -70}), "");
    EXPECT_EQ(t.Button({0, 0}), "small");
}

TEST(SceneTouchArea, ADragNearASmallButtonStillGoesToTheScrollAreaUnderThePoint) {
    TouchScene t;
    SceneObject& area = Picture(t.scene, "area", nullptr, {0, -300}, {600, 200});
    area.AddScrollArea();
    SceneObject& arrow = Picture(t.scene, "arrow", nullptr, {330, -300}, {60, 60});
    arrow.AddButton();
    const HitResult hit = t.scene.HitTest({290, -300});
    // The point is 10 left of the arrow's edge at x = 300 but within its reach, which starts at
    // 330 - 84 = 246.
    EXPECT_EQ(hit.button, &arrow);
    // The arrow is no child of the area, so the scroll area must come from the picture under the
    // point, not from the button's ancestors.
    EXPECT_EQ(hit.scrollArea, &area);
}

}  // namespace
}  // namespace residue
