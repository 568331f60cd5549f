#pragma once

// The laid-out scene: a tree of named objects with layout rectangles and
// components. Every host shares this one model; the host only draws it and
// feeds it input. Objects are made by the scene loader and live as long as the
// scene; the app never creates or destroys them.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace residue {

class Scene;
class SceneObject;

// Index of a picture in the scene's sprite catalogue; kNoSprite draws nothing.
using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

struct SpriteInfo {
    std::string name;
    Vec2 naturalSize;    // layout units
    std::string source;  // how the host makes the picture, e.g. "svg:icons/back.svg"
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Image {
public:
    explicit Image(SceneObject& owner) : owner_(&owner) {}

    SpriteId sprite() const { return sprite_; }
    void SetSprite(SpriteId sprite);
    Color color() const { return color_; }
    void SetColor(Color color);
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Sizes the owner to the picture's natural size.
    void SetNativeSize();

    bool preserveAspect = false;
    bool raycastTarget = true;

    SceneObject& owner() const { return *owner_; }

private:
    SceneObject* owner_;
    SpriteId sprite_ = kNoSprite;
    Color color_{};
    bool enabled_ = true;
};

class TextLabel {
public:
    explicit TextLabel(SceneObject& owner) : owner_(&owner) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    Color color() const { return color_; }
    void SetColor(Color color);
    const std::string& material() const { return material_; }
    void SetMaterial(std::string material);
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool autoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    float fontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float size);
    float fontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float size);
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void SetAlignment(HAlign h, VAlign v);
    const std::string& iconSet() const { return iconSet_; }
    void SetIconSet(std::string iconSet);
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    bool raycastTarget = false;

    // Rises whenever something that changes the laid-out text changes (not colour).
    std::uint64_t layoutRevision() const { return layoutRevision_; }

    SceneObject& owner() const { return *owner_; }

private:
    void LayoutChanged();

    SceneObject* owner_;
    std::string text_;
    Color color_{};
    std::string material_ = "Bold";
    bool wordWrap_ = true;
    float fontSize_ = 72.0f;
    bool autoSize_ = false;
    float fontSizeMin_ = 18.0f;
    float fontSizeMax_ = 72.0f;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    std::string iconSet_;
    bool enabled_ = true;
    std::uint64_t layoutRevision_ = 1;
};

class Button {
public:
    explicit Button(SceneObject& owner) : owner_(&owner) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    // Handler name and optional argument as written in the scene; the app binds them.
    std::string handler;
    std::string argument;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void InvokeListeners() const;

    SceneObject& owner() const { return *owner_; }

private:
    SceneObject* owner_;
    bool interactable_ = true;
    std::vector<std::function<void()>> listeners_;
};

// A border drawn around the owner's picture.
class Outline {
public:
    Outline(SceneObject& owner, Color color, float width) : owner_(&owner), color_(color), width_(width) {}
    Color color() const { return color_; }
    void SetColor(Color color);
    float width() const { return width_; }
    SceneObject& owner() const { return *owner_; }

private:
    SceneObject* owner_;
    Color color_;
    float width_;
};

// A drawing layer: while disabled, nothing under it is drawn or hit.
class Canvas {
public:
    explicit Canvas(SceneObject& owner) : owner_(&owner) {}
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    SceneObject& owner() const { return *owner_; }

private:
    SceneObject* owner_;
    bool enabled_ = true;
};

struct DragEvent {
    Vec2 position;  // canvas units
    Vec2 delta;     // canvas units since the previous drag event
};

// A scroll area moves its content with drags along its allowed axes and tells
// its listeners when a drag begins, continues and ends.
class ScrollArea {
public:
    explicit ScrollArea(SceneObject& owner) : owner_(&owner) {}

    SceneObject* content = nullptr;
    bool horizontal = true;
    bool vertical = false;
    Vec2 velocity;

    std::function<void(const DragEvent&)> onBeginDrag;
    std::function<void(const DragEvent&)> onDrag;
    std::function<void(const DragEvent&)> onEndDrag;

