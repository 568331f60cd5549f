// The scene loader: a valid file becomes the right tree, and every kind of
// fault is reported with its place in the file.

#include "host/scene/SceneLoader.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestUtil.h"

namespace residue {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Feeds scene descriptions to LoadScene and LoadSceneFromString and checks both the object tree
// that results and the faults that are reported. The ValidScene cases share one JSON file, loaded
// anew for each case, and read objects back by name. The fault cases pass a table of short
// snippets, some wrapped in a small catalogue, through one parameterised test that expects a
// single error and an empty scene. Other cases build oversized input in code to reach the limits,
// and the last ones check the functions that list names a scene lacks. RESIDUE_TEST_FIXTURES must
// be defined at compile time as the root of the test files.
const std::filesystem::path kScenes = std::filesystem::path(RESIDUE_TEST_FIXTURES) / "scenes";

using scene_test::ExpectNear;
using scene_test::Names;

// GoogleTest builds a new fixture object for each TEST_F, so every case starts from its own scene
// and cannot see changes made by another.
class ValidScene : public ::testing::Test {
protected:
    void SetUp() override {
        result = LoadScene(kScenes / "valid.json", scene);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs its
        // lookups on a scene that failed to load; the summary is printed to say why.
        ASSERT_TRUE(result.ok) << result.Summary();
    }
    // Returns a reference so that cases can chain calls without a null check. ASSERT macros need a
    // function returning void, so a missing name is raised as an exception, which ends that case
    // with the name in the message.
    SceneObject& Get(std::string_view name) {
        SceneObject* o = scene.Find(name);
        if (!o) throw std::runtime_error("no object " + std::string(name));
        return *o;
    }
    Scene scene;
    SceneLoadResult result;
};

TEST_F(ValidScene, BuildsTheTreeInFileOrderWithTemplatesExpanded) {
    // ElementsAre compares length and order as well as the names, so an extra, lost or misplaced
    // object fails here.
    EXPECT_THAT(Names(scene.roots()), ElementsAre("menu3"));
    EXPECT_THAT(Names(Get("menu3").children()), ElementsAre("m3_Score", "m3_Panel", "m3_Scroller", "m3_Back"));
    // `use`, then `repeat` once per value, then a template that uses another.
    EXPECT_THAT(Names(Get("m3_Panel").children()), ElementsAre("m3_Ala", "m3_Arg", "m3_Asn", "m3_Asp", "m3_Box1"));
    EXPECT_THAT(Names(Get("m3_Asn").children()), ElementsAre("m3_Asn_Label"));
    EXPECT_TRUE(result.errors.empty());
    // A scene loaded from a path names that path in its summary, while one loaded from a string
    // has no path to name and gives the shorter sentence checked in the nested template test.
    EXPECT_EQ(result.Summary(), "The scene file " + (kScenes / "valid.json").string() + " was loaded.");
}

TEST_F(ValidScene, TemplateValuesAreFilledInAndOverridesReplaceKeys) {
    SceneObject& asp = Get("m3_Asp");
    EXPECT_EQ(asp.tag(), "tile");
    // ASSERT rather than EXPECT, because the next lines dereference the button and must not run
    // when it is null.
    ASSERT_NE(asp.button(), nullptr);
    EXPECT_EQ(asp.button()->handler, "ClickAminoAcid");
    EXPECT_EQ(asp.button()->argument, "Asp");
    EXPECT_EQ(Get("m3_Asp_Label").text()->text(), "Asp");
    // m3_Ala carries "first" while m3_Asp above keeps "tile", so a key replaced for one object
    // must not leak into others.
    EXPECT_EQ(Get("m3_Ala").tag(), "first");
    // "box" uses "tile" with a value of its own and overrides "active".
    SceneObject& box = Get("m3_Box1");
    EXPECT_FALSE(box.activeSelf());
    EXPECT_EQ(box.button()->argument, "Box1");
    EXPECT_EQ(box.tag(), "tile");
}

TEST_F(ValidScene, CataloguesAndColoursAreStored) {
    // The exact count catches sprites that are added or dropped by mistake; a sprite added to
    // valid.json has to be counted here too.
    ASSERT_EQ(scene.sprites().size(), 7u);
    EXPECT_EQ(scene.sprite(scene.FindSprite("pill"))->source, "roundrect:24");
    EXPECT_EQ(scene.sprite(scene.FindSprite("dot"))->source, "circle");
    const SpriteInfo* card = scene.sprite(scene.FindSprite("card"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->naturalSize, (Vec2{400, 200}));
    EXPECT_EQ(card->source, "svg:icons/card.svg");
    EXPECT_EQ(scene.sprite(scene.FindSprite("Ala"))->source, "png:structures/Ala.png");
    // An icon set is stored as sprite ids in list order. The expected ids are looked up by name,
    // so the test does not depend on how ids are numbered.
    const std::vector<SpriteId>* score = scene.FindIconSet("score");
    ASSERT_NE(score, nullptr);
    EXPECT_THAT(*score, ElementsAre(scene.FindSprite("right"), scene.FindSprite("wrong")));
    ASSERT_NE(scene.FindClip("click"), nullptr);
    EXPECT_EQ(*scene.FindClip("click"), "sounds/click.wav");

    // Each hex pair becomes a channel by division by 255: 0x2E is 46, giving about 0.18, 0x9E is
    // 158, giving about 0.62, and 0x6A is 106, giving about 0.42. Alpha is 1.
    const Color active{0x2E / 255.0f, 0x9E / 255.0f, 0x6A / 255.0f, 1.0f};
    EXPECT_EQ(scene.FindColor("activeColor"), active);
    // Two colour names may lead to the same value; the lookup hands back the colour itself,
    // whichever name was asked for.
    EXPECT_EQ(scene.FindColor("accent"), active);
    // An alpha of exactly 0.5 has no two-digit hex form, since 127/255 falls below it and 128/255
    // above. Compare the tile label's colour further down, which is 128/255.
    EXPECT_EQ(scene.FindColor("halfInk"), (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(Get("m3_Ala").image()->color(), active);
    EXPECT_EQ(Get("m3_Ala").image()->sprite(), scene.FindSprite("card"));
}

TEST_F(ValidScene, RectanglesFollowAnchorsPivotOffsetsAndTransform) {
    SceneObject& score = Get("m3_Score");
    EXPECT_EQ(score.anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(score.pivot(), (Vec2{0, 1}));
    EXPECT_EQ(score.anchoredPosition(), (Vec2{40, -60}));
    EXPECT_EQ(score.rectSize(), (Vec2{600, 100}));
    // Anchor and pivot are both the top left corner, which lies at (-720, 1280) in the 1440 x 2560
    // parent. Adding the anchored position (40, -60) gives (-680, 1220); z holds the depth.
    EXPECT_EQ(score.localPosition(), (Vec3{-680, 1220, 2}));
    EXPECT_EQ(score.localScale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(score.localEulerAngles().z, 30.0f);
    EXPECT_EQ(score.groupAlpha(), 0.75f);
    // The right end of the (half-size, turned) label's top edge.
    const float c = std::cos(30.0f * 3.14159265f / 180.0f), s = std::sin(30.0f * 3.14159265f / 180.0f);
    // The pivot is the origin of local coordinates, so (600, 0) is the top right corner. Scale is
    // applied first, giving (300, 0), then the 30 degree turn, giving about (259.8, 150), and then
    // the move, which ends near (-420.2, 1370).
    ExpectNear(score.LocalToWorld().Apply({600, 0}), {-680 + 300 * c, 1220 + 300 * s});

    SceneObject& panel = Get("m3_Panel");
    ExpectNear(panel.offsetMin(), {20, 30});
    ExpectNear(panel.offsetMax(), {-40, -50});
    // The offsets shrink the area spanned by the anchors: 1440 - 20 - 40 = 1380 wide, and 1280 -
    // 30 - 50 = 1200 high, the anchors covering half of the parent's height.
    ExpectNear(panel.rectSize(), {1380, 1200});
    // The left and right edges lie at -700 and 680, so the middle is -10. The bottom and top edges
    // lie at -1250 and -50, so the middle is -650.
    ExpectNear(panel.localPosition().xy(), {-10, -650});
    EXPECT_EQ(Get("menu3").rectSize(), (Vec2{1440, 2560}));
}

// Only active children take a cell. m3_Box1 is inactive and must not count: with it there would be
// three rows, 400 high in all, and the first row would be centred at y = 140 instead of 70.
TEST_F(ValidScene, GridPlacesTheActiveChildrenAfterLoading) {
    // Two columns of 200 x 120 cells with 10 x 20 spacing, centred in 1380 x 1200.
    ExpectNear(Get("m3_Ala").localPosition().xy(), {-105, 70});
    // Two columns take 200 + 10 + 200 = 410, so they start at x = -205 and the cell centres are
    // -105 and 105. Two rows take 120 + 20 + 120 = 260, so they start at y = 130 and the centres
    // are 70 and -70. Cells fill left to right, then downwards.
    ExpectNear(Get("m3_Arg").localPosition().xy(), {105, 70});
    ExpectNear(Get("m3_Asn").localPosition().xy(), {-105, -70});
    ExpectNear(Get("m3_Asp").localPosition().xy(), {105, -70});
    // The size of a placed child is the grid's cell size.
    EXPECT_EQ(Get("m3_Asp").rectSize(), (Vec2{200, 120}));
}

TEST_F(ValidScene, ComponentsTakeTheirSettings) {
    EXPECT_TRUE(Get("menu3").canvas()->enabled());

    const TextLabel& label = *Get("m3_Score").text();
    // The label keeps its markup as written; the loader does not replace the sprite tag with a
    // picture or strip it.
    EXPECT_EQ(label.text(), "<sprite=0>3");
    EXPECT_EQ(label.color(), (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(label.fontSize(), 60.0f);
    EXPECT_TRUE(label.autoSize());
    EXPECT_EQ(label.fontSizeMin(), 20.0f);
    EXPECT_EQ(label.fontSizeMax(), 60.0f);
    EXPECT_EQ(label.hAlign(), HAlign::Left);
    EXPECT_EQ(label.vAlign(), VAlign::Top);
    EXPECT_EQ(label.iconSet(), "score");
    EXPECT_FALSE(label.wordWrap());
    EXPECT_EQ(label.material(), "Bold");
    // Defaults of a label with only a text and colour.
    const TextLabel& tileLabel = *Get("m3_Ala_Label").text();
    // The alpha is compared with 128/255, the value of the hex pair 80, rather than with a rounded
    // 0.5.
    EXPECT_EQ(tileLabel.color(), (Color{1, 1, 1, 128 / 255.0f}));
    EXPECT_EQ(tileLabel.hAlign(), HAlign::Center);
    EXPECT_EQ(tileLabel.vAlign(), VAlign::Middle);
    // Labels let pointers pass by default, whereas images take them, as the nested template test
    // checks.
    EXPECT_FALSE(tileLabel.raycastTarget);

    SceneObject& score = Get("m3_Score");
    // The count is asserted first because the lines below dereference outlines 0 and 1.
    ASSERT_EQ(score.outlineCount(), 2);
    EXPECT_EQ(score.outline(0)->width(), 4.0f);
    // The outline holds the resolved colour, which equals what the scene returns for that name.
    EXPECT_EQ(score.outline(1)->color(), scene.FindColor("activeColor"));
    EXPECT_EQ(score.outline(1)->width(), 6.0f);

    SceneObject& scroller = Get("m3_Scroller");
    ASSERT_NE(scroller.scrollArea(), nullptr);
    // The file gives the content by name and the loader turns it into a pointer to the object in
    // this scene. The named object has to be a direct child; the fault table holds a case where a
    // grandchild is refused.
    EXPECT_EQ(scroller.scrollArea()->content, &Get("m3_Pages"));
    EXPECT_TRUE(scroller.scrollArea()->horizontal);
    EXPECT_FALSE(scroller.scrollArea()->vertical);
    // An image without a sprite holds kNoSprite and is still a usable component.
    EXPECT_EQ(scroller.image()->sprite(), kNoSprite);
    const AppComponentSpec* snap = scroller.appComponent("ScrollSnapRect");
    ASSERT_NE(snap, nullptr);
    // Fields of an application component are kept as text whatever their JSON type, so a number
    // reads back as "2" and a flag as "true". Code that uses them has to convert them itself.
    EXPECT_EQ(*snap->Field("startingPage"), "2");
    EXPECT_EQ(*snap->Field("fastSwipe"), "true");
    EXPECT_EQ(*snap->Field("title"), "pages");

    SceneObject& back = Get("m3_Back");
    // Get finds inactive objects too, so a lookup by name does not depend on whether the object is
    // shown.
    EXPECT_FALSE(back.activeSelf());
    EXPECT_TRUE(back.CompareTag("partialFade"));
    EXPECT_EQ(back.button()->handler, "ClickBackButton");
    EXPECT_FALSE(back.button()->interactable());
}

// The outer repeat sets r to 1 and 2; inside each row the inner repeat sets c to a and b and hands
// r on through "with". For r = 2 and c = a this gives the name "cell2a" and the text "a in 2". The
// values 1 and 2 are JSON numbers and are filled in as text.
TEST(SceneLoaderTemplates, TemplatesInsideTemplatesPassTheirValuesOn) {
    Scene scene;
    const SceneLoadResult result = LoadSceneFromString(R"({
      "templates": {
        "row": { "name": "row${r}", "scale": [2, 3],
                 "children": [ { "repeat": "cell", "for": "c", "values": ["a", "b"], "with": { "r": "${r}" },
                                 "tag": "cell" } ] },
        "cell": { "name": "cell${r}${c}", "text": { "text": "${c} in ${r}" }, "image": {} }
      },
      "objects": [ { "repeat": "row", "for": "r", "values": [1, 2] } ] })",
                                                       scene);
    ASSERT_TRUE(result.ok) << result.Summary();
    EXPECT_EQ(result.Summary(), "The scene was loaded.");
    EXPECT_THAT(Names(scene.roots()), ElementsAre("row1", "row2"));
    EXPECT_THAT(Names(scene.Find("row2")->children()), ElementsAre("cell2a", "cell2b"));
    // The tag stands beside the inner "repeat", not in the "cell" template, so it must be applied
    // to each object that the repeat makes.
    EXPECT_EQ(scene.Find("cell1b")->tag(), "cell");
    EXPECT_EQ(scene.Find("cell2a")->text()->text(), "a in 2");
    // Defaults: black text, a white picture without a sprite that takes pointers.
    EXPECT_EQ(scene.Find("cell2a")->text()->color(), (Color{0, 0, 0, 1}));
    const Image& image = *scene.Find("cell2a")->image();
    EXPECT_EQ(image.color(), (Color{1, 1, 1, 1}));
    // The template's image is an empty object: its mere presence creates the component, and all
    // settings take their defaults.
    EXPECT_EQ(image.sprite(), kNoSprite);
    EXPECT_TRUE(image.raycastTarget);
    EXPECT_TRUE(image.enabled());
    // A scale of two numbers sets x and y and leaves z at 1.
    EXPECT_EQ(scene.Find("row2")->localScale(), (Vec3{2, 3, 1}));
}

TEST(SceneLoader, TheMinimumTouchSizeIsTheScenesAndAnUnusableOneIsAFault) {
    Scene scene;
    SceneLoadResult result =
        LoadSceneFromString(R"({ "minimumTouchSize": [168, 150], "objects": [ { "name": "a" } ] })", scene);
    ASSERT_TRUE(result.ok) << result.Summary();
    EXPECT_EQ(scene.minimumTouchSize(), (Vec2{168, 150}));
    // Each load gets its own scene, so the size accepted above cannot hide what the next file
    // does.
    Scene other;
    result = LoadSceneFromString(R"({ "minimumTouchSize": [-1, 168], "objects": [ { "name": "a" } ] })", other);
    EXPECT_FALSE(result.ok);
    // The search covers just the key's name, so the rest of the message may be reworded without
    // breaking this test.
    EXPECT_NE(result.Summary().find("minimumTouchSize"), std::string::npos) << result.Summary();
    Scene none;
    ASSERT_TRUE(LoadSceneFromString(R"({ "objects": [ { "name": "a" } ] })", none).ok);
    // Without the key the minimum is zero in both directions.
    EXPECT_EQ(none.minimumTouchSize(), (Vec2{0, 0}));
}

// Names are compared after the placeholders are filled in, so the second "Ala" clashes with the
// first. Both places read the same in the message because a path is built from object names, not
// from list positions.
TEST(SceneLoaderTemplates, RepeatedNamesFromTemplatesAreDuplicates) {
    Scene scene;
    const SceneLoadResult result = LoadSceneFromString(R"({
      "templates": { "tile": { "name": "m3_${code}" } },
      "objects": [ { "repeat": "tile", "for": "code", "values": ["Ala", "Arg", "Ala"] } ] })",
                                                       scene);
    EXPECT_THAT(result.errors, ElementsAre("objects/m3_Ala: duplicate object name \"m3_Ala\" (also at objects/m3_Ala)"));
}

// ------------------------------------------------------------------ faults

// A whole file, or the "objects" list of a file with a small catalogue.
enum class Given { File, Objects };

// One row of the fault table. The members point to string literals, which live for the whole run,
// so rows can be copied freely.
struct BrokenScene {
    // Printed when the expected error does not match, to tell which row failed.
    const char* what;
    Given given;
    // Read according to the given field: a complete file for File, or a JSON list of objects for
    // Objects.
    const char* json;
    // The complete text of the one error expected, with its place in front; a partial match is not
    // enough.
    const char* error;
};

// A sprite, an icon set, a colour and a template that the cases may refer to.
std::string WithCatalogue(const std::string& objects, const std::string& more = "") {
    // The second argument is pasted between the templates and "objects", so it must consist of
    // whole members, each followed by a comma. The first must be a complete JSON list.
    return R"({ "colors": { "ink": "#000000" },
  "sprites": [ { "name": "card", "size": [400, 400], "source": "svg:icons/card.svg" } ],
  "iconSets": { "score": ["card"] },
  "templates": { "tile": { "name": "m3_${code}", "image": { "sprite": "card" } } },)" +
           more + R"( "objects": )" + objects + "}";
}

class BrokenSceneTest : public ::testing::TestWithParam<BrokenScene> {};

// One entry in ElementsAre means that a fault is reported once and sets off no further messages.
// Rows in the Objects form also carry a valid "card" sprite, so the check for empty sprites shows
// that a failed load hands over nothing, not even the sound parts of the file.
TEST_P(BrokenSceneTest, ReportsExactlyTheFaultAndLeavesTheSceneEmpty) {
    const BrokenScene& c = GetParam();
    const std::string json = c.given == Given::File ? std::string(c.json) : WithCatalogue(c.json);
    Scene scene;
    const SceneLoadResult result = LoadSceneFromString(json, scene);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.errors, ElementsAre(c.error)) << c.what;
    EXPECT_TRUE(scene.objects().empty());
    EXPECT_TRUE(scene.sprites().empty());
    // The summary wraps the error in a sentence of its own, hence a substring here and an exact
    // match above.
    EXPECT_THAT(result.Summary(), HasSubstr(c.error));
}

const BrokenScene kBrokenScenes[] = {
    {"syntax", Given::File, "{\n \"objects\": [\n  { \"name\": \"a\", }\n ]\n}",
     "line 3, column 18: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"not an object", Given::File, "[]", "the scene file must hold one object, found a list"},
    {"no objects", Given::File, R"({ "colors": {} })", "the scene has no \"objects\""},
    {"unknown section", Given::File, R"({ "objects": [], "colours": {} })", "unknown key \"colours\""},
    {"unknown object key", Given::Objects, R"([{ "name": "a", "colour": "#FFFFFF" }])", "objects/a: unknown key \"colour\""},
    {"unknown component key", Given::Objects, R"([{ "name": "a", "image": { "sprit": "card" } }])",
     "objects/a: image: unknown key \"sprit\""},
    {"key written twice", Given::Objects, R"([{ "name": "a", "pos": [0, 0], "pos": [1, 1] }])",
     "objects/a: key \"pos\" is written twice"},
    {"flag of wrong type", Given::Objects, R"([{ "name": "a", "active": "yes" }])",
     "objects/a: active: expected true or false, found a text"},
    {"pair of wrong shape", Given::Objects, R"([{ "name": "a", "pos": [1] }])",
     "objects/a: pos: expected [x, y] with two numbers, found a list"},
    {"number of wrong type", Given::Objects, R"([{ "name": "a", "text": { "size": "big" } }])",
     "objects/a: text.size: expected a number, found a text"},
    {"component not an object", Given::Objects, R"([{ "name": "a", "button": true }])",
     "objects/a: button: expected an object, found true/false"},
    {"name missing", Given::Objects, R"([{ "tag": "x" }])", "objects/[0]: name: missing"},
    {"unknown sprite deep in the tree", Given::Objects,
     R"([{ "name": "m3_Panel", "children": [ { "name": "m3_Ala", "image": { "sprite": "foo" } } ] }])",
     "objects/m3_Panel/children/m3_Ala: image.sprite: unknown sprite \"foo\""},
    {"unknown colour", Given::Objects, R"([{ "name": "a", "text": { "color": "@nope" } }])",
     "objects/a: text.color: unknown colour \"@nope\""},
    {"bad hex colour", Given::Objects, R"([{ "name": "a", "image": { "color": "#12345" } }])",
     "objects/a: image.color: colour \"#12345\" is not \"#RRGGBB\", \"#RRGGBBAA\" or \"@name\""},
    {"colour channel out of range", Given::Objects, R"([{ "name": "a", "image": { "color": [1, 1, 2, 1] } }])",
     "objects/a: image.color: colour channels must lie between 0 and 1"},
    {"unknown icon set", Given::Objects, R"([{ "name": "a", "text": { "iconSet": "nope" } }])",
     "objects/a: text.iconSet: unknown icon set \"nope\""},
    {"bad alignment", Given::Objects, R"([{ "name": "a", "text": { "align": "middle" } }])",
     "objects/a: text.align: \"middle\" is not \"left|center|right top|middle|bottom\""},
    {"grid without columns", Given::Objects, R"([{ "name": "g", "grid": { "columns": 0 } }])",
     "objects/g: grid.columns: must be at least 1"},
    {"component field of wrong type", Given::Objects, R"([{ "name": "a", "components": [ { "type": "T", "fields": { "x": [] } } ] }])",
     "objects/a: components[0].fields.x: expected a text, number or true/false, found a list"},
    {"duplicate names", Given::Objects, R"([{ "name": "a" }, { "name": "p", "children": [ { "name": "a" } ] }])",
     "objects/p/children/a: duplicate object name \"a\" (also at objects/a)"},
    {"scroll content is a grandchild", Given::Objects,
     R"([{ "name": "s", "scroll": { "content": "inner" },
           "children": [ { "name": "view", "children": [ { "name": "inner" } ] } ] }])",
     "objects/s: scroll.content: \"inner\" is not a child of this object"},
    {"unknown template", Given::Objects, R"([{ "use": "tyle", "with": { "code": "Ala" } }])",
     "objects/[0]: unknown template \"tyle\""},
    {"missing template value", Given::Objects, R"([{ "use": "tile", "with": { "cdoe": "Ala" } }])",
     "objects/[0]: template \"tile\": no value for ${code}"},
    {"missing value reported once for a repeat", Given::Objects, R"([{ "repeat": "tile", "for": "cdoe", "values": ["Ala", "Arg"] }])",
     "objects/[0]: template \"tile\": no value for ${code}"},
    {"placeholder outside a template", Given::Objects, R"([{ "name": "a", "text": { "text": "${code}" } }])",
     "objects/a: text.text: no value for ${code}"},
    {"repeat values not a list", Given::Objects, R"([{ "repeat": "tile", "for": "code", "values": "Ala" }])",
     "objects/[0]: values: expected a list of texts, found a text"},
    {"template used inside itself", Given::File,
     R"({ "templates": { "loop": { "name": "x${n}", "children": [ { "use": "loop", "with": { "n": "1" } } ] } },
          "objects": [ { "use": "loop", "with": { "n": "0" } } ] })",
     "objects/x0/children/[0]: template \"loop\" is used inside itself"},
    {"icon set with unknown sprite", Given::File,
     R"({ "sprites": [], "iconSets": { "score": ["right"] }, "objects": [] })",
     "iconSets/score: unknown sprite \"right\""},
    {"sprite source kind", Given::File, R"({ "sprites": [ { "name": "c", "size": [1, 1], "source": "jpg:c.jpg" } ], "objects": [] })",
     "sprites/c: source: \"jpg:c.jpg\" must start with \"svg:\" or \"png:\", or be \"roundrect:R\" or \"circle\""},
    {"rounded rectangle without a radius", Given::File,
     R"({ "sprites": [ { "name": "c", "size": [1, 1], "source": "roundrect:-3" } ], "objects": [] })",
     "sprites/c: source: \"roundrect:-3\" must start with \"svg:\" or \"png:\", or be \"roundrect:R\" or \"circle\""},
    {"sprite without size", Given::File, R"({ "sprites": [ { "name": "c", "source": "svg:c.svg" } ], "objects": [] })",
     "sprites/c: size: missing"},
    {"duplicate sprite", Given::File,
     R"({ "sprites": [ { "name": "c", "size": [1, 1], "source": "svg:c.svg" },
                       { "name": "c", "size": [1, 1], "source": "svg:d.svg" } ], "objects": [] })",
     "sprites/c: duplicate sprite name \"c\""},
    {"clip outside the assets", Given::File, R"({ "clips": { "click": "../../etc/passwd" }, "objects": [] })",
     "clips/click: the path \"../../etc/passwd\" leaves the asset folder"},
    {"clip not a path", Given::File, R"({ "clips": { "click": 3 }, "objects": [] })",
     "clips/click: expected the path of a sound, found a number"},
    {"colour entry invalid", Given::File, R"({ "colors": { "x": "red" }, "objects": [] })",
     "colors/x: colour \"red\" is not \"#RRGGBB\", \"#RRGGBBAA\" or \"@name\""},
    // Limits that keep drawing bounded: a size bound that becomes infinity as
    // a float, positions and sizes beyond any layout, huge outlines and texts.
    {"font bound that is infinite as a float", Given::Objects,
     R"([{ "name": "a", "text": { "autoSize": true, "min": 10, "max": 3.5e38 } }])",
     "objects/a: text.max: the number 3.5e+38 is out of range (at most 100000 either way)"},
    {"font bound beyond any screen", Given::Objects, R"([{ "name": "a", "text": { "max": 5000 } }])",
     "objects/a: text.max: must lie between 0 and 1000"},
    {"font size beyond any screen", Given::Objects, R"([{ "name": "a", "text": { "size": 1001 } }])",
     "objects/a: text.size: must lie between 0 and 1000"},
    {"negative lower font bound", Given::Objects, R"([{ "name": "a", "text": { "min": -1 } }])",
     "objects/a: text.min: must lie between 0 and 1000"},
    {"size beyond any layout", Given::Objects, R"([{ "name": "a", "size": [1e6, 10] }])",
     "objects/a: size: the number 1000000.0 is out of range (at most 100000 either way)"},
    {"position beyond any layout", Given::Objects, R"([{ "name": "a", "pos": [0, -1e300] }])",
     "objects/a: pos: the number -1e+300 is out of range (at most 100000 either way)"},
    {"offset beyond any layout", Given::Objects, R"([{ "name": "a", "offsetMax": [200000, 0] }])",
     "objects/a: offsetMax: the number 200000 is out of range (at most 100000 either way)"},
    {"depth beyond any layout", Given::Objects, R"([{ "name": "a", "depth": 1e9 }])",
     "objects/a: depth: the number 1000000000.0 is out of range (at most 100000 either way)"},
    {"rotation beyond any layout", Given::Objects, R"([{ "name": "a", "rotation": 1e20 }])",
     "objects/a: rotation: the number 1e+20 is out of range (at most 100000 either way)"},
    {"anchor far outside the parent", Given::Objects, R"([{ "name": "a", "anchorMin": [0, 11] }])",
     "objects/a: anchorMin: both numbers must lie between -10 and 10"},
    {"pivot far outside the object", Given::Objects, R"([{ "name": "a", "pivot": [-50, 0.5] }])",
     "objects/a: pivot: both numbers must lie between -10 and 10"},
    {"scale beyond any layout", Given::Objects, R"([{ "name": "a", "scale": 5000 }])",
     "objects/a: scale: must lie between -1000 and 1000"},
    {"outline wider than any screen", Given::Objects, R"([{ "name": "a", "outlines": [ { "width": 30000 } ] }])",
     "objects/a: outlines[0].width: must be at most 1000"},
    {"grid spacing beyond any layout", Given::Objects, R"([{ "name": "g", "grid": { "spacing": [1e7, 0] } }])",
     "objects/g: grid.spacing: the number 10000000.0 is out of range (at most 100000 either way)"},
    {"grid cell beyond any layout", Given::Objects, R"([{ "name": "g", "grid": { "cell": [100, 1e30] } }])",
     "objects/g: grid.cell: the number 1e+30 is out of range (at most 100000 either way)"},
    {"sprite larger than any layout", Given::File,
     R"({ "sprites": [ { "name": "c", "size": [1, 1e9], "source": "svg:c.svg" } ], "objects": [] })",
     "sprites/c: size: the number 1000000000.0 is out of range (at most 100000 either way)"},
    {"corner radius beyond any layout", Given::File,
     R"({ "sprites": [ { "name": "c", "size": [1, 1], "source": "roundrect:1e300" } ], "objects": [] })",
     "sprites/c: source: \"roundrect:1e300\" must start with \"svg:\" or \"png:\", or be \"roundrect:R\" or \"circle\""},
};

