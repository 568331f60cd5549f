/*
 * Keeps the tree of scene objects, works out where they stand, and finds what a pointer touches.
 * An object stores its anchors, pivot, anchored position, size delta, turn and scale; rectangles
 * and world transforms are computed from these on demand by walking up the parents. Changes raise
 * one revision counter shared by the scene and stamp it on the object and its ancestors, so a
 * drawer can skip what stayed the same. Adding, hiding, reordering or moving a child goes through
 * its parent, which lets a grid lay out its cells again. Hit testing walks the same tree in
 * drawing order, then climbs from the topmost object to its button and scroll area.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace residue {

// ---------------------------------------------------------------- components

void Image::SetSprite(SpriteId sprite) {
    // Setting the value already held leaves the revision alone, so code that writes the same
    // sprite every frame causes no redraw. The other setters with this test rely on the same rule.
    if (sprite_ == sprite) return;
    sprite_ = sprite;
    owner_->MarkChanged();
}

void Image::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    owner_->MarkChanged();
}

void Image::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->MarkChanged();
}

void Image::SetNativeSize() {
    // An id that names no sprite leaves the size as it is. The natural size goes into the size
    // delta, so it equals the drawn size only while the anchors coincide.
    if (const SpriteInfo* info = owner_->scene().sprite(sprite_)) owner_->SetSizeDelta(info->naturalSize);
}

// Used for changes that can move glyphs, such as text, font size, wrapping or alignment. Colour
// and enabled call MarkChanged directly, so a layout kept under layoutRevision_ stays valid
// through a fade. A new setter must pick the right one of the two.
void TextLabel::LayoutChanged() {
    ++layoutRevision_;
    owner_->MarkChanged();
}

void TextLabel::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    LayoutChanged();
}

void TextLabel::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    owner_->MarkChanged();
}

void TextLabel::SetMaterial(std::string material) {
    if (material_ == material) return;
    material_ = std::move(material);
    LayoutChanged();
}

void TextLabel::SetWordWrap(bool wrap) {
    if (wordWrap_ == wrap) return;
    wordWrap_ = wrap;
    LayoutChanged();
}

void TextLabel::SetFontSize(float size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    LayoutChanged();
}

void TextLabel::SetAutoSize(bool autoSize) {
    if (autoSize_ == autoSize) return;
    autoSize_ = autoSize;
    LayoutChanged();
}

void TextLabel::SetFontSizeMin(float size) {
    if (fontSizeMin_ == size) return;
    fontSizeMin_ = size;
    LayoutChanged();
}

void TextLabel::SetFontSizeMax(float size) {
    if (fontSizeMax_ == size) return;
    fontSizeMax_ = size;
    LayoutChanged();
}

void TextLabel::SetAlignment(HAlign h, VAlign v) {
    if (hAlign_ == h && vAlign_ == v) return;
    hAlign_ = h;
    vAlign_ = v;
    LayoutChanged();
}

void TextLabel::SetIconSet(std::string iconSet) {
    if (iconSet_ == iconSet) return;
    iconSet_ = std::move(iconSet);
    LayoutChanged();
}

void TextLabel::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->MarkChanged();
}

void Button::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    owner_->MarkChanged();
}

// Runs the listeners whatever interactable_ says; HitTest is what holds back a button that takes
// no taps.
void Button::InvokeListeners() const {
    // A listener may add listeners; iterate by index over the ones present now.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) listeners_[i]();
}

void Outline::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    owner_->MarkChanged();
}

void Canvas::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->MarkChanged();
}

namespace {
// On an area that scrolls only vertically, a delta of (5, 12) moves the content by (0, 12). The
// listener still receives the event with its full delta.
Vec2 AllowedAxes(const ScrollArea& area, Vec2 delta) {
    return {area.horizontal ? delta.x : 0.0f, area.vertical ? delta.y : 0.0f};
}
}  // namespace

void ScrollArea::BeginDrag(const DragEvent& event) {
    // Cleared before the listener runs, so a velocity the listener sets is kept.
    velocity = {};
    if (onBeginDrag) onBeginDrag(event);
}

void ScrollArea::Drag(const DragEvent& event) {
    // The content follows the finger along the allowed axes before the listener hears of it.
    if (content) content->SetAnchoredPosition(content->anchoredPosition() + AllowedAxes(*this, event.delta));
    if (onDrag) onDrag(event);
}

void ScrollArea::EndDrag(const DragEvent& event) {
    if (onEndDrag) onEndDrag(event);
}

// Lays out the active children only, so hiding one closes the gap. It overwrites their anchors,
// size and x/y position, and whatever was set there before is lost at the next layout.
void GridLayout::Apply() {
    const Vec2 size = owner_->rectSize();
    std::vector<SceneObject*> shown;
    for (SceneObject* child : owner_->children())
        if (child->activeSelf()) shown.push_back(child);
    if (shown.empty() || columns < 1) return;
    // With fewer children than columns the block is only as wide as the children, so two cells in
    // a three-column grid stand centred.
    const int cols = std::min(columns, static_cast<int>(shown.size()));
    // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(shown.size()) + columns - 1) / columns;
    // The block of cells is centred in the grid's rectangle, filled row by row from the top.
    const float blockWidth = cols * cellSize.x + (cols - 1) * spacing.x;
    const float blockHeight = rows * cellSize.y + (rows - 1) * spacing.y;
    const Vec2 pivot = owner_->pivot();
    // Measured from the owner's pivot, the origin of its children's local positions. For a width
    // of 1000, a block of 800 and a pivot of 0.5, left is -500 + 100 = -400.
    const float left = -pivot.x * size.x + (size.x - blockWidth) * 0.5f;
    // y points up, so rows count down from here. For a height of 600, a block of 400 and a pivot
    // of 0.5, top is 300 - 100 = 200.
    const float top = (1.0f - pivot.y) * size.y - (size.y - blockHeight) * 0.5f;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        const int row = i / columns;
        const int col = i % columns;
        SceneObject* child = shown[i];
        // Anchors come first: with both at one point the size delta is the whole size, and
        // SetLocalPosition below converts through the anchors in force at that moment.
        child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        child->SetSizeDelta(cellSize);
        const float cx = left + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f;
        const float cy = top - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f;
        // Local position of the cell centre, then shifted so the child's pivot lands right.
        const Vec2 pivotOffset{(child->pivot().x - 0.5f) * cellSize.x, (child->pivot().y - 0.5f) * cellSize.y};
        const Vec3 current = child->localPosition();
        child->SetLocalPosition({cx + pivotOffset.x, cy + pivotOffset.y, current.z});
    }
}

const std::string* AppComponentSpec::Field(std::string_view name) const {
    auto it = fields.find(std::string(name));
    return it == fields.end() ? nullptr : &it->second;
}

// --------------------------------------------------------------- SceneObject

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

void SceneObject::MarkChanged() {
    // The object and every ancestor learn the new revision, so a drawer can
    // tell which subtrees (and so which layers) need drawing again.
    const std::uint64_t revision = ++scene_->revision_;
    revision_ = revision;
    for (SceneObject* o = this; o; o = o->parent_) o->subtreeRevision_ = revision;
}

void SceneObject::Changed() { MarkChanged(); }

// Laying out the grid does not lead back here: its setters mark the child and the ancestors
// through MarkChanged, which applies no grid.
void SceneObject::ChildrenChanged() {
    if (grid_) grid_->Apply();
    Changed();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The parent is told, not the object: its grid must lay out again and its area needs
    // redrawing. The object's own revision_ may stay as it was.
    if (parent_) parent_->ChildrenChanged();
    else Changed();
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int SceneObject::GetSiblingIndex() const {
    const std::vector<SceneObject*>& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

// The index counts places in the list after the object has been taken out: in A, B, C, D, moving A
// to 2 gives B, C, A, D. Values outside the list are clamped to its ends. Later siblings are drawn
// over earlier ones, so this also changes what HitTest finds on top.
void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    if (parent_) parent_->ChildrenChanged();
    else Changed();
}

void SceneObject::SetAsLastSibling() {
    const std::vector<SceneObject*>& siblings = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

namespace {

// The rotation (degrees) and scale that, under a parent drawn with `parentWorld`,
// draw an object with the turn and scale of `world`. A mirrored result keeps its
// flip on the axis that was flipped before (`oldScale`), and the angle is the
// one nearest `angleHint`, so a moved object keeps the numbers it was given.
bool LocalTurnAndScale(const Affine& parentWorld, const Affine& world, Vec3 oldScale, float angleHint,
                       float& angle, Vec2& scale) {
    if (!parentWorld.Invertible()) return false;
    // What is left once the parent's transform is taken off: parent times local gives the world
    // transform wanted.
    const Affine local = parentWorld.Inverse() * world;
    float sx = std::hypot(local.a, local.b);
    if (sx == 0.0f) return false;
    if (oldScale.x < 0.0f) sx = -sx;
    // The determinant carries the sign of a mirroring, so a flip not put on x lands on y. For a
    // world scale of (2, 3) under a parent scaled by 2, without turns, sx is 1 and sy is 1.5.
    const float sy = (local.a * local.d - local.b * local.c) / sx;
    constexpr float kDegrees = 180.0f / 3.14159265358979f;
    // Dividing by the signed sx keeps a flip on x from being read as a half turn.
    angle = std::atan2(local.b / sx, local.a / sx) * kDegrees;
    // Adds whole turns to come nearest the hint: atan2 gives -10 for a turn of 350, and with a
    // hint of 350 one turn is added back.
    angle += 360.0f * std::round((angleHint - angle) / 360.0f);
    scale = {sx, sy};
    return true;
}

}  // namespace

// Moves the object to the end of the new parent's children, or of the roots when newParent is
// null; naming the present parent again also moves it last. Without worldPositionStays the stored
// numbers are kept and the object shifts with its new surroundings.
void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    // An object placed under itself or its own descendant would form a loop, and the walks up the
    // parents would not end.
    if (newParent == this || (newParent && newParent->IsDescendantOf(*this))) return;
    // Read before parent_ changes, because the world values are computed through the parent.
    const Vec3 worldPos = position();
    const float worldRot = WorldRotation();
    const Affine world = LocalToWorld();

    std::vector<SceneObject*>& oldSiblings = parent_ ? parent_->children_ : scene_->roots_;
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    SceneObject* oldParent = parent_;
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_->roots_).push_back(this);
    // Called once the object has left the list, so the old parent's grid closes the gap.
    if (oldParent) oldParent->ChildrenChanged();

    if (worldPositionStays) {
        const float parentRot = parent_ ? parent_->WorldRotation() : 0.0f;
        const Affine parentWorld = parent_ ? parent_->LocalToWorld() : Affine{};
        float angle = 0.0f;
        Vec2 scale;
        if (LocalTurnAndScale(parentWorld, world, scale_, worldRot - parentRot, angle, scale)) {
            euler_.z = angle;
            scale_.x = scale.x;
            scale_.y = scale.y;
        } else {
            // A parent or object scaled to nothing: only the turn can be kept.
            euler_.z = worldRot - parentRot;
        }
        // The anchored position has to be worked out anew, since both the parent's transform and
        // the point the anchors refer to have changed. A stretched object may still change size,
        // as its rectangle depends on the new parent's.
        SetPosition(worldPos);
    }
    // The object itself moved in the tree, whatever happened to its numbers.
    MarkChanged();
    // Comes last, so a grid in the new parent has the final word and puts the object in a cell
    // even when its world position was to stay.
    if (newParent) newParent->ChildrenChanged();
}

Vec2 SceneObject::ParentSize() const {
    if (parent_) return parent_->rectSize();
    // A root object is laid out in the reference canvas, as if that were its parent with a centred
    // pivot.
    return {Scene::kReferenceWidth, Scene::kReferenceHeight};
}

Vec2 SceneObject::ParentPivot() const { return parent_ ? parent_->pivot_ : Vec2{0.5f, 0.5f}; }

// The point the anchored position is measured from, relative to the parent's pivot.
Vec2 SceneObject::AnchorReference() const {
    const Vec2 ps = ParentSize();
    const Vec2 pp = ParentPivot();
    // The point lies between the two anchors at the object's own pivot fraction. In a parent 1000
    // wide with pivot 0.5, anchors 0 and 1 and an own pivot of 0.25 give ax = 0.25 and a reference
    // x of -250.
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {(ax - pp.x) * ps.x, (ay - pp.y) * ps.y};
}

// The anchored position and size delta keep their numbers but are now measured from other anchors,
// so the object may move and change size. Set the anchors before the position and size.
void SceneObject::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    if (anchorMin_ == anchorMin && anchorMax_ == anchorMax) return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    Changed();
}

void SceneObject::SetPivot(Vec2 pivot) {
    if (pivot_ == pivot) return;
    pivot_ = pivot;
    Changed();
}

void SceneObject::SetAnchoredPosition(Vec2 position) {
    if (anchoredPosition_ == position) return;
    anchoredPosition_ = position;
    Changed();
}

void SceneObject::SetSizeDelta(Vec2 size) {
    if (sizeDelta_ == size) return;
    sizeDelta_ = size;
    // The grid centres its block in this rectangle, so a new size moves the cells.
    if (grid_) grid_->Apply();
    Changed();
}

// The span between the anchors plus the size delta. Anchors 0 and 1 in a parent 1440 wide with a
// delta of -200 give 1240; coinciding anchors give the delta alone.
Vec2 SceneObject::rectSize() const {
    const Vec2 ps = ParentSize();
    return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

// The lower left corner measured from the lower left anchor; offsetMax does the same for the upper
// right. With position 10, size delta 100 and pivot 0.5 on one axis, they are -40 and 60.
Vec2 SceneObject::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 SceneObject::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower left corner and holds the upper right one. From offsets -40 and 60 with pivot
// 0.5, a new minimum of -20 is a change of 20: the size delta goes from 100 to 80 and the position
// from 10 to 20, which leaves the maximum at 60.
void SceneObject::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Vec2{change.x * (1.0f - pivot_.x), change.y * (1.0f - pivot_.y)};
    if (grid_) grid_->Apply();
    Changed();
}

void SceneObject::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    // Weighted by the pivot, where SetOffsetMin uses its complement, so that here the lower left
    // corner stays put.
    anchoredPosition_ = anchoredPosition_ + Vec2{change.x * pivot_.x, change.y * pivot_.y};
    if (grid_) grid_->Apply();
    Changed();
}

Vec3 SceneObject::localPosition() const {
    const Vec2 ref = AnchorReference();
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, depth_};
}

// Stores the place as an anchored position, the reverse of localPosition. Changing the anchors or
// pivot, or resizing the parent, can therefore move the object afterwards.
void SceneObject::SetLocalPosition(Vec3 position) {
    const Vec2 ref = AnchorReference();
    const Vec2 anchored{position.x - ref.x, position.y - ref.y};
    if (anchored == anchoredPosition_ && depth_ == position.z) return;
    anchoredPosition_ = anchored;
    depth_ = position.z;
    Changed();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    Changed();
}

void SceneObject::SetLocalEulerAngles(Vec3 angles) {
    if (euler_ == angles) return;
    euler_ = angles;
    Changed();
}

Affine SceneObject::LocalToWorld() const {
    const Vec3 local = localPosition();
    // Read from right to left: scale, then turn, then move, all about the pivot. Only the turn
    // about z counts in this flat transform.
    const Affine own = Affine::Translation(local.xy()) * Affine::Rotation(euler_.z) * Affine::Scaling(scale_.x, scale_.y);
    return parent_ ? parent_->LocalToWorld() * own : own;
}

// A plain sum of the turns, not reduced to one circle: 350 under 20 gives 370. SetParent uses this
// to keep whole turns; mirroring by a negative scale is not reflected in it.
float SceneObject::WorldRotation() const {
    float total = 0.0f;
    for (const SceneObject* o = this; o; o = o->parent_) total += o->euler_.z;
    return total;
}

Vec3 SceneObject::position() const {
    const Vec2 p = parent_ ? parent_->LocalToWorld().Apply(localPosition().xy()) : localPosition().xy();
    // Depth is the object's own number and does not add up through the parents; SetPosition stores
    // z the same way.
    return {p.x, p.y, depth_};
}

void SceneObject::SetPosition(Vec3 worldPosition) {
    Vec2 local = worldPosition.xy();
    if (parent_) {
        const Affine pw = parent_->LocalToWorld();
        // A parent scaled to nothing has no inverse; the world point is then used as the local
        // one.
        if (pw.Invertible()) local = pw.Inverse().Apply(local);
    }
    SetLocalPosition({local.x, local.y, worldPosition.z});
}

void SceneObject::SetGroupAlpha(float alpha) {
    if (groupAlpha_ == alpha) return;
    groupAlpha_ = alpha;
    Changed();
}

Outline* SceneObject::outline(int index) const {
    if (index < 0 || index >= outlineCount()) return nullptr;
    return outlines_[static_cast<std::size_t>(index)].get();
}

const AppComponentSpec* SceneObject::appComponent(std::string_view type) const {
    for (const AppComponentSpec& spec : appComponents_)
        if (spec.type == type) return &spec;
    return nullptr;
}

// Gives back the image already there, if any, so a second call neither replaces it nor resets its
// values. The other single components are added the same way.
Image& SceneObject::AddImage() {
    if (!image_) image_ = std::make_unique<Image>(*this);
    return *image_;
}

TextLabel& SceneObject::AddText() {
    if (!text_) text_ = std::make_unique<TextLabel>(*this);
    return *text_;
}

Button& SceneObject::AddButton() {
    if (!button_) button_ = std::make_unique<Button>(*this);
    return *button_;
}

Canvas& SceneObject::AddCanvas() {
    if (!canvas_) canvas_ = std::make_unique<Canvas>(*this);
    return *canvas_;
}

ScrollArea& SceneObject::AddScrollArea() {
    if (!scrollArea_) scrollArea_ = std::make_unique<ScrollArea>(*this);
    return *scrollArea_;
}

GridLayout& SceneObject::AddGrid() {
    if (!grid_) grid_ = std::make_unique<GridLayout>(*this);
    return *grid_;
}

Outline& SceneObject::AddOutline(Color color, float width) {
    // Outlines add up, unlike the components above: every call makes another, and outline(index)
    // follows the order of the calls.
    outlines_.push_back(std::make_unique<Outline>(*this, color, width));
    return *outlines_.back();
}

namespace {
template <typename Component, typename Get>
void Collect(const SceneObject& object, bool includeInactive, std::vector<Component*>& out, Get get) {
    // Tests only the object's own flag while going down, so callers must first check that the
    // ancestors are active. The result lists a parent before its children, in sibling order.
    if (!includeInactive && !object.activeSelf()) return;
    if (Component* c = get(object)) out.push_back(c);
    for (const SceneObject* child : object.children()) Collect(*child, includeInactive, out, get);
}
}  // namespace

std::vector<Image*> SceneObject::ImagesInChildren(bool includeInactive) const {
    std::vector<Image*> out;
    // Under a hidden ancestor nothing is shown, though this object's own flag may still be on.
    if (!includeInactive && !activeInHierarchy()) return out;
    Collect<Image>(*this, includeInactive, out, [](const SceneObject& o) { return o.image(); });
    return out;
}

std::vector<TextLabel*> SceneObject::TextsInChildren(bool includeInactive) const {
    std::vector<TextLabel*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    Collect<TextLabel>(*this, includeInactive, out, [](const SceneObject& o) { return o.text(); });
    return out;
}

// The object's own button comes first if it has one, then the first found below it; inactive
// branches are skipped.
Button* SceneObject::ButtonInChildren() const {
    if (!activeInHierarchy()) return nullptr;
    std::vector<Button*> out;
    Collect<Button>(*this, false, out, [](const SceneObject& o) { return o.button(); });
    return out.empty() ? nullptr : out.front();
}

// ---------------------------------------------------------------------- Scene

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& object = objects_.emplace_back(*this, std::move(name));
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    // A new child takes its cell at once when its parent lays out a grid.
    if (parent) parent->ChildrenChanged();
    else object.MarkChanged();
    return object;
}

SpriteId Scene::AddSprite(SpriteInfo info) {
    // The id is the place in the list. A second sprite of the same name takes over the lookup by
    // name, while the earlier id still leads to the earlier sprite.
    const auto id = static_cast<SpriteId>(sprites_.size());
    spriteIndex_[info.name] = id;
    sprites_.push_back(std::move(info));
    return id;
}

void Scene::AddClip(std::string name, std::string source) { clips_[std::move(name)] = std::move(source); }

// Visits parents before children and siblings in order, inactive objects included. Pushing in
// reverse makes the first one pop first: roots A (with a1, a2) and B are visited as A, a1, a2, B.
// Children are read after the visit, so ones the visitor adds to the visited object are walked
// too.
void Scene::ForEachInHierarchy(const std::function<void(SceneObject&)>& visit) const {
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        visit(*object);
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) stack.push_back(*it);
    }
}

SceneObject* Scene::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachInHierarchy([&](SceneObject& o) {
        // The first match in tree order wins when names repeat; the walk still runs to its end,
        // since a visitor cannot stop it.
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

int Scene::CountNamed(std::string_view name) const {
    int count = 0;
    // Counts over the scene's list of objects instead of walking the tree, and so needs no order.
    for (const SceneObject& o : objects_)
        if (o.name() == name) ++count;
    return count;
}

SpriteId Scene::FindSprite(std::string_view name) const {
    auto it = spriteIndex_.find(name);
    return it == spriteIndex_.end() ? kNoSprite : it->second;
}

const SpriteInfo* Scene::sprite(SpriteId id) const {
    if (id < 0 || id >= static_cast<SpriteId>(sprites_.size())) return nullptr;
    return &sprites_[static_cast<std::size_t>(id)];
}

const std::string* Scene::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::optional<Color> Scene::FindColor(std::string_view name) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

const std::vector<SpriteId>* Scene::FindIconSet(std::string_view name) const {
    auto it = iconSets_.find(name);
    return it == iconSets_.end() ? nullptr : &it->second;
}

void Scene::SetTextLanguage(std::string language) {
    if (textLanguage_ == language) return;
    textLanguage_ = std::move(language);
    MarkChanged();
}

void Scene::MarkChanged() {
    ++revision_;
    // No object's own revision moves here, so a drawer that compares only those would miss the
    // change; it must look at this number as well.
    sceneWideRevision_ = revision_;
}

void Scene::Click(SceneObject& buttonObject) {
    // Set before the listeners run, so a listener shared by several buttons can ask which one was
    // pressed.
    currentSelected_ = &buttonObject;
    if (Button* button = buttonObject.button()) button->InvokeListeners();
}

namespace {

bool ContainsPoint(const SceneObject& object, Vec2 worldPoint) {
    const Affine toWorld = object.LocalToWorld();
    if (!toWorld.Invertible()) return false;
    // Compared in the object's own space, so a turned or scaled rectangle is tested exactly. The
    // edges count as inside.
    const Vec2 local = toWorld.Inverse().Apply(worldPoint);
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    return local.x >= x0 && local.x <= x0 + size.x && local.y >= y0 && local.y <= y0 + size.y;
}

// How far the point lies outside the object's rectangle grown to at least
// `minimum` (root units) about its centre, in root units; -1 when it lies
// outside that touch area, 0 when inside the rectangle itself.
float TouchDistance(const SceneObject& object, Vec2 worldPoint, Vec2 minimum) {
    const Affine toWorld = object.LocalToWorld();
    if (!toWorld.Invertible()) return -1.0f;
    // The lengths of the two axes in root units turn local distances into root distances, so the
    // minimum touch size holds however far the button is scaled down.
    const float scaleX = std::hypot(toWorld.a, toWorld.b), scaleY = std::hypot(toWorld.c, toWorld.d);
    if (scaleX <= 0.0f || scaleY <= 0.0f) return -1.0f;
    const Vec2 local = toWorld.Inverse().Apply(worldPoint);
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    const Vec2 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    // Half the rectangle and half the touch area, in root units.
    const float halfX = size.x * 0.5f * scaleX, halfY = size.y * 0.5f * scaleY;
    // A button 40 wide at scale 1 with a minimum of 100 has halfX 20 and reachX 50. Level with its
    // centre, a point 45 to the side is 25 outside the rectangle, and one 60 to the side is out of
    // reach and gives -1.
    const float reachX = std::max(halfX, minimum.x * 0.5f), reachY = std::max(halfY, minimum.y * 0.5f);
    const float dx = std::fabs(local.x - centre.x) * scaleX, dy = std::fabs(local.y - centre.y) * scaleY;
    if (dx > reachX || dy > reachY) return -1.0f;
    return std::hypot(std::max(dx - halfX, 0.0f), std::max(dy - halfY, 0.0f));
}

// Having a button is not enough: an enabled image or text with raycastTarget must be there to be
// touched. Colour and alpha play no part.
bool TakesPointer(const SceneObject& object) {
    if (const Image* image = object.image(); image && image->enabled() && image->raycastTarget) return true;
    if (const TextLabel* text = object.text(); text && text->enabled() && text->raycastTarget) return true;
    return false;
}

// Walks the tree in drawing order and keeps the last (topmost) object that
// takes the point; `order` counts the objects walked, `topmostOrder` is the topmost's.
void FindTopmost(SceneObject& object, Vec2 point, SceneObject*& topmost, int& order, int& topmostOrder) {
    if (!object.activeSelf()) return;
    // A disabled canvas hides its whole branch, so the children are skipped too.
    if (const Canvas* canvas = object.canvas(); canvas && !canvas->enabled()) return;
    ++order;
    if (TakesPointer(object) && ContainsPoint(object, point)) {
        topmost = &object;
        topmostOrder = order;
    }
    // Children are walked even when the point misses their parent, as they may reach beyond its
    // rectangle.
    for (SceneObject* child : object.children()) FindTopmost(*child, point, topmost, order, topmostOrder);
}

// The interactable button drawn after `after` (in the walk's count) whose
// touch area holds the point nearest to its own rectangle; ties go to the one drawn later.
struct NearestTouch {
    Vec2 point;
    Vec2 minimum;
    int after;
    int order = 0;
    SceneObject* button = nullptr;
    float distance = 0.0f;

    // Must skip and count the same objects as FindTopmost: `after` is a number from that walk, and
    // a difference would compare unlike places in the drawing order.
    void Walk(SceneObject& object) {
        if (!object.activeSelf()) return;
        if (const Canvas* canvas = object.canvas(); canvas && !canvas->enabled()) return;
        ++order;
        const Button* own = object.button();
        // A button drawn before the touched object lies under it and may not take the tap through
        // it.
        if (order > after && own && own->interactable()) {
            const float d = TouchDistance(object, point, minimum);
            if (d >= 0.0f && (!button || d <= distance)) {
                button = &object;
                distance = d;
            }
        }
        for (SceneObject* child : object.children()) Walk(*child);
    }
};

}  // namespace

// The hit, the button and the scroll area are found separately. For a label on a button inside a
// scroll area, hit is the label, button its parent and scrollArea an ancestor further up, so one
// touch can become a tap or a drag.
HitResult Scene::HitTest(Vec2 point) const {
    HitResult result;
    int order = 0, hitOrder = 0;
    // The count runs on from root to root, which makes hitOrder a place in the drawing order of
    // the whole scene.
    for (SceneObject* root : roots_) FindTopmost(*root, point, result.hit, order, hitOrder);
    // Taps go to the nearest button at or above the hit object; one that is not
    // interactable swallows them. Drags go to the nearest scroll area.
    bool buttonFound = false;
    for (SceneObject* o = result.hit; o; o = o->parent()) {
        if (!buttonFound && o->button()) {
            // Set for a button that takes no taps as well, which stops both the climb to an outer
            // button and the search for a near one below.
            buttonFound = true;
            if (o->button()->interactable()) result.button = o;
        }
        if (!result.scrollArea && o->scrollArea()) result.scrollArea = o;
    }
    // No button under the point: a small one near it may take the tap (a
    // drag still goes to the scroll area under the point).
    if (!buttonFound && (minimumTouchSize_.x > 0.0f || minimumTouchSize_.y > 0.0f)) {
        // When nothing was hit hitOrder is still 0, and since the walk counts from 1, no button is
        // ruled out by its order.
        NearestTouch nearest{point, minimumTouchSize_, hitOrder};
        for (SceneObject* root : roots_) nearest.Walk(*root);
        if (nearest.button) {
            result.hit = nearest.button;
            result.button = nearest.button;
            // Looks for a scroll area above the button only when the point itself gave none.
            for (SceneObject* o = nearest.button; o && !result.scrollArea; o = o->parent())
                if (o->scrollArea()) result.scrollArea = o;
        }
    }
    return result;
}

}  // namespace residue
