#pragma once

// Whether a scene object is drawn, as a script sees it: active in the
// hierarchy, under no disabled canvas, not faded or scaled to nothing, and
// drawing something itself when it has pictures or labels.

#include <string>

#include "platform/Scene.h"

namespace residue {

struct Visibility {
    bool visible = false;
    std::string reason;  // why it is hidden, for messages; empty when visible
};

Visibility CheckVisibility(const SceneObject& object);

}  // namespace residue
