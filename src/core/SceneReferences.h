#pragma once

// The scene objects, pictures, sounds and colours the app looks up by name,
// and the binding of the controller's references to them at start-up.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace residue {

class GameController;
class Scene;

// Every object name the app's code looks up, whichever subsystem uses it.
std::span<const std::string_view> RequiredObjectNames();
std::span<const std::string_view> RequiredSpriteNames();
std::span<const std::string_view> RequiredClipNames();
std::span<const std::string_view> RequiredColorNames();

// One line per name that is missing from the scene or appears more than once.
std::vector<std::string> CheckSceneContract(const Scene& scene);

// Checks the scene and, when it is complete, sets every scene reference and
// scene colour of the controller. Returns the faults found (empty on success).
std::vector<std::string> BindSceneReferences(GameController& controller);

}  // namespace residue
