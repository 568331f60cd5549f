// The scene's revision: every change that alters what is drawn raises it, so
// a host can skip drawing a frame in which nothing changed.

#include <functional>

#include <gtest/gtest.h>

#include "SceneTestUtil.h"

namespace residue {
namespace {

using scene_test::Box;

// Pairs a case name with one edit, run against the same small scene by two tests. The first wants
// the scene's revision to rise. The second wants the rise to show on the edited object's subtree
// or scene-wide, while an untouched sibling keeps its number. The tests below the table use scenes
// of their own for what the table can't show: setting an equal value raises nothing, ancestors
// rise only in their subtree number, and a label's layout number ignores colour.
struct Change {
    const char* what;
    std::function<void(Scene&, SceneObject&)> apply;
};

// An object "o" with every component, a sibling "s" and a child "c".
class SceneRevision : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        // The pointer is kept while "s" and "c" are created, so objects must stay at their address
        // as the scene grows. Creating "o" before "s" also matters: it is not yet the last
        // sibling, which makes the "sibling order" case a real move.
        o = &Box(scene, "o", nullptr);
        o->AddImage();
        o->AddText();
        o->AddButton();
        o->AddCanvas();
        o->AddOutline({0, 0, 0, 1}, 4);
        Box(scene, "s", nullptr);
        Box(scene, "c", o);
    }
    Scene scene;
    SceneObject* o = nullptr;
};

TEST_P(SceneRevision, RisesOnChange) {
    // Read after SetUp has built the scene, so the rises from building don't count towards the
    // case.
    const std::uint64_t before = scene.revision();
    GetParam().apply(scene, *o);
    EXPECT_GT(scene.revision(), before) << GetParam().what;
}

// Each value has to differ from what SetUp left, or the case would set an equal value and nothing
// would rise. The box is 100 x 100 about its centre, for example, so its lower-left offset is
// (-50, -50) and the "offset" case uses -70. The descriptions also become test names, so they must
// stay distinct once spaces are dropped.
const Change kChanges[] = {
    {"anchored position", [](Scene&, SceneObject& o) { o.SetAnchoredPosition({1, 0}); }},
    {"size", [](Scene&, SceneObject& o) { o.SetSizeDelta({1, 1}); }},
    {"anchors", [](Scene&, SceneObject& o) { o.SetAnchors({0, 0}, {1, 1}); }},
    {"pivot", [](Scene&, SceneObject& o) { o.SetPivot({0, 0}); }},
    {"offset", [](Scene&, SceneObject& o) { o.SetOffsetMin({-70, -70}); }},
    {"local position", [](Scene&, SceneObject& o) { o.SetLocalPosition({3, 4, 0}); }},
    {"world position", [](Scene&, SceneObject& o) { o.SetPosition({3, 4, 0}); }},
    {"scale", [](Scene&, SceneObject& o) { o.SetLocalScale({2, 2, 1}); }},
    {"rotation", [](Scene&, SceneObject& o) { o.SetLocalEulerAngles({0, 0, 5}); }},
    {"group alpha", [](Scene&, SceneObject& o) { o.SetGroupAlpha(0.5f); }},
    {"active", [](Scene&, SceneObject& o) { o.SetActive(false); }},
    {"child active", [](Scene& s, SceneObject&) { s.Find("c")->SetActive(false); }},
    {"sibling order", [](Scene&, SceneObject& o) { o.SetAsLastSibling(); }},
    {"parent", [](Scene& s, SceneObject& o) { o.SetParent(s.Find("s")); }},
    {"new object", [](Scene& s, SceneObject& o) { s.CreateObject("new", &o); }},
    {"picture", [](Scene& s, SceneObject& o) { o.image()->SetSprite(s.AddSprite({"x", {1, 1}, "svg:x.svg"})); }},
    {"picture colour", [](Scene&, SceneObject& o) { o.image()->SetColor({1, 0, 0, 1}); }},
    {"picture switched off", [](Scene&, SceneObject& o) { o.image()->SetEnabled(false); }},
    {"text", [](Scene&, SceneObject& o) { o.text()->SetText("new"); }},
    {"text colour", [](Scene&, SceneObject& o) { o.text()->SetColor({1, 0, 0, 1}); }},
    {"text size", [](Scene&, SceneObject& o) { o.text()->SetFontSize(10); }},
    {"text material", [](Scene&, SceneObject& o) { o.text()->SetMaterial("Regular"); }},
    {"text alignment", [](Scene&, SceneObject& o) { o.text()->SetAlignment(HAlign::Left, VAlign::Top); }},
    {"text switched off", [](Scene&, SceneObject& o) { o.text()->SetEnabled(false); }},
    {"button interactable", [](Scene&, SceneObject& o) { o.button()->SetInteractable(false); }},
    {"outline colour", [](Scene&, SceneObject& o) { o.outline(0)->SetColor({1, 1, 1, 1}); }},
    {"canvas", [](Scene&, SceneObject& o) { o.canvas()->SetEnabled(false); }},
    {"text language", [](Scene& s, SceneObject&) { s.SetTextLanguage("zh-CN"); }},
};

