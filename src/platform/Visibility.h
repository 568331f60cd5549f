#pragma once

// Whether a scene object is drawn, as a script or the keyboard sees it: active
// in the hierarchy, under no disabled canvas, not faded or scaled to nothing,
// and drawing something itself when it has pictures or labels.

#include <string>

#include "platform/Scene.h"

namespace residue {

struct Visibility {
    bool visible = false;
    std::string reason;  // why it is hidden, for messages; empty when visible
};

// The object's place in the tree lets it be drawn: it and every object above
// it active, no disabled canvas, no group faded out, not scaled to nothing.
// Says nothing of its own picture or label (a transparent frame passes).
Visibility CheckShownInHierarchy(const SceneObject& object);

// CheckShownInHierarchy, and the object's own picture or label draws something
// (a picture without a sprite is a touch area, which counts as no picture).
Visibility CheckVisibility(const SceneObject& object);

}  // namespace residue