// Makes one test for each row, so a new row needs no further code. GoogleTest requires the names
// that CaseName produces to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenSceneTest, ::testing::ValuesIn(kBrokenScenes), scene_test::CaseName());

TEST(SceneLoaderLimits, TextOfAMegabyteIsRefused) {
    Scene scene;
    // 1 << 20 is 1048576 bytes, sixteen times the limit of 65536. The raw strings on both sides
    // supply the opening and closing quotes of the text.
    const std::string json = R"({ "objects": [ { "name": "a", "text": { "text": ")" + std::string(1 << 20, 'x') +
                             R"(" } } ] })";
    const SceneLoadResult result = LoadSceneFromString(json, scene);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.errors, ElementsAre("objects/a: text.text: is longer than 65536 bytes"));
}

TEST(SceneLoaderLimits, ObjectsNestedBeyondAnyLayoutAreRefused) {
    std::string json = R"({ "objects": [ )";
    // Each round opens an object and its list of children without closing them, so the objects end
    // up inside one another. The names o0 to o199 differ, which keeps duplicate name faults out of
    // the result.
    for (int i = 0; i < 200; ++i) json += R"({ "name": "o)" + std::to_string(i) + R"(", "children": [ )";
    // Closes the 200 lists and objects again; the innermost list stays empty. The input is
    // therefore valid JSON, and the depth is its one fault.
    for (int i = 0; i < 200; ++i) json += "] }";
    json += "] }";
    Scene scene;
    const SceneLoadResult result = LoadSceneFromString(json, scene);
    EXPECT_FALSE(result.ok);
    // Reading stops at the limit with one message instead of adding one for each deeper level. The
    // assertion also guards the access to errors[0].
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0], HasSubstr("objects are nested more than 64 deep"));
}