// A drawer skips every subtree whose revision did not rise, so a change must
// reach the changed object's subtree (or the whole scene) and leave an
// untouched sibling alone.
TEST_P(SceneRevision, ReachesTheChangedSubtreeOnly) {
    const SceneObject& sibling = *scene.Find("s");
    const std::uint64_t before = scene.revision();
    const std::uint64_t siblingBefore = sibling.subtreeRevision();
    GetParam().apply(scene, *o);
    // Object, subtree and scene-wide numbers are all compared with the scene's revision from
    // before the edit, which works because they are stamped from that one counter.
    const bool sceneWide = scene.sceneWideRevision() > before;
    EXPECT_TRUE(sceneWide || o->subtreeRevision() > before) << GetParam().what;
    // Asked after the edit. It is true only for the "parent" case, which moves "o" under "s";
    // there the sibling's subtree has gained an object and must rise. In the other cases, the
    // language change included, the sibling's number must stay exactly as it was.
    const bool movedUnderSibling = o->IsDescendantOf(sibling);
    if (!movedUnderSibling) EXPECT_EQ(sibling.subtreeRevision(), siblingBefore) << GetParam().what;
    else EXPECT_GT(sibling.subtreeRevision(), siblingBefore) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Changes, SceneRevision, ::testing::ValuesIn(kChanges), scene_test::CaseName());

TEST(SceneRevisionValues, SettingTheSameValueAgainChangesNothing) {
    Scene scene;
    SceneObject& o = Box(scene, "o", nullptr, {5, 5});
    o.AddImage().SetColor({1, 0, 0, 1});
    o.AddText().SetText("same");
    // Taken once the components hold their values, so the five setters below each repeat a value
    // already in place. Position comes from Box, while active and unit scale are the state of a
    // new object.
    const std::uint64_t before = scene.revision();
    o.SetAnchoredPosition({5, 5});
    o.SetActive(true);
    o.image()->SetColor({1, 0, 0, 1});
    o.text()->SetText("same");
    o.SetLocalScale({1, 1, 1});
    EXPECT_EQ(scene.revision(), before);
}

TEST(SceneRevisionValues, AChildChangeRisesThroughItsAncestorsButNotTheirOwnRevision) {
    Scene scene;
    SceneObject& root = Box(scene, "root", nullptr);
    SceneObject& middle = Box(scene, "middle", &root);
    SceneObject& leaf = Box(scene, "leaf", &middle);
    const std::uint64_t rootOwn = root.revision();
    const std::uint64_t middleOwn = middle.revision();
    leaf.SetLocalScale({2, 2, 1});
    // Equality, not just a rise: the last change stamps the leaf and the subtree number of each
    // ancestor with the scene's newest value. The ancestors' own numbers stay, which tells a
    // change in them from a change beneath them.
    EXPECT_EQ(leaf.revision(), scene.revision());
    EXPECT_EQ(leaf.subtreeRevision(), scene.revision());
    EXPECT_EQ(middle.subtreeRevision(), scene.revision());
    EXPECT_EQ(root.subtreeRevision(), scene.revision());
    EXPECT_EQ(root.revision(), rootOwn);
    EXPECT_EQ(middle.revision(), middleOwn);
}

TEST(SceneRevisionValues, TextLayoutRevisionIgnoresColour) {
    Scene scene;
    TextLabel& label = scene.CreateObject("o", nullptr).AddText();
    const std::uint64_t before = label.layoutRevision();
    label.SetColor({1, 0, 0, 1});
    EXPECT_EQ(label.layoutRevision(), before);
    label.SetText("x");
    EXPECT_GT(label.layoutRevision(), before);
    const std::uint64_t afterText = label.layoutRevision();
    label.SetWordWrap(false);
    label.SetIconSet("score");
    // Two setters ran, and each must raise the number. If it stood at 5 after the text, a single
    // rise to 6 would fail and 7 passes.
    EXPECT_GT(label.layoutRevision(), afterText + 1);
}

}  // namespace
}  // namespace residue