    void BeginDrag(const DragEvent& event);
    void Drag(const DragEvent& event);
    void EndDrag(const DragEvent& event);

    SceneObject& owner() const { return *owner_; }

private:
    SceneObject* owner_;
};

// Places the owner's active children in child order, row by row.
class GridLayout {
public:
    explicit GridLayout(SceneObject& owner) : owner_(&owner) {}
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    int columns = 1;
    // Applies the layout now; the scene calls it whenever the children change.
    void Apply();
    SceneObject& owner() const { return *owner_; }

private:
    SceneObject* owner_;
};

// Settings of a component that the app implements (such as a page scroller),
// as written in the scene: field name to text.
struct AppComponentSpec {
    std::string type;
    std::map<std::string, std::string> fields;

    const std::string* Field(std::string_view name) const;
};

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Active flags.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves the object under a new parent (last child). With worldPositionStays,
    // position, rotation and scale are adjusted so that it keeps its place on screen.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Layout rectangle, in the parent's layout units.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetPivot(Vec2 pivot);
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size);
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 offset);
    // Width and height of the rectangle.
    Vec2 rectSize() const;

    // The pivot's place relative to the parent's pivot, with depth.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 localScale() const { return scale_; }
    void SetLocalScale(Vec3 scale);
    // Rotation as Euler angles in degrees; only z turns the object on screen.
    Vec3 localEulerAngles() const { return euler_; }
    void SetLocalEulerAngles(Vec3 angles);

    // Position in root canvas units (x, y) with depth.
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    // Maps this object's local coordinates (relative to its pivot) to root canvas units.
    Affine LocalToWorld() const;
    // Rotation about the screen axis in root canvas terms, summed up the tree.
    float WorldRotation() const;

    // Change tracking: the scene revision of the last change to this object
    // itself (its rectangle, transform, active flag, components, children),
    // and of the last change anywhere in its subtree.
    std::uint64_t revision() const { return revision_; }
    std::uint64_t subtreeRevision() const { return subtreeRevision_; }
    // Records a change to this object (components call it on their owner).
    void MarkChanged();

    // Transparency multiplied into everything drawn under this object.
    float groupAlpha() const { return groupAlpha_; }
    void SetGroupAlpha(float alpha);

    // Components (null when absent).
    Image* image() const { return image_.get(); }
    TextLabel* text() const { return text_.get(); }
    Button* button() const { return button_.get(); }
    Canvas* canvas() const { return canvas_.get(); }
    ScrollArea* scrollArea() const { return scrollArea_.get(); }
    GridLayout* grid() const { return grid_.get(); }
    Outline* outline(int index) const;
    int outlineCount() const { return static_cast<int>(outlines_.size()); }
    const AppComponentSpec* appComponent(std::string_view type) const;

    Image& AddImage();
    TextLabel& AddText();
    Button& AddButton();
    Canvas& AddCanvas();
    ScrollArea& AddScrollArea();
    GridLayout& AddGrid();
    Outline& AddOutline(Color color, float width);
    void AddAppComponent(AppComponentSpec spec) { appComponents_.push_back(std::move(spec)); }

    // Pictures and text labels on this object and its descendants, in hierarchy
    // order (pre-order). Without includeInactive, inactive objects and everything
    // under them are skipped.
    std::vector<Image*> ImagesInChildren(bool includeInactive) const;
    std::vector<TextLabel*> TextsInChildren(bool includeInactive) const;
    // First button depth first, the object itself included (active objects only).
    Button* ButtonInChildren() const;

private:
    friend class Scene;
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;
    Vec2 AnchorReference() const;
    void Changed();
    void ChildrenChanged();

    Scene* scene_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    float depth_ = 0.0f;
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec3 scale_{1.0f, 1.0f, 1.0f};
    Vec3 euler_;
    float groupAlpha_ = 1.0f;
    std::uint64_t revision_ = 0;
    std::uint64_t subtreeRevision_ = 0;

    std::unique_ptr<Image> image_;
    std::unique_ptr<TextLabel> text_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<ScrollArea> scrollArea_;
    std::unique_ptr<GridLayout> grid_;
    std::vector<std::unique_ptr<Outline>> outlines_;
    std::vector<AppComponentSpec> appComponents_;
};

