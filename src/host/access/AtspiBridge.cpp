/*
 * Keeps a tree of ATK objects in step with the app's description of its screen and carries screen
 * readers' requests back to the app. Start makes the fixed objects, starts the ATK adaptor and
 * publishes the first description. After that, Publish fetches a new description when the revision
 * has changed, and Show compares it with the last one and signals the differences. Answer and
 * TakeInput let the bus be served, and TakeInput hands queued presses and focus moves to the app.
 * The remaining methods answer the objects' questions from screen_, with indexOf_ and children_ as
 * its lookup tables, which Show rebuilds together.
 */
#include "host/access/AtspiBridge.h"

#include <atk-bridge.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <string>
#include <system_error>

namespace residue {

namespace {

// What the desktop lists the app and its window as.
constexpr const char* kApplicationName = "residue";
constexpr const char* kWindowName = "Residue";

// The root the bridge asks ATK for (one bridge a process).
AtkObject* gRoot = nullptr;

AtkObject* Root() { return gRoot; }
const gchar* ToolkitName() { return "Residue"; }
const gchar* ToolkitVersion() { return RESIDUE_VERSION; }

// An accessibility bus can be reached without launching anything: its own
// address, or a session bus that may start it on request.
bool BusReachable() {
    if (const char* off = std::getenv("NO_AT_BRIDGE"); off && std::string(off) == "1") return false;
    for (const char* variable : {"AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // The overload with an error code is used so that an unreadable path counts as no bus and does
    // not throw.
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// Whatever the bridge says while it looks for a bus that is not there is
// not the learner's concern: the app runs as before.
void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// The same pairs as in NodeStates, which answers for the current state while this table drives the
// change signals; an addition belongs in both.
const std::pair<AccessibleState, AtkStateType> kTellableStates[] = {
    {kAccessibleFocusable, ATK_STATE_FOCUSABLE}, {kAccessibleFocused, ATK_STATE_FOCUSED},
    {kAccessibleCheckable, ATK_STATE_CHECKABLE}, {kAccessibleChecked, ATK_STATE_CHECKED},
    {kAccessibleSelectable, ATK_STATE_SELECTABLE}, {kAccessibleSelected, ATK_STATE_SELECTED},
};

bool Sensitive(const AccessibleNode& node) {
    const bool takesInput = node.pressable || node.role == AccessibleRole::PageTabList;
    return !takesInput || node.Has(kAccessibleSensitive);
}

}  // namespace

std::unique_ptr<AtspiBridge> AtspiBridge::Start(AccessibleApp& app, Placement placement) {
    // A set root means a bridge is already running in this process, so a second one is refused.
    // Callers must expect null here and run without accessibility.
    if (gRoot || !BusReachable()) return nullptr;
    AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    g_type_class_unref(util);

    std::unique_ptr<AtspiBridge> bridge(new AtspiBridge(app, std::move(placement)));
    // The root has to be set before the adaptor starts, because it asks ATK for the root while it
    // sets itself up. If the start fails it is cleared again, so that a later Start is not
    // refused.
    gRoot = bridge->application_;
    const GLogFunc previous = g_log_set_default_handler(Quiet, nullptr);
    const int status = atk_bridge_adaptor_init(nullptr, nullptr);
    // The silence covers only the adaptor's start; the earlier log handler is put back before the
    // result is even looked at.
    g_log_set_default_handler(previous, nullptr);
    if (status != 0) {
        gRoot = nullptr;
        return nullptr;
    }
    g_signal_emit_by_name(bridge->window_, "create");
    bridge->Publish();
    return bridge;
}

// The window and notice are given this bridge as their model while it is still being built. That
// works because they only store the pointer; their questions come later.
AtspiBridge::AtspiBridge(AccessibleApp& app, Placement placement) : app_(app), placement_(std::move(placement)) {
    application_ = NewApplicationObject(kApplicationName);
    window_ = NewWindowObject(*this, kWindowName);
    SetApplicationWindow(application_, window_);
    notice_ = NewNoticeObject(*this);
}

AtspiBridge::~AtspiBridge() {
    // The adaptor is shut down first so that it no longer serves requests while the objects are
    // being taken apart. Each object with a model is detached before its reference is dropped,
    // because another holder may keep it alive after this bridge is gone.
    atk_bridge_adaptor_cleanup();
    gRoot = nullptr;
    for (auto& [id, made] : objects_) {
        DetachObject(made.object);
        g_object_unref(made.object);
    }
    for (AtkObject* object : {notice_, window_}) DetachObject(object);
    g_object_unref(notice_);
    g_object_unref(window_);
    g_object_unref(application_);
}

// Serves waiting bus requests, which may queue presses or focus moves, and reports whether
// TakeInput has something to deliver. The queues are left as they are.
bool AtspiBridge::Answer() {
    pump_.Dispatch();
    return !presses_.empty() || !focusMoves_.empty();
}

bool AtspiBridge::TakeInput() {
    pump_.Dispatch();
    bool delivered = false;
    // The queue is emptied before the calls, so a request that arrives during one waits for the
    // next round and cannot disturb the loop. The call stands left of the || so that it is made
    // for every id: with results true then false, both are delivered and the answer stays true.
    for (const std::uint64_t id : std::exchange(presses_, {})) delivered = app_.PressAccessible(id) || delivered;
    for (const std::uint64_t id : std::exchange(focusMoves_, {})) delivered = app_.FocusAccessible(id) || delivered;
    return delivered;
}

void AtspiBridge::Publish() {
    const std::uint64_t revision = app_.AccessibleRevision();
    if (revision != revision_) {
        revision_ = revision;
        Show(app_.DescribeScreen());
    }
    // Announcements are taken even when the screen has not changed, and after Show, so the tree is
    // up to date when they are read. If several wait, each replaces the one before as the notice's
    // name.
    for (const Announcement& announcement : app_.TakeAnnouncements()) SetNotice(notice_, announcement);
}

void AtspiBridge::SetWindowActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // The stored pointer is just a flag for WindowStates, and no reference is taken. It is set
    // before the signals so that they and the answers agree.
    g_object_set_data(G_OBJECT(window_), "residue-active", active ? window_ : nullptr);
    atk_object_notify_state_change(window_, ATK_STATE_ACTIVE, active);
    g_signal_emit_by_name(window_, active ? "activate" : "deactivate");
}

void AtspiBridge::Show(AccessibleScreen screen) {
    // The new description and its tables are put in place before any signal goes out, because
    // listeners may ask questions while they handle one. The old ones are kept here to compare
    // with.
    const AccessibleScreen before = std::exchange(screen_, std::move(screen));
    const std::map<std::uint64_t, std::vector<std::uint64_t>> childrenBefore = std::exchange(children_, {});
    const std::map<std::uint64_t, std::size_t> indexBefore = std::exchange(indexOf_, {});
    for (std::size_t i = 0; i < screen_.nodes.size(); ++i) {
        const AccessibleNode& node = screen_.nodes[i];
        indexOf_[node.id] = i;
        // A negative parent marks a node at the top, which is filed under 0, the window's id.
        const std::uint64_t parent = node.parent < 0 ? 0 : screen_.nodes[static_cast<std::size_t>(node.parent)].id;
        children_[parent].push_back(node.id);
    }

    // Objects gone from the screen, and those whose kind changed, are given up
    // first: from the last to the first, so that each removal's index is its
    // place among the siblings still there, and children go before their holder.
    for (std::size_t i = before.nodes.size(); i-- > 0;) {
        const AccessibleNode& old = before.nodes[i];
        const auto now = indexOf_.find(old.id);
        if (now != indexOf_.end() && KindOf(screen_.nodes[now->second]) == KindOf(old)) continue;
        const auto found = objects_.find(old.id);
        if (found == objects_.end()) continue;
        const std::uint64_t parent = old.parent < 0 ? 0 : before.nodes[static_cast<std::size_t>(old.parent)].id;
        AtkObject* parentObject = parent == 0 ? window_ : nullptr;
        if (const auto parentMade = objects_.find(parent); parent != 0 && parentMade != objects_.end())
            parentObject = parentMade->second.object;
        const auto siblings = childrenBefore.find(parent);
        if (parentObject && siblings != childrenBefore.end()) {
            // The index comes from the old list of children. If 6 and 7 leave the siblings 5, 6,
            // 7, then 7 is reported at 2 and 6 at 1, each right at that moment.
            const auto at = std::find(siblings->second.begin(), siblings->second.end(), old.id) - siblings->second.begin();
            g_signal_emit_by_name(parentObject, "children-changed::remove", static_cast<gint>(at), found->second.object);
        }
        // The object is told defunct while the bridge still holds it; ForgetObject may drop the
        // last reference.
        atk_object_notify_state_change(found->second.object, ATK_STATE_DEFUNCT, TRUE);
        ForgetObject(old.id);
    }

    // Objects new on the screen, and what changed of those that stay.
    AtkObject* newlyFocused = nullptr;
    for (std::size_t i = 0; i < screen_.nodes.size(); ++i) {
        const AccessibleNode& node = screen_.nodes[i];
        // A node whose kind changed also counts as new, since its old object was given up above.
        const bool isNew = objects_.find(node.id) == objects_.end();
        AtkObject* object = ObjectFor(node);
        if (isNew) {
            const std::uint64_t parent = ParentIdOf(node.id);
            // The lookup throws if the holder has no object yet, so a description must list a
            // node's holder before the node itself. The same order makes the added indices come
            // out right: new siblings are reported from first to last.
            AtkObject* parentObject = parent == 0 ? window_ : objects_.at(parent).object;
            g_signal_emit_by_name(parentObject, "children-changed::add", IndexOf(node.id), object);
            if (node.Has(kAccessibleFocused)) newlyFocused = object;
            continue;
        }
        // An object that already existed was made by an earlier Show and outlived the removals, so
        // its node is in the old description.
        const AccessibleNode& old = before.nodes[indexBefore.at(node.id)];
        if (old.name != node.name) g_object_notify(G_OBJECT(object), "accessible-name");
        if (old.description != node.description) g_object_notify(G_OBJECT(object), "accessible-description");
        for (const auto& [state, atkState] : kTellableStates) {
            if (old.Has(state) == node.Has(state)) continue;
            // The focus that arrives is told last, once everything else is.
            if (state == kAccessibleFocused && node.Has(state))
                newlyFocused = object;
            else
                atk_object_notify_state_change(object, atkState, node.Has(state));
        }
        // Both states are told because NodeStates sets or leaves out the two together.
        if (Sensitive(old) != Sensitive(node)) {
            atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, Sensitive(node));
            atk_object_notify_state_change(object, ATK_STATE_ENABLED, Sensitive(node));
        }
        if (old.Has(kAccessibleOffScreen) != node.Has(kAccessibleOffScreen))
            atk_object_notify_state_change(object, ATK_STATE_SHOWING, !node.Has(kAccessibleOffScreen));
        // The signal belongs to the AtkValue interface, which only Value objects have; a progress
        // bar that can be pressed is a Pressable and gets none.
        if (old.value != node.value && KindOf(node) == AtkNodeKind::Value)
            g_signal_emit_by_name(object, "value-changed", static_cast<gdouble>(node.value), node.name.c_str());
        if (old.centre.x != node.centre.x || old.centre.y != node.centre.y || old.size.x != node.size.x ||
            old.size.y != node.size.y) {
            const ScreenRect box = Extents(node, ATK_XY_WINDOW);
            AtkRectangle rectangle{box.x, box.y, box.width, box.height};
            g_signal_emit_by_name(object, "bounds-changed", &rectangle);
        }
    }
    if (newlyFocused) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        atk_focus_tracker_notify(newlyFocused);
        G_GNUC_END_IGNORE_DEPRECATIONS
        atk_object_notify_state_change(newlyFocused, ATK_STATE_FOCUSED, TRUE);
    }
}

// An existing object is returned without checking its kind, so Show must first have dropped those
// whose kind changed. The reference from NewNodeObject stays with objects_ until ForgetObject or
// the destructor releases it.
AtkObject* AtspiBridge::ObjectFor(const AccessibleNode& node) {
    const AtkNodeKind kind = KindOf(node);
    const auto found = objects_.find(node.id);
    if (found != objects_.end()) return found->second.object;
    AtkObject* object = NewNodeObject(*this, kind, node.id);
    objects_[node.id] = {object, kind};
    return object;
}

void AtspiBridge::ForgetObject(std::uint64_t id) {
    const auto found = objects_.find(id);
    if (found == objects_.end()) return;
    // Detaching comes before the release, so that a screen reader still holding the object gets
    // empty answers and not those of a node that later has the same id.
    DetachObject(found->second.object);
    g_object_unref(found->second.object);
    objects_.erase(found);
}

const AccessibleNode* AtspiBridge::Node(std::uint64_t id) const {
    const auto found = indexOf_.find(id);
    return found == indexOf_.end() ? nullptr : &screen_.nodes[found->second];
}

// Gives 0 both for a node at the top and for an unknown id, so callers that need to tell them
// apart check Node first.
std::uint64_t AtspiBridge::ParentIdOf(std::uint64_t id) const {
    const AccessibleNode* node = Node(id);
    if (!node || node->parent < 0) return 0;
    return screen_.nodes[static_cast<std::size_t>(node->parent)].id;
}

AtkObject* AtspiBridge::ParentOf(std::uint64_t id) {
    // The notice is no part of the description, so it is answered for before the node lookup,
    // which would not find it.
    if (id == kNoticeId) return window_;
    if (!Node(id)) return nullptr;
    const std::uint64_t parent = ParentIdOf(id);
    if (parent == 0) return window_;
    const auto found = objects_.find(parent);
    return found == objects_.end() ? nullptr : found->second.object;
}

int AtspiBridge::IndexOf(std::uint64_t id) const {
    // With three nodes at the top the window counts four children, and the notice has index 3.
    if (id == kNoticeId) return ChildCount(0) - 1;
    if (!Node(id)) return -1;
    const auto siblings = children_.find(ParentIdOf(id));
    if (siblings == children_.end()) return -1;
    const auto at = std::find(siblings->second.begin(), siblings->second.end(), id);
    return at == siblings->second.end() ? -1 : static_cast<int>(at - siblings->second.begin());
}

int AtspiBridge::ChildCount(std::uint64_t id) const {
    const auto found = children_.find(id);
    const int count = found == children_.end() ? 0 : static_cast<int>(found->second.size());
    return id == 0 ? count + 1 : count;  // the window holds the notice last
}

AtkObject* AtspiBridge::ChildOf(std::uint64_t id, int index) {
    const auto found = children_.find(id);
    const int count = found == children_.end() ? 0 : static_cast<int>(found->second.size());
    // Here the count leaves the notice out, so for the window the index just past the last node is
    // the notice's. A negative or larger index gives null. The object is lent, and NodeChild adds
    // the caller's reference.
    if (id == 0 && index == count) return notice_;
    if (index < 0 || index >= count) return nullptr;
    const auto made = objects_.find(found->second[static_cast<std::size_t>(index)]);
    return made == objects_.end() ? nullptr : made->second.object;
}

ScreenRect AtspiBridge::Extents(const AccessibleNode& node, AtkCoordType coordinates) const {
    if (coordinates == ATK_XY_PARENT) {
        ScreenRect box = placement_.canvasToPixels(node.centre, node.size, false);
        if (node.parent >= 0) {
            const AccessibleNode& parent = screen_.nodes[static_cast<std::size_t>(node.parent)];
            const ScreenRect holder = placement_.canvasToPixels(parent.centre, parent.size, false);
            // Both boxes are in the same coordinates, so the difference is the place within the
            // holder: a node at x 130 in a holder at 100 is reported at 30. A node at the top
            // keeps its place in the window.
            box.x -= holder.x;
            box.y -= holder.y;
        }
        return box;
    }
    return placement_.canvasToPixels(node.centre, node.size, coordinates == ATK_XY_SCREEN);
}

ScreenRect AtspiBridge::WindowExtents(AtkCoordType coordinates) const {
    return placement_.window(coordinates == ATK_XY_SCREEN);
}

}  // namespace residue
