#pragma once

// Which buttons the keyboard reaches and in what order. A button can take the
// focus when a finger could tap it: interactable, drawn, its centre on the
// canvas and not covered there by anything else. The order is reading order:
// rows from top to bottom, each row from left to right (right to left for a
// right-to-left language); a button inside another (a tile's toggle) comes
// right after the one that holds it.

#include <vector>

#include "platform/Scene.h"

namespace residue {

bool IsFocusable(const SceneObject& button);

std::vector<SceneObject*> FocusOrder(const Scene& scene, bool rightToLeft);

}  // namespace residue
