#pragma once

// What a screen reader is told of the screen now, derived from the scene:
// every object a learner can see and that tells something (a button, a
// label, a picture with meaning), in reading order, with the facts of
// ObjectFacts.h where the scene alone cannot tell them.

#include <map>
#include <span>

#include "access/AccessContext.h"
#include "platform/AccessibleScreen.h"

namespace residue {

// The nodes under `roots` (the screens and the shared buttons); `objects`
// receives the scene object behind every node's id.
AccessibleScreen DescribeScreen(const AccessContext& context, std::span<SceneObject* const> roots,
                                std::map<std::uint64_t, SceneObject*>& objects);

// The id a scene object's node carries: the same while the app runs.
std::uint64_t AccessibleIdOf(const SceneObject& object);

}  // namespace residue
