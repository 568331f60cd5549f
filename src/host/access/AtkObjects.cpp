/*
 * Answers ATK's questions about the app by looking them up in an AtkModel at the moment of the
 * call, so node objects store no more than a model pointer and an id. The class set-up functions
 * put these callbacks in GObject's tables, and NodeType picks the registered type whose interfaces
 * suit a node's kind. Reads go through NodeOf or straight to the model. Presses and focus requests
 * go the other way, into the model's queues, and are not carried out inside the call. The
 * application, window and notice keep their names and roles on the object itself. DetachObject
 * must run before the model goes, since the pointer is borrowed.
 */
#include "host/access/AtkObjects.h"

#include <initializer_list>
#include <string_view>

namespace residue {

namespace {

// The action every pressable node offers: what a tap does.
constexpr const char* kPressAction = "press";

}  // namespace

// There is no default case, so a compiler's switch warning can point at a role added without a
// mapping; a value outside the enum falls through to unknown.
AtkRole AtkRoleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
        case AccessibleRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
        case AccessibleRole::Label: return ATK_ROLE_LABEL;
        case AccessibleRole::Image: return ATK_ROLE_IMAGE;
        case AccessibleRole::PageTabList: return ATK_ROLE_PAGE_TAB_LIST;
        case AccessibleRole::PageTab: return ATK_ROLE_PAGE_TAB;
        case AccessibleRole::ProgressBar: return ATK_ROLE_PROGRESS_BAR;
        case AccessibleRole::Dialog: return ATK_ROLE_DIALOG;
        case AccessibleRole::EditableText: return ATK_ROLE_ENTRY;
    }
    return ATK_ROLE_UNKNOWN;
}

// The tests run in order of precedence: an image that can be pressed becomes Pressable, so its
// object offers the press action but not the image interface. The bridge compares this result
// between two descriptions to decide whether an object can be kept.
AtkNodeKind KindOf(const AccessibleNode& node) {
    if (node.pressable) return AtkNodeKind::Pressable;
    if (node.role == AccessibleRole::Image) return AtkNodeKind::Picture;
    if (node.role == AccessibleRole::ProgressBar) return AtkNodeKind::Value;
    return AtkNodeKind::Plain;
}

}  // namespace residue

// The GObject types, in C's style: GLib's type macros want plain structs.
extern "C" {

// GObject allocates this zero-filled and runs no C++ constructor, so members must stay plain data.
// The AtkObject has to come first, because a pointer to the whole is used as a pointer to its
// parent type. The model is borrowed and may be null.
struct ResidueAccessible {
    AtkObject parent;
    residue::AtkModel* model;
    std::uint64_t id;  // 0 for the window
};
struct ResidueAccessibleClass {
    AtkObjectClass parent;
};

}  // extern "C"

