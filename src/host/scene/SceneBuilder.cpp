/*
 * Turns a parsed scene document into scene objects, noting each problem as a fault and carrying
 * on, so that one run can report many of them. BuildScene reads the shared tables first (colours,
 * sprites, icon sets, clips), because objects refer to them by name, then hands the object list to
 * an ObjectBuilder. BuildList expands each entry through the templates and passes the instances to
 * BuildObject, which creates the object, applies its sections and calls BuildList again for its
 * children. Steps that depend on the children, scroll content and grid placement, run after that
 * recursion. The names seen, the object count and the stop flag are shared by the whole recursion,
 * so the limits and the duplicate check cover the scene and not just one list.
 */
#include "host/scene/SceneBuilder.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/scene/SceneFields.h"
#include "host/scene/SceneResources.h"
#include "host/scene/SceneTemplates.h"

namespace residue::scene_file {

namespace {

// Bounds of a scene that the renderer can draw in bounded time and memory.
constexpr float kMaxAnchor = 10.0f;        // anchors and pivots, in parent rectangles
// Compared with the absolute value, so negative scales down to -1000 pass. The fault text in
// ApplyRect spells the number out and has to change along with this.
constexpr float kMaxScale = 1000.0f;
constexpr float kMaxFontSize = 1000.0f;    // layout units; the canvas is 2560 tall
// The fault text in ApplyOutlines repeats this number by hand.
constexpr float kMaxOutlineWidth = 1000.0f;
// Bytes, not characters: a text of exactly 65536 bytes passes, one more is a fault.
constexpr std::size_t kMaxTextBytes = 65536;
// Also bounds the recursion between BuildList and BuildObject. The top list has depth 0, so lists
// at depths 0 to 63 are read and one at depth 64 is refused.
constexpr int kMaxDepth = 64;              // objects inside objects
// Counted after template expansion, so an entry that expands to several instances uses up several.
constexpr std::size_t kMaxObjects = 100000;

// Meant for one scene: the names and the count build up over the builder's life and are not reset
// between calls to BuildList.
class ObjectBuilder {
public:
    // The scene and the faults are held by reference and must outlive the builder.
    ObjectBuilder(Scene& scene, Faults& faults, const Json& templates)
        : scene_(scene), faults_(faults), templates_(templates, faults) {}

    // Builds every entry of an object list ("objects" or "children") under `parent`.
    void BuildList(const Json& list, SceneObject* parent, const std::string& listPlace,
                   const std::vector<std::string>& chain, int depth = 0);

private:
    void BuildObject(const TemplateInstance& instance, SceneObject* parent, const std::string& place, int depth);
    void ApplyRect(const FieldReader& fields, SceneObject& object);
    void ApplyImage(const Json& entry, const std::string& place, SceneObject& object);
    void ApplyText(const Json& entry, const std::string& place, SceneObject& object);
    void ApplyButton(const Json& entry, const std::string& place, SceneObject& object);
    void ApplyOutlines(const Json& entry, const std::string& place, SceneObject& object);
    void ApplyGrid(const Json& entry, const std::string& place, SceneObject& object);
    void ApplyComponents(const Json& entry, const std::string& place, SceneObject& object);
    void ApplyScroll(const Json& entry, const std::string& place, SceneObject& object);

    // The component object under `key`, or null when absent or not an object.
    const Json* Section(const Json& entry, const char* key, const std::string& place) const;