TEST(SceneLoaderLimits, MoreObjectsThanAnySceneNeedsAreRefused) {
    std::string values;
    // The loop includes 100000, which makes 100001 values, one more than allowed. The comma goes
    // before each value except the first, since JSON permits none at the end.
    for (int i = 0; i <= 100000; ++i) values += (i ? "," : "") + std::to_string(i);
    // One short template grows into all the objects, so the limit has to count objects after
    // expansion, not those written in the file. Each value gives a different name, n0 to n100000,
    // so no duplicates are reported.
    const std::string json = R"({ "templates": { "t": { "name": "n${i}" } },
        "objects": [ { "repeat": "t", "for": "i", "values": [)" + values + "] } ] }";
    Scene scene;
    const SceneLoadResult result = LoadSceneFromString(json, scene);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0], HasSubstr("the scene holds more than 100000 objects"));
}

TEST(SceneLoaderFaults, EveryFaultOfAFileIsReportedInFileOrder) {
    Scene scene;
    const std::filesystem::path file = kScenes / "several-faults.json";
    const SceneLoadResult result = LoadScene(file, scene);
    EXPECT_FALSE(result.ok);
    // Loading goes on after a fault: menu1 has an unknown key, yet its children are still
    // examined. The duplicate comes last and is found even though an m1_Start already had a fault
    // of its own.
    EXPECT_THAT(result.errors,
                ElementsAre("objects/menu1: unknown key \"activ\"",
                            "objects/menu1/children/m1_Start: image.sprite: unknown sprite \"crad\"",
                            "objects/menu1/children/m1_Title: text.size: expected a number, found a text",
                            "objects/menu1/children/m1_Start: duplicate object name \"m1_Start\" "
                            "(also at objects/menu1/children/m1_Start)"));
    // One line, however many faults.
    EXPECT_EQ(result.Summary(), "The scene file " + file.string() + " cannot be used (4 faults): " +
                                    result.errors[0] + "; " + result.errors[1] + "; " + result.errors[2] + "; " +
                                    result.errors[3]);
    EXPECT_TRUE(scene.objects().empty());
}