namespace residue {
namespace {

ResidueAccessible* Self(gpointer object) { return reinterpret_cast<ResidueAccessible*>(object); }

// Looks the node up afresh on each call and gives null for a detached object, for an id that has
// left the screen, and for the window. The pointer leads into the bridge's current description, so
// it must not be kept past the call.
const AccessibleNode* NodeOf(gpointer object) {
    ResidueAccessible* self = Self(object);
    return self->model ? self->model->Node(self->id) : nullptr;
}

// --- AtkObject --------------------------------------------------------------

const gchar* NodeName(AtkObject* object) {
    const AccessibleNode* node = NodeOf(object);
    return node ? node->name.c_str() : "";
}

const gchar* NodeDescription(AtkObject* object) {
    const AccessibleNode* node = NodeOf(object);
    return node ? node->description.c_str() : "";
}

AtkRole NodeRole(AtkObject* object) {
    const AccessibleNode* node = NodeOf(object);
    return node ? AtkRoleOf(node->role) : ATK_ROLE_UNKNOWN;
}

// The parent is handed out without a new reference, as ATK expects of get_parent; NodeChild
// differs in this.
AtkObject* NodeParent(AtkObject* object) {
    ResidueAccessible* self = Self(object);
    return self->model ? self->model->ParentOf(self->id) : nullptr;
}

// An index of -1 tells ATK that the object has no place under a parent, which is also the answer
// once it is detached.
gint NodeIndex(AtkObject* object) {
    ResidueAccessible* self = Self(object);
    return self->model ? self->model->IndexOf(self->id) : -1;
}

gint NodeChildCount(AtkObject* object) {
    ResidueAccessible* self = Self(object);
    return self->model ? self->model->ChildCount(self->id) : 0;
}

// ATK's ref_child gives its caller a reference to release, while ChildOf only lends the object, so
// one is added here. Without it the caller's release would take away the bridge's own reference.
AtkObject* NodeChild(AtkObject* object, gint index) {
    ResidueAccessible* self = Self(object);
    AtkObject* child = self->model ? self->model->ChildOf(self->id, index) : nullptr;
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

AtkStateSet* NodeStates(AtkObject* object) {
    AtkStateSet* states = atk_state_set_new();
    const AccessibleNode* node = NodeOf(object);
    // A node no longer on the screen says so and nothing else.
    if (!node) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    if (!node->Has(kAccessibleOffScreen)) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    // Nodes that take no input count as enabled whatever their flag says. A label without the
    // sensitive flag is still enabled, while a button without it gets neither state. The bridge's
    // Sensitive applies the same rule when it tells of changes, so the two must be altered
    // together.
    const bool takesInput = node->pressable || node->role == AccessibleRole::PageTabList;
    if (!takesInput || node->Has(kAccessibleSensitive)) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    // These pairs match kTellableStates in the bridge. A state added here alone would be right
    // when asked for, but its changes would not be announced.
    const std::pair<AccessibleState, AtkStateType> mapped[] = {
        {kAccessibleFocusable, ATK_STATE_FOCUSABLE}, {kAccessibleFocused, ATK_STATE_FOCUSED},
        {kAccessibleCheckable, ATK_STATE_CHECKABLE}, {kAccessibleChecked, ATK_STATE_CHECKED},
        {kAccessibleSelectable, ATK_STATE_SELECTABLE}, {kAccessibleSelected, ATK_STATE_SELECTED},
    };
    for (const auto& [state, atkState] : mapped)
        if (node->Has(state)) atk_state_set_add_state(states, atkState);
    if (node->role == AccessibleRole::Dialog) atk_state_set_add_state(states, ATK_STATE_MODAL);
    return states;
}

const gchar* NodeLocale(AtkObject* object) {
    ResidueAccessible* self = Self(object);
    return self->model ? self->model->Locale().c_str() : "";
}

// --- AtkComponent -------------------------------------------------------------

void NodeExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates) {
    // The window is id 0 and has no node, so it is tested before the lookup. Any of the four
    // results may be null, which lets the image callbacks ask for just the size or just the
    // position. With no model or no node, the box keeps ScreenRect's defaults.
    ResidueAccessible* self = Self(component);
    ScreenRect box;
    if (self->model) {
        if (self->id == 0) {
            box = self->model->WindowExtents(coordinates);
        } else if (const AccessibleNode* node = self->model->Node(self->id)) {
            box = self->model->Extents(*node, coordinates);
        }
    }
    if (x) *x = box.x;
    if (y) *y = box.y;
    if (width) *width = box.width;
    if (height) *height = box.height;
}

gboolean NodeGrabFocus(AtkComponent* component) {
    ResidueAccessible* self = Self(component);
    const AccessibleNode* node = NodeOf(component);
    // A node that was found proves the model is there, so the next line uses it unchecked. TRUE
    // means the request was queued; the focus itself moves later, when the bridge takes its input.
    if (!node || !node->Has(kAccessibleFocusable)) return FALSE;
    self->model->QueueFocus(self->id);
    return TRUE;
}

void ComponentInit(gpointer interface, gpointer) {
    auto* iface = static_cast<AtkComponentIface*>(interface);
    iface->get_extents = NodeExtents;
    iface->grab_focus = NodeGrabFocus;
}

// --- AtkAction -----------------------------------------------------------------

gboolean NodeDoAction(AtkAction* action, gint index) {
    ResidueAccessible* self = Self(action);
    const AccessibleNode* node = NodeOf(action);
    // Index 0 is the only action there is. An insensitive button still counts one action in
    // NodeActionCount, but pressing it is refused here and nothing is queued.
    if (index != 0 || !node || !node->pressable || !node->Has(kAccessibleSensitive)) return FALSE;
    self->model->QueuePress(self->id);
    return TRUE;
}
gint NodeActionCount(AtkAction* action) {
    const AccessibleNode* node = NodeOf(action);
    return node && node->pressable ? 1 : 0;
}
const gchar* NodeActionName(AtkAction*, gint index) { return index == 0 ? kPressAction : nullptr; }

void ActionInit(gpointer interface, gpointer) {
    auto* iface = static_cast<AtkActionIface*>(interface);
    iface->do_action = NodeDoAction;
    iface->get_n_actions = NodeActionCount;
    iface->get_name = NodeActionName;
    // The localized name is the same fixed word as the plain one; it does not follow the model's
    // language.
    iface->get_localized_name = NodeActionName;
}

// --- AtkImage -----------------------------------------------------------------

const gchar* NodeImageDescription(AtkImage* image) {
    const AccessibleNode* node = NodeOf(image);
    if (!node) return "";
    // A picture with no description of its own is described by its name, so the image interface
    // does not answer with nothing while a name exists.
    return node->description.empty() ? node->name.c_str() : node->description.c_str();
}
void NodeImageSize(AtkImage* image, gint* width, gint* height) {
    // Only the width and height are wanted, so the corner's pointers are null. The cast to a
    // component works because the picture type is registered with both interfaces.
    NodeExtents(ATK_COMPONENT(image), nullptr, nullptr, width, height, ATK_XY_WINDOW);
}
void NodeImagePosition(AtkImage* image, gint* x, gint* y, AtkCoordType coordinates) {
    NodeExtents(ATK_COMPONENT(image), x, y, nullptr, nullptr, coordinates);
}
const gchar* NodeImageLocale(AtkImage* image) { return NodeLocale(ATK_OBJECT(image)); }

void ImageInit(gpointer interface, gpointer) {
    auto* iface = static_cast<AtkImageIface*>(interface);
    iface->get_image_description = NodeImageDescription;
    iface->get_image_size = NodeImageSize;
    iface->get_image_position = NodeImagePosition;
    iface->get_image_locale = NodeImageLocale;
}

// --- AtkValue -----------------------------------------------------------------

void NodeValueAndText(AtkValue* value, gdouble* current, gchar** text) {
    const AccessibleNode* node = NodeOf(value);
    if (current) *current = node ? node->value : 0.0;
    // The text is a copy that the caller must free, unlike the strings NodeName lends. Either
    // result may be left out by passing null.
    if (text) *text = node ? g_strdup(node->name.c_str()) : nullptr;
}
AtkRange* NodeRange(AtkValue* value) {
    const AccessibleNode* node = NodeOf(value);
    // The range is a new object owned by the caller, with the node's name as its description; a
    // node that is gone has no range.
    return node ? atk_range_new(node->minimum, node->maximum, node->name.c_str()) : nullptr;
}
void SetDouble(GValue* value, double number) {
    // g_value_init wants a zeroed GValue, so this must not be called twice on the same one without
    // clearing it in between.
    g_value_init(value, G_TYPE_DOUBLE);
    g_value_set_double(value, number);
}
void NodeCurrentValue(AtkValue* value, GValue* out) {
    const AccessibleNode* node = NodeOf(value);
    SetDouble(out, node ? node->value : 0.0);
}
void NodeMaximumValue(AtkValue* value, GValue* out) {
    const AccessibleNode* node = NodeOf(value);
    SetDouble(out, node ? node->maximum : 0.0);
}
void NodeMinimumValue(AtkValue* value, GValue* out) {
    const AccessibleNode* node = NodeOf(value);
    SetDouble(out, node ? node->minimum : 0.0);
}

void ValueInit(gpointer interface, gpointer) {
    auto* iface = static_cast<AtkValueIface*>(interface);
    iface->get_value_and_text = NodeValueAndText;
    iface->get_range = NodeRange;
    // The older calls, which the bridge still makes.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    iface->get_current_value = NodeCurrentValue;
    iface->get_maximum_value = NodeMaximumValue;
    iface->get_minimum_value = NodeMinimumValue;
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// Overriding the getters makes ATK ask for the name, role and place each time, so a new
// description changes the answers without touching the objects.
void AccessibleClassInit(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = NodeName;
    atk->get_description = NodeDescription;
    atk->get_role = NodeRole;
    atk->get_parent = NodeParent;
    atk->get_index_in_parent = NodeIndex;
    atk->get_n_children = NodeChildCount;
    atk->ref_child = NodeChild;
    atk->ref_state_set = NodeStates;
    atk->get_object_locale = NodeLocale;
}

struct Interface {
    GType type;
    GInterfaceInitFunc init;
};

// One of the app's ATK types: the same instance for all, its own class set-up and interfaces.
GType RegisterType(const char* name, GClassInitFunc classInit, std::initializer_list<Interface> interfaces) {
    // No instance set-up function is given: new objects start with a null model and id 0, and Make
    // fills them in afterwards. Both sizes are those of the app's own structs, which begin with
    // ATK's.
    const GTypeInfo info{sizeof(ResidueAccessibleClass), nullptr, nullptr, classInit, nullptr, nullptr,
                         sizeof(ResidueAccessible),      0,       nullptr, nullptr};
    const GType type = g_type_register_static(ATK_TYPE_OBJECT, name, &info, GTypeFlags(0));
    // Interfaces are added straight after registration, before an object of the type can exist,
    // because GObject wants them in place before the class is used.
    for (const Interface& interface : interfaces) {
        const GInterfaceInfo interfaceInfo{interface.init, nullptr, nullptr};
        g_type_add_interface_static(type, interface.type, &interfaceInfo);
    }
    return type;
}

// The node types: the same object and class, each with its own interfaces besides its place.
GType NodeType(AtkNodeKind kind) {
    // A type name can be registered only once in a process, so the types are held in function
    // statics. The first call registers all four, whichever kind it asks for. An object cannot
    // change its type later, which is why a node whose kind changes needs a new object.
    static const GType plain = RegisterType("ResidueAccessible", AccessibleClassInit, {{ATK_TYPE_COMPONENT, ComponentInit}});
    static const GType pressable = RegisterType("ResidueAccessiblePressable", AccessibleClassInit,
                                                {{ATK_TYPE_COMPONENT, ComponentInit}, {ATK_TYPE_ACTION, ActionInit}});
    static const GType picture = RegisterType("ResidueAccessiblePicture", AccessibleClassInit,
                                              {{ATK_TYPE_COMPONENT, ComponentInit}, {ATK_TYPE_IMAGE, ImageInit}});
    static const GType value = RegisterType("ResidueAccessibleValue", AccessibleClassInit,
                                            {{ATK_TYPE_COMPONENT, ComponentInit}, {ATK_TYPE_VALUE, ValueInit}});
    switch (kind) {
        case AtkNodeKind::Plain: return plain;
        case AtkNodeKind::Pressable: return pressable;
        case AtkNodeKind::Picture: return picture;
        case AtkNodeKind::Value: return value;
    }
    return plain;
}

// --- The window -------------------------------------------------------------

AtkStateSet* WindowStates(AtkObject* object) {
    AtkStateSet* states = atk_state_set_new();
    for (AtkStateType state : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE,
                               ATK_STATE_RESIZABLE})
        atk_state_set_add_state(states, state);
    // Only whether the pointer is set matters. AtspiBridge::SetWindowActive stores or clears it
    // before it sends the signals, so a reader that asks in response gets the new state.
    if (g_object_get_data(G_OBJECT(object), "residue-active")) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
    return states;
}

// Name, role and parent are not overridden: the window's are set on the object when it is made and
// joined to the application, and ATK's own getters return them.
void WindowClassInit(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = NodeChildCount;
    atk->ref_child = NodeChild;
    atk->ref_state_set = WindowStates;
    atk->get_object_locale = NodeLocale;
}

// Its window signals (activate, create...) tell screen readers which window is in front.
GType WindowType() {
    static const GType type =
        RegisterType("ResidueWindow", WindowClassInit, {{ATK_TYPE_COMPONENT, ComponentInit}, {ATK_TYPE_WINDOW, nullptr}});
    return type;
}

// --- The application ----------------------------------------------------------

gint ApplicationChildCount(AtkObject* object) { return g_object_get_data(G_OBJECT(object), "residue-window") ? 1 : 0; }
AtkObject* ApplicationChild(AtkObject* object, gint index) {
    gpointer window = g_object_get_data(G_OBJECT(object), "residue-window");
    return index == 0 && window ? ATK_OBJECT(g_object_ref(window)) : nullptr;
}

void ApplicationClassInit(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = ApplicationChildCount;
    atk->ref_child = ApplicationChild;
}

GType ApplicationType() {
    static const GType type = RegisterType("ResidueApplication", ApplicationClassInit, {});
    return type;
}

// --- The notice ---------------------------------------------------------------

AtkStateSet* NoticeStates(AtkObject*) {
    AtkStateSet* states = atk_state_set_new();
    for (AtkStateType state : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED})
        atk_state_set_add_state(states, state);
    return states;
}

// The set with one more attribute, name and value copied; the caller frees it with atk_attribute_set_free.
AtkAttributeSet* WithAttribute(AtkAttributeSet* attributes, const char* name, const char* value) {
    // The memory comes from GLib's allocator because atk_attribute_set_free gives it back with
    // g_free; new or malloc would not match that.
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(name);
    attribute->value = g_strdup(value);
    // Appending to an empty list makes a new head, so callers must go on with the returned pointer
    // and not the one they passed.
    return g_slist_append(attributes, attribute);
}

AtkAttributeSet* NoticeAttributes(AtkObject* object) {
    const char* live = static_cast<const char*>(g_object_get_data(G_OBJECT(object), "residue-live"));
    AtkAttributeSet* attributes = nullptr;
    // A notice that has announced nothing yet counts as polite. For an assertive one the finished
    // list is live=assertive, container-live=assertive, atomic=true.
    for (const char* name : {"live", "container-live"}) attributes = WithAttribute(attributes, name, live ? live : "polite");
    return WithAttribute(attributes, "atomic", "true");
}

void NoticeClassInit(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->ref_state_set = NoticeStates;
    atk->get_attributes = NoticeAttributes;
    // The place in the tree comes from the model, which knows the notice by kNoticeId and puts it
    // last in the window. Its name and role are kept on the object.
    atk->get_parent = NodeParent;
    atk->get_index_in_parent = NodeIndex;
    atk->get_object_locale = NodeLocale;
}

GType NoticeType() {
    static const GType type = RegisterType("ResidueNotice", NoticeClassInit, {});
    return type;
}

// The model is stored without any hold on it, so whoever passes one must detach the object before
// the model is destroyed. The caller owns the single reference returned.
AtkObject* Make(GType type, AtkModel* model, std::uint64_t id) {
    auto* object = static_cast<ResidueAccessible*>(g_object_new(type, nullptr));
    object->model = model;
    object->id = id;
    return ATK_OBJECT(object);
}

}  // namespace

