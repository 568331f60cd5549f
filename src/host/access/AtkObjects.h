#pragma once

// The ATK objects that stand for the app on the accessibility bus: the
// application, its window (a frame), one object per node of the app's
// description, and a notice that carries announcements. Each node object
// reads what it says from the bridge's current description by its id, so
// it always answers with what the screen shows now.

#include <atk/atk.h>

#include <cstdint>
#include <string>

#include "host/runtime/WindowPlacement.h"
#include "platform/AccessibleScreen.h"

namespace residue {

// What the ATK objects ask of the bridge.
class AtkModel {
public:
    virtual ~AtkModel() = default;
    // The node with this id in the current description, or null (id 0 is the window).
    virtual const AccessibleNode* Node(std::uint64_t id) const = 0;
    // The object that holds a node (the window for one at the top), or null.
    virtual AtkObject* ParentOf(std::uint64_t id) = 0;
    virtual int IndexOf(std::uint64_t id) const = 0;
    // The objects a node (or the window, id 0) holds, in order.
    virtual int ChildCount(std::uint64_t id) const = 0;
    virtual AtkObject* ChildOf(std::uint64_t id, int index) = 0;
    // Where a node stands on the screen, or within the window.
    virtual ScreenRect Extents(const AccessibleNode& node, AtkCoordType coordinates) const = 0;
    virtual ScreenRect WindowExtents(AtkCoordType coordinates) const = 0;
    // The language of the names (BCP 47).
    virtual const std::string& Locale() const = 0;
    // A screen reader's press and focus, carried out with the next frame's input.
    virtual void QueuePress(std::uint64_t id) = 0;
    virtual void QueueFocus(std::uint64_t id) = 0;
};

// Which ATK interfaces a node's object offers besides its position.
enum class AtkNodeKind { Plain, Pressable, Picture, Value };

AtkNodeKind KindOf(const AccessibleNode& node);
AtkRole AtkRoleOf(AccessibleRole role);

// New objects, each with one reference for the caller.
AtkObject* NewApplicationObject(const char* name);
AtkObject* NewWindowObject(AtkModel& model, const char* name);
AtkObject* NewNodeObject(AtkModel& model, AtkNodeKind kind, std::uint64_t id);
// The notice that announcements are read from: a notification whose name is
// the last announcement, live as the announcement asks.
AtkObject* NewNoticeObject(AtkModel& model);
void SetNotice(AtkObject* notice, const Announcement& announcement);

// The application object's window, once made.
void SetApplicationWindow(AtkObject* application, AtkObject* window);

// The object no longer asks its model anything (the model is going): it
// says it is defunct to whoever still holds it.
void DetachObject(AtkObject* object);

// The notice's id, beside the nodes' own (which never take it).
inline constexpr std::uint64_t kNoticeId = 1;

}  // namespace residue