TEST(SceneLoaderFaults, MalformedFileGivesLineAndColumn) {
    Scene scene;
    const SceneLoadResult result = LoadScene(kScenes / "malformed.json", scene);
    // A syntax error is the sole entry, and it has a line and column instead of an object path
    // because there is no tree yet to name a place in.
    EXPECT_THAT(result.errors, ElementsAre("line 3, column 24: syntax error while parsing object key - "
                                           "unexpected '}'; expected string literal"));
}

TEST(SceneLoaderFaults, MissingFileIsOneClearLine) {
    Scene scene;
    const std::filesystem::path file = kScenes / "no-such-scene.json";
    const SceneLoadResult result = LoadScene(file, scene);
    EXPECT_FALSE(result.ok);
    // A file that cannot be found is reported through the result like any other fault, so callers
    // need to handle one kind of failure.
    EXPECT_EQ(result.Summary(), "The scene file " + file.string() + " cannot be used: the file does not exist");
}

TEST(SceneLoaderFaults, FailedLoadKeepsWhatTheSceneHeld) {
    Scene scene;
    // Put in place before the load, so the checks below can tell an untouched scene from one that
    // was cleared or partly filled.
    scene.CreateObject("kept", nullptr);
    const SceneLoadResult result = LoadSceneFromString(R"({ "objects": [ { "name": "a", "alpha": 2 } ] })", scene);
    EXPECT_THAT(result.errors, ElementsAre("objects/a: alpha: must lie between 0 and 1"));
    // One object means that "kept" survived and that "a" was not added. The assertion also
    // protects the call to front() below.
    ASSERT_EQ(scene.objects().size(), 1u);
    EXPECT_EQ(scene.roots().front()->name(), "kept");
}