    Scene& scene_;
    Faults& faults_;
    TemplateExpander templates_;
    // The place where each name was first seen. A later duplicate does not replace it, so its
    // fault points back to the first one.
    std::map<std::string, std::string, std::less<>> placeOfName_;
    // Instances reached so far, including ones that turn out not to be JSON objects.
    std::size_t objectCount_ = 0;
    // Set once the limit is passed. The entry loops of the lists further out test it too, so the
    // whole recursion winds down instead of moving on to the next entry.
    bool tooMany_ = false;
};

// An absent key is normal and gives null silently; a value of the wrong type gives null with a
// fault. Callers can therefore simply return on null without reporting anything themselves.
const Json* ObjectBuilder::Section(const Json& entry, const char* key, const std::string& place) const {
    if (!entry.contains(key)) return nullptr;
    const Json& section = entry[key];
    if (section.is_object()) return &section;
    faults_.Add(place, std::string(key) + ": expected an object, found " + Describe(section));
    return nullptr;
}

// `chain` comes from the instance whose children these are and is handed on to the template
// expansion; it is empty for the top list.
void ObjectBuilder::BuildList(const Json& list, SceneObject* parent, const std::string& listPlace,
                              const std::vector<std::string>& chain, int depth) {
    if (!list.is_array()) {
        faults_.Add(listPlace, "expected a list of objects, found " + Describe(list));
        return;
    }
    // Tested before any entry is expanded, so a list that is too deep adds one fault and no
    // objects.
    if (depth >= kMaxDepth) {
        faults_.Add(listPlace, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        return;
    }
    for (std::size_t i = 0; i < list.size() && !tooMany_; ++i) {
        const std::string entryPlace = listPlace + "/[" + std::to_string(i) + "]";
        // One entry may yield several instances, or none; they share the entry's index in messages
        // unless they have names of their own.
        for (const TemplateInstance& instance : templates_.Expand(list[i], entryPlace, chain)) {
            const Json& entry = instance.json();
            // The type is tested first because an instance need not be an object; BuildObject
            // reports that case. A usable name gives a place such as "objects/m3_Panel", otherwise
            // the index is used, as in "objects/[3]".
            const bool named = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                               !entry["name"].get<std::string>().empty();
            // Counted before building, so the 100000th instance is still built and the next one is
            // refused.
            if (++objectCount_ > kMaxObjects) {
                faults_.Add(entryPlace, "the scene holds more than " + std::to_string(kMaxObjects) + " objects");
                tooMany_ = true;
                return;
            }
            BuildObject(instance, parent, named ? listPlace + "/" + Excerpt(entry["name"].get<std::string>()) : entryPlace,
                        depth);
        }
    }
}

// Only an entry that is not an object stops here. Other faults leave the object in place with
// defaults, so its remaining keys and its children are still checked.
void ObjectBuilder::BuildObject(const TemplateInstance& instance, SceneObject* parent, const std::string& place,
                                int depth) {
    const Json& entry = instance.json();
    if (!entry.is_object()) {
        faults_.Add(place, "expected an object, found " + Describe(entry));
        return;
    }
    const FieldReader fields(entry, place, "", faults_, scene_);
    fields.CheckKeys({"name", "tag", "active", "anchorMin", "anchorMax", "pivot", "pos", "size", "offsetMin",
                      "offsetMax", "depth", "scale", "rotation", "alpha", "canvas", "image", "text", "button",
                      "outlines", "scroll", "grid", "components", "children"});

    // An absent name and a name of the wrong type both end up as an empty string. The tests below
    // tell them apart: the wrong type was already reported by Text, so the "must not be empty"
    // fault is kept for a real empty string.
    std::string name = fields.Text("name").value_or("");
    if (!fields.Has("name")) faults_.Add(place, "name: missing");
    else if (name.empty() && entry["name"].is_string()) faults_.Add(place, "name: must not be empty");
    // Nameless objects are left out of the duplicate check, or the second of them would be
    // reported as a duplicate of the first.
    if (!name.empty()) {
        // The app binds objects by name, so a name must mean one object.
        auto [it, added] = placeOfName_.try_emplace(name, place);
        if (!added) faults_.Add(place, "duplicate object name " + Quoted(name) + " (also at " + it->second + ")");
    }

    // A duplicate or empty name still gets its object, since the children need a parent to be
    // built under. `name` is moved from here and must not be read afterwards.
    SceneObject& object = scene_.CreateObject(std::move(name), parent);
    if (std::optional<std::string> tag = fields.Text("tag")) object.SetTag(*tag);
    if (std::optional<bool> active = fields.Flag("active")) object.SetActive(*active);
    ApplyRect(fields, object);
    // Number only enforces the general magnitude limit, so the narrower range is checked here; a
    // value outside it leaves the object's alpha untouched.
    if (std::optional<float> alpha = fields.Number("alpha")) {
        if (*alpha >= 0.0f && *alpha <= 1.0f) object.SetGroupAlpha(*alpha);
        else fields.Fault("alpha", "must lie between 0 and 1");
    }
    // The section's presence is what adds the canvas: an empty one gives an enabled canvas, while
    // "enabled": false still adds it, switched off.
    if (const Json* canvas = Section(entry, "canvas", place)) {
        const FieldReader canvasFields(*canvas, place, "canvas", faults_, scene_);
        canvasFields.CheckKeys({"enabled"});
        object.AddCanvas().SetEnabled(canvasFields.Flag("enabled").value_or(true));
    }
    ApplyImage(entry, place, object);
    ApplyText(entry, place, object);
    ApplyButton(entry, place, object);
    ApplyOutlines(entry, place, object);
    ApplyGrid(entry, place, object);
    ApplyComponents(entry, place, object);

    // The children get this instance's chain, not the chain of the list it came from, and one more
    // level of depth.
    if (entry.contains("children"))
        BuildList(entry["children"], &object, place + "/children", instance.chain, depth + 1);
    // Both need the children: the scroll content is one, the grid places them.
    ApplyScroll(entry, place, object);
    // The grid was only configured by ApplyGrid. Applying it before the children exist would leave
    // it nothing to place.
    if (GridLayout* grid = object.grid()) grid->Apply();
}

// Expects a newly created object: the depth step relies on its position not having been set yet.
void ObjectBuilder::ApplyRect(const FieldReader& fields, SceneObject& object) {
    // Anchors are set in every case, falling back to the parent's centre when absent or faulty.
    // The other keys make no call when absent, so the object keeps its own default.
    const Vec2 anchorMin = fields.BoundedPair("anchorMin", -kMaxAnchor, kMaxAnchor).value_or(Vec2{0.5f, 0.5f});
    const Vec2 anchorMax = fields.BoundedPair("anchorMax", -kMaxAnchor, kMaxAnchor).value_or(Vec2{0.5f, 0.5f});
    object.SetAnchors(anchorMin, anchorMax);
    if (std::optional<Vec2> pivot = fields.BoundedPair("pivot", -kMaxAnchor, kMaxAnchor)) object.SetPivot(*pivot);
    if (std::optional<float> depth = fields.Number("depth")) {
        // The anchored position is still zero here, so this sets only the depth.
        const Vec3 local = object.localPosition();
        object.SetLocalPosition({local.x, local.y, *depth});
    }
    // These keys take effect in this fixed order, whatever their order in the file.
    if (std::optional<Vec2> pos = fields.Pair("pos")) object.SetAnchoredPosition(*pos);
    if (std::optional<Vec2> size = fields.Pair("size")) object.SetSizeDelta(*size);
    if (std::optional<Vec2> offsetMin = fields.Pair("offsetMin")) object.SetOffsetMin(*offsetMin);
    if (std::optional<Vec2> offsetMax = fields.Pair("offsetMax")) object.SetOffsetMax(*offsetMax);

    // A single number scales both axes: 2 is read as [2, 2] and becomes (2, 2, 1). If either axis
    // is out of range, neither is applied.
    if (std::optional<Vec2> scale = fields.NumberOrPair("scale")) {
        if (std::abs(scale->x) <= kMaxScale && std::abs(scale->y) <= kMaxScale)
            object.SetLocalScale({scale->x, scale->y, 1.0f});
        else
            fields.Fault("scale", "must lie between -1000 and 1000");
    }
    if (std::optional<float> rotation = fields.Number("rotation")) object.SetLocalEulerAngles({0.0f, 0.0f, *rotation});
}

void ObjectBuilder::ApplyImage(const Json& entry, const std::string& place, SceneObject& object) {
    const Json* section = Section(entry, "image", place);
    if (!section) return;
    const FieldReader fields(*section, place, "image", faults_, scene_);
    fields.CheckKeys({"sprite", "color", "enabled", "preserveAspect", "raycast"});
    Image& image = object.AddImage();
    // An empty sprite name counts as no sprite and is not a fault.
    if (std::optional<std::string> sprite = fields.Text("sprite"); sprite && !sprite->empty()) {
        const SpriteId id = scene_.FindSprite(*sprite);
        // An unknown sprite is reported, yet the image stays and is given kNoSprite, so the rest
        // of the section is still read.
        if (id == kNoSprite) fields.Fault("sprite", "unknown sprite " + Quoted(*sprite));
        image.SetSprite(id);
    }
    image.SetColor(fields.Colour("color").value_or(Color{1.0f, 1.0f, 1.0f, 1.0f}));
    image.SetEnabled(fields.Flag("enabled").value_or(true));
    image.preserveAspect = fields.Flag("preserveAspect").value_or(false);
    // Images take part in raycasts unless told otherwise; text labels default the other way.
    image.raycastTarget = fields.Flag("raycast").value_or(true);
}

namespace {

// Splits at the first space: "center middle" gives "center" and "middle". Two spaces leave a
// leading space in the second word and fail, as does a different letter case. `h` may already be
// written when the second word fails, so the outputs count only when the result is true.
bool ParseAlignment(const std::string& text, HAlign& h, VAlign& v) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return false;
    const std::string first = text.substr(0, space), second = text.substr(space + 1);
    if (first == "left") h = HAlign::Left;
    else if (first == "center") h = HAlign::Center;
    else if (first == "right") h = HAlign::Right;
    else return false;
    if (second == "top") v = VAlign::Top;
    else if (second == "middle") v = VAlign::Middle;
    else if (second == "bottom") v = VAlign::Bottom;
    else return false;
    return true;
}

}  // namespace

void ObjectBuilder::ApplyText(const Json& entry, const std::string& place, SceneObject& object) {
    const Json* section = Section(entry, "text", place);
    if (!section) return;
    const FieldReader fields(*section, place, "text", faults_, scene_);
    fields.CheckKeys({"text", "color", "material", "wrap", "size", "autoSize", "min", "max", "align", "iconSet",
                      "raycast", "enabled"});
    TextLabel& label = object.AddText();
    std::string text = fields.Text("text").value_or("");
    // A text that is too long is dropped whole, not cut, so the label stays but is empty.
    if (text.size() > kMaxTextBytes) {
        fields.Fault("text", "is longer than " + std::to_string(kMaxTextBytes) + " bytes");
        text.clear();
    }
    label.SetText(std::move(text));
    label.SetColor(fields.Colour("color").value_or(Color{0.0f, 0.0f, 0.0f, 1.0f}));
    if (std::optional<std::string> material = fields.Text("material")) label.SetMaterial(*material);
    label.SetWordWrap(fields.Flag("wrap").value_or(true));
    // Bounded includes both ends, so zero gets through it and has to be refused separately.
    if (std::optional<float> size = fields.Bounded("size", 0.0f, kMaxFontSize)) {
        if (*size > 0.0f) label.SetFontSize(*size);
        else fields.Fault("size", "must be above 0");
    }
    label.SetAutoSize(fields.Flag("autoSize").value_or(false));
    const std::optional<float> min = fields.Bounded("min", 0.0f, kMaxFontSize);
    const std::optional<float> max = fields.Bounded("max", 0.0f, kMaxFontSize);
    // The two limits are compared only when both were read. The fault does not hold them back:
    // each is still set below.
    if (min && max && *min > *max) fields.Fault("min", "is larger than text.max");
    if (min) label.SetFontSizeMin(*min);
    if (max) label.SetFontSizeMax(*max);
    // The label keeps its own alignment when the key is absent or cannot be parsed.
    if (std::optional<std::string> align = fields.Text("align")) {
        HAlign h{};
        VAlign v{};
        if (ParseAlignment(*align, h, v)) label.SetAlignment(h, v);
        else fields.Fault("align", Quoted(*align) + " is not \"left|center|right top|middle|bottom\"");
    }
    if (std::optional<std::string> iconSet = fields.Text("iconSet"); iconSet && !iconSet->empty()) {
        // As with sprites, an unknown icon set is a fault, but the name is still handed to the
        // label.
        if (!scene_.FindIconSet(*iconSet)) fields.Fault("iconSet", "unknown icon set " + Quoted(*iconSet));
        label.SetIconSet(*iconSet);
    }
    label.raycastTarget = fields.Flag("raycast").value_or(false);
    label.SetEnabled(fields.Flag("enabled").value_or(true));
}

void ObjectBuilder::ApplyButton(const Json& entry, const std::string& place, SceneObject& object) {
    const Json* section = Section(entry, "button", place);
    if (!section) return;
    const FieldReader fields(*section, place, "button", faults_, scene_);
    fields.CheckKeys({"handler", "argument", "interactable"});
    Button& button = object.AddButton();
    // The handler is taken as plain text; whether anything answers to that name is not checked
    // here.
    button.handler = fields.Text("handler").value_or("");
    button.argument = fields.Text("argument").value_or("");
    button.SetInteractable(fields.Flag("interactable").value_or(true));
}

void ObjectBuilder::ApplyOutlines(const Json& entry, const std::string& place, SceneObject& object) {
    if (!entry.contains("outlines")) return;
    const Json& list = entry["outlines"];
    if (!list.is_array()) {
        faults_.Add(place, "outlines: expected a list, found " + Describe(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index becomes part of the label, so a message names the exact entry, for example
        // "outlines[1]".
        const std::string label = "outlines[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            faults_.Add(place, label + ": expected an object, found " + Describe(list[i]));
            // A bad entry is skipped alone; the entries after it are still read.
            continue;
        }
        const FieldReader fields(list[i], place, label, faults_, scene_);
        fields.CheckKeys({"color", "width"});
        const Color color = fields.Colour("color").value_or(Color{0.0f, 0.0f, 0.0f, 1.0f});
        // An absent width means 6, but one out of range becomes 0 instead of the nearest bound.
        // The outline is added either way, so later outlines keep their positions.
        float width = fields.Number("width").value_or(6.0f);
        if (width < 0.0f) {
            fields.Fault("width", "must not be below 0");
            width = 0.0f;
        } else if (width > kMaxOutlineWidth) {
            fields.Fault("width", "must be at most 1000");
            width = 0.0f;
        }
        object.AddOutline(color, width);
    }
}

// Only stores the settings; BuildObject applies the grid once the children are built.
void ObjectBuilder::ApplyGrid(const Json& entry, const std::string& place, SceneObject& object) {
    const Json* section = Section(entry, "grid", place);
    if (!section) return;
    const FieldReader fields(*section, place, "grid", faults_, scene_);
    fields.CheckKeys({"cell", "spacing", "columns"});
    GridLayout& grid = object.AddGrid();
    if (std::optional<Vec2> cell = fields.Pair("cell")) grid.cellSize = *cell;
    if (std::optional<Vec2> spacing = fields.Pair("spacing")) grid.spacing = *spacing;
    if (std::optional<int> columns = fields.Integer("columns")) {
        // A column count below 1 is refused and the grid keeps its default.
        if (*columns >= 1) grid.columns = *columns;
        else fields.Fault("columns", "must be at least 1");
    }
}

void ObjectBuilder::ApplyComponents(const Json& entry, const std::string& place, SceneObject& object) {
    if (!entry.contains("components")) return;
    const Json& list = entry["components"];
    if (!list.is_array()) {
        faults_.Add(place, "components: expected a list, found " + Describe(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string label = "components[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            faults_.Add(place, label + ": expected an object, found " + Describe(list[i]));
            continue;
        }
        const FieldReader fields(list[i], place, label, faults_, scene_);
        fields.CheckKeys({"type", "fields"});
        AppComponentSpec component;
        component.type = fields.Text("type").value_or("");
        // Reading goes on without a type so that faults among the fields are found too; the
        // component itself is dropped at the end.
        if (component.type.empty()) fields.Fault("type", "missing");
        if (list[i].contains("fields")) {
            // The keys in here are free-form, so they are walked directly and not checked against
            // a list of allowed names.
            const Json& values = list[i]["fields"];
            if (!values.is_object()) fields.Fault("fields", "expected an object, found " + Describe(values));
            else
                for (const auto& item : values.items()) {
                    // true is stored as "true" and 3 as "3". A null, list or object is a fault
                    // that leaves out just this field.
                    const Json& value = item.value();
                    // Fields are text; numbers and flags are kept as written.
                    if (value.is_string()) component.fields[item.key()] = value.get<std::string>();
                    else if (value.is_number() || value.is_boolean()) component.fields[item.key()] = value.dump();
                    else fields.Fault("fields." + item.key(), "expected a text, number or true/false, found " +
                                                                 Describe(value));
                }
        }
        if (!component.type.empty()) object.AddAppComponent(std::move(component));
    }
}

// Has to run after the children are built, because the content is looked up among them by name.
void ObjectBuilder::ApplyScroll(const Json& entry, const std::string& place, SceneObject& object) {
    const Json* section = Section(entry, "scroll", place);
    if (!section) return;
    const FieldReader fields(*section, place, "scroll", faults_, scene_);
    fields.CheckKeys({"content", "horizontal", "vertical"});
    ScrollArea& area = object.AddScrollArea();
    area.horizontal = fields.Flag("horizontal").value_or(true);
    area.vertical = fields.Flag("vertical").value_or(false);
    if (std::optional<std::string> content = fields.Text("content")) {
        // Only direct children are searched, not deeper descendants. There is no early exit, so
        // with duplicate names the last match is taken.
        for (SceneObject* child : object.children())
            if (child->name() == *content) area.content = child;
        // Reached only when a content name was given; a scroll section without one is accepted
        // silently.
        if (!area.content) fields.Fault("content", Quoted(*content) + " is not a child of this object");
    }
}

}  // namespace

// Nothing is undone on a fault, so the caller has to look at `faults` before relying on the scene.
void BuildScene(const Json& document, Scene& scene, Faults& faults) {
    if (!document.is_object()) {
        faults.Add("", "the scene file must hold one object, found " + Describe(document));
        return;
    }
    const FieldReader top(document, "", "", faults, scene);
    top.CheckKeys({"colors", "sprites", "iconSets", "clips", "minimumTouchSize", "templates", "objects"});
    // Both values share one upper bound, the reference height, even though the first is a width.
    if (const std::optional<Vec2> touch = top.BoundedPair("minimumTouchSize", 0.0f, Scene::kReferenceHeight))
        scene.SetMinimumTouchSize(*touch);
    // Colours come first because a later "@name" is looked up among those already in the scene.
    // Each table is optional and skipped silently when absent.
    if (document.contains("colors")) ReadColors(document["colors"], scene, faults);
    if (document.contains("sprites")) ReadSprites(document["sprites"], scene, faults);
    if (document.contains("iconSets")) ReadIconSets(document["iconSets"], scene, faults);
    if (document.contains("clips")) ReadClips(document["clips"], scene, faults);
    // Stands in for an absent section, so the code below needs no special case. Being a named
    // constant, it lets the reference bind to either choice without copying the templates.
    static const Json kNoTemplates = Json::object();
    const Json& templates = document.contains("templates") ? document["templates"] : kNoTemplates;
    CheckTemplates(templates, faults);

    ObjectBuilder builder(scene, faults, templates);
    // Unlike the tables, the object list is required. Its objects have no parent, and "objects"
    // begins every place reported below it.
    if (document.contains("objects")) builder.BuildList(document["objects"], nullptr, "objects", {});
    else faults.Add("", "the scene has no \"objects\"");
}

}  // namespace residue::scene_file
