#pragma once

// Setting what a scene object's label says, for the screens whose labels may
// be missing from a scene (a reduced scene in tests, a renamed object).

#include <string>

#include "platform/Scene.h"

namespace residue {

// Sets the label's text; an object that is missing or has no label is left alone.
inline void SetLabelText(SceneObject* object, const std::string& text) {
    if (object && object->text()) object->text()->SetText(text);
}

}  // namespace residue