// ---------------------------------------------------------- bound objects

TEST(SceneMissingObjects, ListsEveryMissingAndRepeatedName) {
    Scene scene;
    SceneObject& menu = scene.CreateObject("menu1", nullptr);
    // The reference to menu is used again after further objects are created, so CreateObject must
    // not move existing objects.
    scene.CreateObject("m1_Start", &menu);
    scene.CreateObject("m1_Title", &menu);
    // The second m1_Title is a root while the first lies under menu1, so repeats are counted over
    // the whole tree and not among siblings.
    scene.CreateObject("m1_Title", nullptr);
    const std::array<std::string_view, 4> names{"menu1", "m1_Title", "m1_Rate", "m1_Start"};
    // The messages follow the order of the requested names, not that of the scene. Names found
    // exactly once, here menu1 and m1_Start, produce no message.
    EXPECT_THAT(MissingObjects(scene, names),
                ElementsAre("scene object \"m1_Title\" appears 2 times", "missing scene object \"m1_Rate\""));
    const std::array<std::string_view, 2> present{"menu1", "m1_Start"};
    EXPECT_TRUE(MissingObjects(scene, present).empty());
}

TEST(SceneMissingObjects, ResourcesLookedUpByName) {
    Scene scene;
    // Asserted because the lookups below would also report the names that are present as missing
    // if the load had failed.
    ASSERT_TRUE(LoadScene(kScenes / "valid.json", scene).ok);
    // Each list pairs a name that the file defines with one that it does not, so a function that
    // reports everything or nothing fails.
    const std::array<std::string_view, 2> sprites{"card", "setActiveSprite"};
    EXPECT_THAT(MissingSprites(scene, sprites), ElementsAre("missing sprite \"setActiveSprite\""));
    const std::array<std::string_view, 2> clips{"click", "endOfLevelSound"};
    EXPECT_THAT(MissingClips(scene, clips), ElementsAre("missing clip \"endOfLevelSound\""));
    const std::array<std::string_view, 2> colors{"activeColor", "inactiveColor"};
    EXPECT_THAT(MissingColors(scene, colors), ElementsAre("missing colour \"inactiveColor\""));
}

}  // namespace
}  // namespace residue
