#pragma once

// The app's side of assistive technology (AccessibleScreen.h): what the
// screen shows, described from the scene when it changed; the announcements
// of what just happened; and a screen reader's press and focus, which do
// what a tap and the Tab key do.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "access/Announcer.h"
#include "platform/AccessibleScreen.h"

namespace residue {

class GameController;
class KeyboardNavigation;
class SceneObject;
class ShapedTextMemory;

class AppAccessibility {
public:
    AppAccessibility(GameController& controller, KeyboardNavigation& keyboard, const ShapedTextMemory& memory)
        : controller_(&controller), keyboard_(&keyboard), memory_(&memory) {}

    // Once per frame, after the app's update.
    void Update();

    std::uint64_t Revision() const;
    AccessibleScreen Describe() const;
    std::vector<Announcement> TakeAnnouncements() { return announcer_.Take(); }
    bool Press(std::uint64_t id);
    bool Focus(std::uint64_t id);

private:
    struct Context;
    SceneObject* ObjectOf(std::uint64_t id) const;

    GameController* controller_;
    KeyboardNavigation* keyboard_;
    const ShapedTextMemory* memory_;
    Announcer announcer_;
    // The scene object behind each node of the last description.
    mutable std::map<std::uint64_t, SceneObject*> objects_;
};

}  // namespace residue
