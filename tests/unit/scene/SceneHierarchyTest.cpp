// The object tree: re-parenting that keeps an object's place on screen,
// sibling order, active flags and the lists of components under an object.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestUtil.h"

namespace residue {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using scene_test::Box;
using scene_test::ExpectNear;
using scene_test::ExpectSameTransform;
using scene_test::Names;
using scene_test::OwnerNames;

// An anchored position, a turn in degrees about the z axis and a scale across and up.
struct Placement {
    Vec2 pos;
    float rotation;
    Vec2 scale;
};

// Sets the position in the plane, the turn and the scale, with z scale fixed at 1. A depth has to
// be set separately, as the re-parenting test does.
void Place(SceneObject& o, const Placement& p) {
    o.SetAnchoredPosition(p.pos);
    o.SetLocalEulerAngles({0, 0, p.rotation});
    o.SetLocalScale({p.scale.x, p.scale.y, 1});
}

// The placements of the old parent, the new parent and the object under the old parent.
struct ReparentCase {
    const char* what;
    Placement from, to, object;
};

class SceneKeepsItsPlaceOnScreen : public ::testing::TestWithParam<ReparentCase> {};

// Moves the object to a parent of another size, turn and scale, and then to no parent at all. The
// whole transform must stay the same both times, so its local values have to be worked out anew
// for each parent.
TEST_P(SceneKeepsItsPlaceOnScreen, WhenMovedToAnotherParent) {
    const ReparentCase& c = GetParam();
    Scene scene;
    SceneObject& from = Box(scene, "from", nullptr);
    SceneObject& to = Box(scene, "to", nullptr, {}, {300, 200});
    SceneObject& object = Box(scene, "object", &from, {}, {80, 40});
    // Anchored to a corner, so its anchored position depends on the parent's size.
    object.SetAnchors({0, 1}, {0, 1});
    // An off-centre pivot makes the result depend on the object's own size as well as on the
    // anchors.
    object.SetPivot({0.25f, 0.75f});
    Place(from, c.from);
    Place(to, c.to);
    Place(object, c.object);
    // Only the depth changes; x and y are passed back as they are. It lets the test see whether z
    // survives the moves.
    object.SetLocalPosition({object.localPosition().x, object.localPosition().y, 7});
    // Both moves are compared with this one starting transform, so an error in the first cannot
    // hide in the second.
    const Affine before = object.LocalToWorld();

    object.SetParent(&to, true);
    EXPECT_EQ(object.parent(), &to);
    ExpectSameTransform(object.LocalToWorld(), before);
    EXPECT_EQ(object.position().z, 7.0f);

    object.SetParent(nullptr, true);
    EXPECT_EQ(object.parent(), nullptr);
    ExpectSameTransform(object.LocalToWorld(), before);
}

// The unevenly scaled target comes without any turn, because a turned object under uneven scale
// can need a shear that position, angle and scale cannot express. There the object's local scale
// must become 0.5 across to cancel the parent's 2. The mirrored cases check that a negative scale
// is not lost or taken for a turn.
const ReparentCase kReparents[] = {
    {"plain moves", {{100, 50}, 0, {1, 1}}, {{-300, 200}, 0, {1, 1}}, {{40, -20}, 0, {1, 1}}},
    {"turned parents", {{100, 50}, 30, {1, 1}}, {{-300, 200}, -45, {1, 1}}, {{40, -20}, 10, {1, 1}}},
    {"scaled parents", {{100, 50}, 0, {2, 2}}, {{-300, 200}, 0, {0.5f, 0.5f}}, {{40, -20}, 0, {1.5f, 1.5f}}},
    {"turned and scaled", {{100, 50}, 30, {2, 2}}, {{-300, 200}, -45, {0.5f, 0.5f}}, {{40, -20}, 10, {1.5f, 1.5f}}},
    {"unevenly scaled target", {{0, 0}, 0, {1, 1}}, {{10, 0}, 0, {2, 1}}, {{40, -20}, 0, {1, 1}}},
    {"mirrored object", {{100, 50}, 30, {1, 1}}, {{-300, 200}, -45, {1, 1}}, {{40, -20}, 10, {-1, 1}}},
    {"mirrored parent", {{100, 50}, 0, {-1, 1}}, {{-300, 200}, 20, {1, 1}}, {{40, -20}, 10, {1, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Reparent, SceneKeepsItsPlaceOnScreen, ::testing::ValuesIn(kReparents), scene_test::CaseName());

// A transform alone cannot tell 370 degrees from 10, since both look the same. The new angle
// therefore has to be chosen close to the sum of the old ones, 200 + 170.
TEST(SceneSetParent, KeepsTheRotationAngleNearItsOldValue) {
    Scene scene;
    SceneObject& from = Box(scene, "from", nullptr);
    from.SetLocalEulerAngles({0, 0, 200});
    SceneObject& object = Box(scene, "object", &from);
    object.SetLocalEulerAngles({0, 0, 170});
    object.SetParent(nullptr, true);
    // 370 degrees on screen, not folded into another turn.
    EXPECT_NEAR(object.localEulerAngles().z, 370.0f, 1e-3f);
}

// The object keeps its local values and so jumps on screen. Its position (5, 6) is doubled by the
// new parent's scale to (10, 12) and moved by (-100, 0), which gives (-90, 12).
TEST(SceneSetParent, WithoutWorldPositionStaysKeepsTheLocalValues) {
    Scene scene;
    SceneObject& from = Box(scene, "from", nullptr, {100, 0});
    SceneObject& to = Box(scene, "to", nullptr, {-100, 0});
    to.SetLocalScale({2, 2, 1});
    SceneObject& object = Box(scene, "object", &from, {5, 6});
    object.SetLocalEulerAngles({0, 0, 15});
    object.SetParent(&to, false);
    EXPECT_EQ(object.anchoredPosition(), (Vec2{5, 6}));
    EXPECT_EQ(object.localEulerAngles().z, 15.0f);
    EXPECT_EQ(object.localScale(), (Vec3{1, 1, 1}));
    ExpectNear(object.position().xy(), {-90, 12});
}

// The parent b already has a child, so the test can see that a newcomer is placed after it. The
// same holds for the list of roots, where a1 lands behind a and b.
TEST(SceneSetParent, BecomesTheLastChildAndLeavesTheOldParent) {
    Scene scene;
    SceneObject& a = Box(scene, "a", nullptr);
    SceneObject& b = Box(scene, "b", nullptr);
    Box(scene, "b1", &b);
    SceneObject& a1 = Box(scene, "a1", &a);
    a1.SetParent(&b);
    EXPECT_THAT(Names(a.children()), IsEmpty());
    EXPECT_THAT(Names(b.children()), ElementsAre("b1", "a1"));
    EXPECT_TRUE(a1.IsDescendantOf(b));
    a1.SetParent(nullptr);
    EXPECT_THAT(Names(scene.roots()), ElementsAre("a", "b", "a1"));
}

// Either move would make the parent chain circular, and a walk up to the root would never end. The
// call is ignored: parents and roots stay as they were.
TEST(SceneSetParent, RefusesToMoveAnObjectUnderItself) {
    Scene scene;
    SceneObject& a = Box(scene, "a", nullptr);
    SceneObject& a1 = Box(scene, "a1", &a);
    a.SetParent(&a1);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(a1.parent(), &a);
    EXPECT_THAT(Names(scene.roots()), ElementsAre("a"));
}

// ----------------------------------------------------------- sibling order

enum class Move { First, Last, Index };

// The index field is read only for Move::Index; the other rows fill it with 0.
struct SiblingCase {
    const char* what;
    int object;  // index in a, b, c, d
    Move move;
    int index;
    std::vector<std::string> order;
};

class SceneSiblingOrder : public ::testing::TestWithParam<SiblingCase> {};

// Runs each case under a parent and again among the scene's roots, because the two lists are
// reached differently but must order alike.
TEST_P(SceneSiblingOrder, Reorders) {
    const SiblingCase& c = GetParam();
    for (bool underParent : {true, false}) {
        Scene scene;
        SceneObject* parent = underParent ? &Box(scene, "parent", nullptr) : nullptr;
        std::vector<SceneObject*> objects;
        for (const char* name : {"a", "b", "c", "d"}) objects.push_back(&Box(scene, name, parent));
        SceneObject& o = *objects[static_cast<std::size_t>(c.object)];
        if (c.move == Move::First) o.SetAsFirstSibling();
        else if (c.move == Move::Last) o.SetAsLastSibling();
        else o.SetSiblingIndex(c.index);
        EXPECT_EQ(Names(parent ? parent->children() : scene.roots()), c.order) << c.what;
        // The index each object reports must agree with its place in the list, also for the
        // objects that were only pushed aside.
        for (int i = 0; i < 4; ++i) {
            const std::string& name = c.order[static_cast<std::size_t>(i)];
            EXPECT_EQ(scene.Find(name)->GetSiblingIndex(), i) << c.what << " " << name;
        }
    }
}

// The index is the object's final place, counted after it has been taken out: a moved to 2 gives
// b, c, a, d. Indexes outside the list are brought to the nearest end, so 99 means last and -5
// means first.
const SiblingCase kSiblingMoves[] = {
    {"to the front", 1, Move::First, 0, {"b", "a", "c", "d"}},
    {"to the back", 1, Move::Last, 0, {"a", "c", "d", "b"}},
    {"last stays last", 3, Move::Last, 0, {"a", "b", "c", "d"}},
    {"to an index before", 2, Move::Index, 0, {"c", "a", "b", "d"}},
    {"to an index after", 0, Move::Index, 2, {"b", "c", "a", "d"}},
    {"past the end", 0, Move::Index, 99, {"b", "c", "d", "a"}},
    {"before the start", 3, Move::Index, -5, {"d", "a", "b", "c"}},
};

INSTANTIATE_TEST_SUITE_P(Moves, SceneSiblingOrder, ::testing::ValuesIn(kSiblingMoves), scene_test::CaseName());

// ----------------------------------------------------------- active flags

TEST(SceneActiveFlags, ActiveInHierarchyNeedsEveryAncestorActive) {
    Scene scene;
    SceneObject& a = Box(scene, "a", nullptr);
    SceneObject& b = Box(scene, "b", &a);
    SceneObject& c = Box(scene, "c", &b);
    EXPECT_TRUE(c.activeInHierarchy());
    // Switching off the middle object hides it and its child but not its parent. The child's own
    // flag stays true, so it reappears when the parent is shown again.
    b.SetActive(false);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    b.SetActive(true);
    a.SetActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
}

// A tree of pictures and labels:
//   root(img) -> a(img, text) -> a1(img, disabled)
//             -> b(inactive, img) -> b1(img, text)
//             -> c(text)
class SceneComponentLists : public ::testing::Test {
protected:
    // Siblings are created in the order the lists are expected in. The tree has a disabled picture
    // on an active object and an active object under an inactive one, two cases that are easily
    // mixed up.
    void SetUp() override {
        root = &scene.CreateObject("root", nullptr);
        root->AddImage();
        SceneObject& a = scene.CreateObject("a", root);
        a.AddImage();
        a.AddText();
        SceneObject& a1 = scene.CreateObject("a1", &a);
        // Disables the picture, not the object, and the lists below still contain it.
        a1.AddImage().SetEnabled(false);
        b = &scene.CreateObject("b", root);
        b->AddImage();
        b->SetActive(false);
        b1 = &scene.CreateObject("b1", b);
        b1->AddImage();
        b1->AddText();
        scene.CreateObject("c", root).AddText();
    }
    Scene scene;
    SceneObject* root = nullptr;
    SceneObject* b = nullptr;
    SceneObject* b1 = nullptr;
};

// A parent comes before its children and a whole branch before the next sibling. The flag decides
// whether inactive objects count, and the object the search starts from is no exception: b1 is
// active itself but is left out while its parent b is inactive.
TEST_F(SceneComponentLists, ImagesInHierarchyOrder) {
    EXPECT_THAT(OwnerNames(root->ImagesInChildren(false)), ElementsAre("root", "a", "a1"));
    EXPECT_THAT(OwnerNames(root->ImagesInChildren(true)), ElementsAre("root", "a", "a1", "b", "b1"));
    EXPECT_THAT(OwnerNames(b->ImagesInChildren(false)), IsEmpty());
    EXPECT_THAT(OwnerNames(b1->ImagesInChildren(false)), IsEmpty());
    EXPECT_THAT(OwnerNames(b1->ImagesInChildren(true)), ElementsAre("b1"));
}

// Objects without a label are passed over but their children are still searched, so b1 is found
// between a and c although b has no text.
TEST_F(SceneComponentLists, TextsInHierarchyOrder) {
    EXPECT_THAT(OwnerNames(root->TextsInChildren(false)), ElementsAre("a", "c"));
    EXPECT_THAT(OwnerNames(root->TextsInChildren(true)), ElementsAre("a", "b1", "c"));
    b->SetActive(true);
    EXPECT_THAT(OwnerNames(root->TextsInChildren(false)), ElementsAre("a", "b1", "c"));
}

// Moving b to the front takes b1 along, while root itself still comes first.
TEST_F(SceneComponentLists, OrderFollowsSiblingOrder) {
    b->SetActive(true);
    b->SetAsFirstSibling();
    EXPECT_THAT(OwnerNames(root->ImagesInChildren(false)), ElementsAre("root", "b", "b1", "a", "a1"));
}

// The only button is on b1, which is hidden as long as b is inactive. The search then returns
// null, so callers have to allow for that.
TEST_F(SceneComponentLists, ButtonInChildrenSkipsInactiveObjects) {
    b1->AddButton();
    EXPECT_EQ(root->ButtonInChildren(), nullptr);
    b->SetActive(true);
    EXPECT_EQ(root->ButtonInChildren(), b1->button());
}

}  // namespace
}  // namespace residue