AtkObject* NewApplicationObject(const char* name) {
    AtkObject* application = Make(ApplicationType(), nullptr, 0);
    atk_object_set_name(application, name);
    atk_object_set_role(application, ATK_ROLE_APPLICATION);
    return application;
}

void SetApplicationWindow(AtkObject* application, AtkObject* window) {
    // The application takes a reference of its own, released when this data is replaced or
    // cleared, so the caller still has to release the one from NewWindowObject.
    g_object_set_data_full(G_OBJECT(application), "residue-window", g_object_ref(window), g_object_unref);
    atk_object_set_parent(window, application);
}

AtkObject* NewWindowObject(AtkModel& model, const char* name) {
    AtkObject* window = Make(WindowType(), &model, 0);
    atk_object_set_name(window, name);
    atk_object_set_role(window, ATK_ROLE_FRAME);
    return window;
}

// The kind should be KindOf the node with this id, because it fixes for good which interfaces the
// object offers.
AtkObject* NewNodeObject(AtkModel& model, AtkNodeKind kind, std::uint64_t id) {
    return Make(NodeType(kind), &model, id);
}

// From here on the node callbacks find no model and give their empty answers, with NodeStates
// reporting a defunct object. The object itself lives on for as long as someone holds a reference.
void DetachObject(AtkObject* object) { Self(object)->model = nullptr; }

AtkObject* NewNoticeObject(AtkModel& model) {
    AtkObject* notice = Make(NoticeType(), &model, kNoticeId);
    atk_object_set_role(notice, ATK_ROLE_NOTIFICATION);
    return notice;
}

void SetNotice(AtkObject* notice, const Announcement& announcement) {
    const bool assertive = announcement.urgency == Announcement::Urgency::Assertive;
    // Only the pointer is stored, with nothing to free it, which suits string literals because
    // they last as long as the program. Urgency and text are both set before the state change
    // below, so a reader that reacts to it finds the new announcement.
    g_object_set_data(G_OBJECT(notice), "residue-live", const_cast<char*>(assertive ? "assertive" : "polite"));
    atk_object_set_name(notice, announcement.text.c_str());
    // A notification read out as it shows (as a desktop's notices are).
    atk_object_notify_state_change(notice, ATK_STATE_SHOWING, TRUE);
}

}  // namespace residue
