/*
 * Builds the tree of nodes that a screen reader is given from the live scene objects. Each root is
 * walked by Visit, which appends drafts to one flat vector, linked by index, with entry 0 standing
 * for the window. Facts rows, when they fit the object, override the role, name and description
 * its components would give. When every root has been walked, Finish sorts siblings into reading
 * order and Emit moves the nodes out, parents ahead of their children, so no visit may follow it.
 * A map from node id to scene object is filled along the way.
 */
#include "access/ScreenDescription.h"

#include <algorithm>
#include <vector>

#include "access/ObjectFacts.h"
#include "core/FocusOrder.h"
#include "core/GameController.h"
#include "core/KeyboardNavigation.h"
#include "core/ScreenNumbers.h"
#include "platform/SceneGeometry.h"
#include "platform/Visibility.h"

namespace residue {

namespace {

using R = AccessibleRole;

// The handlers whose taps wait for an input gate of the controller: a button
// that names one takes presses only while its gate is open.
struct HandlerGate {
    // Compared with the button's handler, not with the name of its object.
    std::string_view pattern;
    bool GameController::*gate;
};
constexpr HandlerGate kHandlerGates[] = {
    {"ClickMCButton?", &GameController::canClickOption},
    {"ClickBackButton", &GameController::canClickBackButton},
    {"Click_Settings_Button", &GameController::canClickSettingsButton},
    {"ClickStartButton", &GameController::canClickMoreInfoButton},
    {"ClickMoreInfoButton", &GameController::canClickMoreInfoButton},
};

// The first matching row decides. A button whose handler matches no row has no gate and counts as
// open.
bool GateOpen(const GameController& controller, const Button& button) {
    for (const HandlerGate& entry : kHandlerGates)
        if (MatchesPattern(entry.pattern, button.handler)) return controller.*entry.gate;
    return true;
}

// The upright box the object's rectangle covers on the root canvas.
struct Box {
    Vec2 centre;
    Vec2 size;
};
// Carries the four corners, measured from the pivot, through the world transform and keeps their
// extremes, so a turned or mirrored object still gets an upright box. A 100 by 40 rectangle with a
// centred pivot has corners at ±50 and ±20; turned a quarter, its box is 40 wide and 100 high.
Box BoxOf(const SceneObject& object) {
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    const Affine toWorld = object.LocalToWorld();
    float left = 0, right = 0, bottom = 0, top = 0;
    // The first corner sets all four extremes. Starting from the zeros above would stretch every
    // box to take in the canvas origin.
    bool first = true;
    for (const float u : {0.0f, 1.0f}) {
        for (const float v : {0.0f, 1.0f}) {
            const Vec2 corner = toWorld.Apply({(u - pivot.x) * size.x, (v - pivot.y) * size.y});
            left = first ? corner.x : std::min(left, corner.x);
            right = first ? corner.x : std::max(right, corner.x);
            bottom = first ? corner.y : std::min(bottom, corner.y);
            top = first ? corner.y : std::max(top, corner.y);
            first = false;
        }
    }
    return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

// The canvas origin is at its centre, and a partial overlap is enough. A box 100 wide centred 40
// beyond the right edge still reaches 10 inside and counts; centred 50 beyond, it only touches the
// edge and does not.
bool OnCanvas(const Box& box) {
    return std::abs(box.centre.x) - box.size.x / 2 < Scene::kReferenceWidth / 2 &&
           std::abs(box.centre.y) - box.size.y / 2 < Scene::kReferenceHeight / 2;
}

// Guards against a row whose role needs a component the object lacks. Visit then drops the row and
// goes by the components alone.
bool RoleAppliesTo(R role, const SceneObject& object) {
    switch (role) {
        case R::PushButton:
        case R::ToggleButton: return object.button() != nullptr;
        case R::Image: return object.image() != nullptr;
        case R::Label:
        case R::ProgressBar:
        case R::EditableText: return object.text() != nullptr;
        case R::PageTabList:
        case R::PageTab:
        case R::Dialog: return true;
    }
    return false;
}

// For these roles the labels and pictures underneath become the node's own name and description,
// and only buttons underneath get nodes.
bool TakesInItsContent(R role) { return role == R::PushButton || role == R::ToggleButton || role == R::PageTab; }

struct Draft {
    AccessibleNode node;
    // Indices into the describer's drafts, not pointers, because that vector may move its elements
    // as it grows.
    std::vector<int> children;
    // Where it stands in reading order: its own place, or that of the button
    // that holds it, which it then follows.
    Vec2 readingCentre;
    float readingHeight = 0.0f;
};

class Describer {
public:
    Describer(const AccessContext& context, std::map<std::uint64_t, SceneObject*>& objects)
        : c_(context), objects_(objects) {
        // Must exist before the first Visit, since roots are added under index 0.
        drafts_.emplace_back();  // the window
    }

    // `parent` is a draft index, and `inPager` is true below a page tab list. The early returns
    // drop the object with all that is under it, whereas an object that merely has no role is
    // passed through to its children.
    void Visit(SceneObject& object, int parent, bool inPager) {
        if (!object.activeSelf()) return;
        if (const Canvas* canvas = object.canvas(); canvas && !canvas->enabled()) return;
        if (object.groupAlpha() <= 0.0f || !object.LocalToWorld().Invertible()) return;
        const ObjectFacts* facts = FactsFor(object.name());
        if (facts && facts->kind == FactKind::Hidden) return;
        // A Together row is exempt because its words come from what is under the object, which may
        // have no component of its own.
        if (facts && facts->kind != FactKind::Together && !RoleAppliesTo(facts->role, object)) facts = nullptr;

        // The order matters: a button that also carries text is a push button, not a label, and a
        // picture counts only when it has a meaning to tell.
        std::optional<R> role;
        if (facts) role = facts->role;
        else if (object.button()) role = R::PushButton;
        else if (object.text()) role = R::Label;
        else if (object.image() && !PictureDescription(c_, object).empty()) role = R::Image;

        if (!role) {
            VisitChildren(object, parent, inPager);
            return;
        }
        if (facts && facts->kind == FactKind::Together) {
            if (Shown(object)) {
                std::vector<std::string> said;
                Content(object, false, said);
                std::string words;
                for (const std::string& part : said) words = c_.Joined(std::move(words), part);
                words = Name(object, facts, std::move(words));
                if (!words.empty()) Add(object, *role, facts, parent, std::move(words), Description(object, facts, {}));
            }
            return;
        }
        if (facts && facts->kind == FactKind::Container) {
            // Added without asking whether it is shown or named, because the children need its
            // index to hang from. The flag passed down depends on this container alone, so a
            // dialog inside a pager turns it off again.
            const int index = Add(object, *role, facts, parent, Name(object, facts, {}), {});
            VisitChildren(object, index, *role == R::PageTabList);
            return;
        }
        // A page that is not shown still gets a node, marked off screen, where any other button or
        // toggle in that state would get none.
        const bool offScreen = inPager && *role == R::PageTab && !Shown(object);
        if (TakesInItsContent(*role)) {
            const bool added = Shown(object) || offScreen;
            if (added) AddWithContent(object, *role, facts, parent, offScreen, inPager);
            // Buttons inside a button stand beside it and are read right after it.
            const std::size_t firstNested = drafts_.size();
            // Done even when the outer button was not added, as a button inside it may be shown on
            // its own. They get the same parent, so they end up as siblings of the outer one.
            VisitNestedButtons(object, parent, inPager);
            if (added)
                for (std::size_t i = firstNested; i < drafts_.size(); ++i) {
                    // AddWithContent appends exactly one draft, so the one before firstNested is
                    // the outer button. That holds only when it was added, hence the test above.
                    drafts_[i].readingCentre = drafts_[firstNested - 1].readingCentre;
                    drafts_[i].readingHeight = drafts_[firstNested - 1].readingHeight;
                }
            return;
        }
        if (Shown(object)) {
            // An object left without a name gets no node, yet its children are still visited
            // below.
            std::string name = *role == R::Image && !(facts && facts->name) ? PictureDescription(c_, object)
                                                                            : Name(object, facts, Spoken(object));
            if (!name.empty()) Add(object, *role, facts, parent, std::move(name), Description(object, facts, {}));
        }
        VisitChildren(object, parent, inPager);
    }

    AccessibleScreen Finish() {
        AccessibleScreen screen;
        // The window's draft never has a role set, so it is told apart by address before the role
        // is looked at.
        for (Draft& draft : drafts_) {
            // A pager's pages go in their own order, whichever way the language reads.
            if (&draft != &drafts_.front() && draft.node.role == R::PageTabList) continue;
            SortInReadingOrder(
                draft.children, c_.rightToLeft,
                [&](int i) { return drafts_[static_cast<std::size_t>(i)].readingCentre; },
                [&](int i) { return drafts_[static_cast<std::size_t>(i)].readingHeight; });
        }
        Emit(0, -1, screen);
        return screen;
    }

private:
    void VisitChildren(SceneObject& object, int parent, bool inPager) {
        for (SceneObject* child : object.children()) Visit(*child, parent, inPager);
    }

    // Looks through children that are not buttons without giving them nodes, as their words belong
    // to the outer button through Content.
    void VisitNestedButtons(SceneObject& object, int parent, bool inPager) {
        for (SceneObject* child : object.children()) {
            if (child->button())
                Visit(*child, parent, inPager);
            else if (child->activeSelf())
                VisitNestedButtons(*child, parent, inPager);
        }
    }

    // Drawn, on the canvas, and not hidden behind something drawn over it.
    bool Shown(const SceneObject& object) const {
        return CheckVisibility(object).visible && OnCanvas(BoxOf(object)) && !Covered(object);
    }

    std::string Spoken(const SceneObject& object) const {
        return object.text() ? c_.SpokenLabel(*object.text()) : std::string();
    }

    // A row's function wins even when it returns an empty string; the fallback serves only where
    // there is no function.
    std::string Name(const SceneObject& object, const ObjectFacts* facts, std::string fallback) const {
        return facts && facts->name ? facts->name(c_, object) : std::move(fallback);
    }
    std::string Description(const SceneObject& object, const ObjectFacts* facts, std::string fallback) const {
        return facts && facts->description ? facts->description(c_, object) : std::move(fallback);
    }

    // What a button or page shows: its labels' words, then its pictures'
    // meanings, those of buttons inside it left to them; `anywhere` counts
    // what is drawn off the screen too. A part fading in or out counts, so
    // that a button keeps its name while the whole of it fades.
    void Content(const SceneObject& object, bool anywhere, std::vector<std::string>& said) const {
        // Kept apart through the whole recursion so that labels come first. With a picture drawn
        // before the label "Next", "Next" still leads and becomes the button's name.
        std::vector<std::string> pictures;
        Content(object, anywhere, said, pictures);
        said.insert(said.end(), pictures.begin(), pictures.end());
    }
    void Content(const SceneObject& object, bool anywhere, std::vector<std::string>& labels,
                 std::vector<std::string>& pictures) const {
        for (const SceneObject* child : object.children()) {
            if (child->button() || !child->activeSelf() || child->groupAlpha() <= 0.0f) continue;
            if (const Canvas* canvas = child->canvas(); canvas && !canvas->enabled()) continue;
            const ObjectFacts* facts = FactsFor(child->name());
            if (facts && facts->kind == FactKind::Hidden) continue;
            const bool placed = CheckShownInHierarchy(*child).visible;
            if (placed && (anywhere || (OnCanvas(BoxOf(*child)) && !Covered(*child)))) {
                if (child->text()) {
                    if (std::string words = Spoken(*child); !words.empty()) labels.push_back(std::move(words));
                } else if (std::string meaning = facts && facts->role == R::Image && facts->name
                                                     ? facts->name(c_, *child)
                                                     : PictureDescription(c_, *child);
                           !meaning.empty()) {
                    pictures.push_back(std::move(meaning));
                }
            }
            // Goes deeper even when this child is off the canvas or says nothing, because each
            // descendant is judged by its own box.
            Content(*child, anywhere, labels, pictures);
        }
    }

    // The first words become the name and the others are joined into the description: "Play",
    // "Level 2", "Locked" gives the name "Play" and a description made of the other two.
    void AddWithContent(const SceneObject& object, R role, const ObjectFacts* facts, int parent, bool offScreen,
                        bool inPager) {
        std::vector<std::string> said;
        if (object.text()) said.push_back(Spoken(object));
        // A pager's page says all it shows, however far it has glided.
        Content(object, inPager, said);
        // The object's own text may be empty, and would otherwise be taken as the name.
        said.erase(std::remove(said.begin(), said.end(), std::string()), said.end());
        std::string name = said.empty() ? std::string() : said.front();
        std::string rest;
        for (std::size_t i = 1; i < said.size(); ++i) rest = c_.Joined(std::move(rest), said[i]);
        name = Name(object, facts, std::move(name));
        std::string description = Description(object, facts, std::move(rest));
        // A description with no name moves up to be the name. If both are empty the node is still
        // added.
        if (name.empty()) std::swap(name, description);
        const int index = Add(object, role, facts, parent, std::move(name), std::move(description));
        if (offScreen) drafts_[static_cast<std::size_t>(index)].node.states |= kAccessibleOffScreen;
    }

    int Add(const SceneObject& object, R role, const ObjectFacts* facts, int parent, std::string name,
            std::string description) {
        Draft draft;
        AccessibleNode& node = draft.node;
        node.id = AccessibleIdOf(object);
        node.role = role;
        node.name = std::move(name);
        node.description = std::move(description);
        const Box box = BoxOf(object);
        node.centre = box.centre;
        node.size = box.size;
        draft.readingCentre = box.centre;
        draft.readingHeight = UprightHeight(object);
        node.states = States(object, role, facts);
        // A page is never pressable here, even when it has a button component.
        node.pressable = object.button() != nullptr && (role == R::PushButton || role == R::ToggleButton);
        if (facts && facts->value && facts->maximum) {
            node.value = facts->value(c_);
            node.maximum = facts->maximum(c_);
        }
        // Visit received the object as mutable, so the cast only gives back access lost on the way
        // here.
        objects_[node.id] = const_cast<SceneObject*>(&object);
        const int index = static_cast<int>(drafts_.size());
        drafts_.push_back(std::move(draft));
        // The parent is looked up by index after the push, since growing the vector can invalidate
        // references into it.
        drafts_[static_cast<std::size_t>(parent)].children.push_back(index);
        return index;
    }

    std::uint16_t States(const SceneObject& object, R role, const ObjectFacts* facts) const {
        std::uint16_t states = 0;
        const GameController& controller = c_.controller;
        if (const Button* button = object.button()) {
            if (IsFocusable(object)) states |= kAccessibleFocusable;
            // Focus and pressing are told apart: while canClickOption is false, a focusable button
            // with the handler "ClickMCButton2" stays focusable but is not sensitive.
            if (IsFocusable(object) && GateOpen(controller, *button)) states |= kAccessibleSensitive;
        } else if (role == R::PageTabList && controller.currentMenu == kChooserScreen) {
            states |= kAccessibleFocusable | kAccessibleSensitive;
        }
        if (c_.keyboard.focused() == &object) states |= kAccessibleFocused;
        if (facts && facts->checked) {
            // Set whether the toggle is on or off, so that off differs from not being a toggle at
            // all.
            states |= kAccessibleCheckable;
            if (facts->checked(c_, object)) states |= kAccessibleChecked;
        }
        if (facts && facts->selected) {
            states |= kAccessibleSelectable;
            if (facts->selected(c_, object)) states |= kAccessibleSelected;
        }
        return states;
    }

    // Writes depth first, so a parent's index is known before its children need it. If the window
    // holds A and B, and A holds C, the output is A with parent -1, C with parent 0, then B with
    // parent -1.
    void Emit(int draftIndex, int parentOut, AccessibleScreen& screen) {
        for (const int child : drafts_[static_cast<std::size_t>(draftIndex)].children) {
            AccessibleNode node = std::move(drafts_[static_cast<std::size_t>(child)].node);
            node.parent = parentOut;
            const int out = static_cast<int>(screen.nodes.size());
            screen.nodes.push_back(std::move(node));
            Emit(child, out, screen);
        }
    }

    const AccessContext& c_;
    std::map<std::uint64_t, SceneObject*>& objects_;
    std::vector<Draft> drafts_;
};

}  // namespace

// The address is the id, so it holds only while the object lives and stays in place.
std::uint64_t AccessibleIdOf(const SceneObject& object) { return reinterpret_cast<std::uintptr_t>(&object); }

AccessibleScreen DescribeScreen(const AccessContext& context, std::span<SceneObject* const> roots,
                                std::map<std::uint64_t, SceneObject*>& objects) {
    // Drops the ids of the previous description, so the map holds only objects that have a node
    // now.
    objects.clear();
    Describer describer(context, objects);
    for (SceneObject* root : roots) {
        if (!root) continue;
        // A root counts only if it and what holds it are drawn.
        if (const SceneObject* holder = root->parent(); holder && !CheckShownInHierarchy(*holder).visible) continue;
        describer.Visit(*root, 0, false);
    }
    return describer.Finish();
}

}  // namespace residue