// Where a pointer went down: the topmost thing that takes it.
struct HitResult {
    SceneObject* hit = nullptr;           // topmost picture or label that takes pointers
    SceneObject* button = nullptr;        // nearest button at or above it, when interactable
    SceneObject* scrollArea = nullptr;    // nearest scroll area at or above it
};

class Scene {
public:
    // The reference canvas in layout units.
    static constexpr float kReferenceWidth = 1440.0f;
    static constexpr float kReferenceHeight = 2560.0f;

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Building (the loader and test fixtures use these).
    SceneObject& CreateObject(std::string name, SceneObject* parent);
    SpriteId AddSprite(SpriteInfo info);
    void AddClip(std::string name, std::string source);
    void SetColor(std::string name, Color color) { colors_[std::move(name)] = color; }
    // A named list of sprites that a text label's "<sprite=N>" tags index.
    void AddIconSet(std::string name, std::vector<SpriteId> sprites) { iconSets_[std::move(name)] = std::move(sprites); }

    // Look-ups.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // All objects in creation order.
    const std::deque<SceneObject>& objects() const { return objects_; }
    // First object with this name in hierarchy order, or null.
    SceneObject* Find(std::string_view name) const;
    int CountNamed(std::string_view name) const;
    SpriteId FindSprite(std::string_view name) const;
    const SpriteInfo* sprite(SpriteId id) const;
    const std::vector<SpriteInfo>& sprites() const { return sprites_; }
    const std::string* FindClip(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& clips() const { return clips_; }
    std::optional<Color> FindColor(std::string_view name) const;
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    // The sprites of an icon set, or null when there is no such set.
    const std::vector<SpriteId>* FindIconSet(std::string_view name) const;
    const std::map<std::string, std::vector<SpriteId>, std::less<>>& iconSets() const { return iconSets_; }

    // Pre-order walk over the whole tree.
    void ForEachInHierarchy(const std::function<void(SceneObject&)>& visit) const;

    // Input. Points are in root canvas units. A tap goes to what is drawn
    // topmost under it; where that is no button, to the nearest interactable
    // button drawn above it whose touch area (its rectangle grown, about its
    // centre, to at least the minimum touch size) holds the point, so that a
    // small control takes taps from around it too.
    HitResult HitTest(Vec2 point) const;
    // The smallest touch area of a button, in root canvas units (0 x 0: none).
    Vec2 minimumTouchSize() const { return minimumTouchSize_; }
    void SetMinimumTouchSize(Vec2 size) { minimumTouchSize_ = size; }
    // A tap on a button: it becomes the currently selected control and its listeners run.
    void Click(SceneObject& buttonObject);
    SceneObject* currentSelected() const { return currentSelected_; }
    void SetCurrentSelected(SceneObject* object) { currentSelected_ = object; }

    // The language whose glyph forms text should take (for example "zh-CN").
    const std::string& textLanguage() const { return textLanguage_; }
    void SetTextLanguage(std::string language);

    // Rises with every change that alters what is drawn.
    std::uint64_t revision() const { return revision_; }
    // The revision of the last change that may alter every object's drawing
    // (the text language, or a change not tied to one object).
    std::uint64_t sceneWideRevision() const { return sceneWideRevision_; }
    // Records a change not tied to one object: everything is drawn again.
    void MarkChanged();

private:
    friend class SceneObject;
    std::deque<SceneObject> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<SpriteInfo> sprites_;
    std::map<std::string, SpriteId, std::less<>> spriteIndex_;
    std::map<std::string, std::string, std::less<>> clips_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::vector<SpriteId>, std::less<>> iconSets_;
    SceneObject* currentSelected_ = nullptr;
    Vec2 minimumTouchSize_;
    std::string textLanguage_;
    std::uint64_t revision_ = 1;
    std::uint64_t sceneWideRevision_ = 1;
};

}  // namespace residue
