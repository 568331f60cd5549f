#pragma once

// Builds the scene model from a parsed scene file, reporting every fault.

#include "host/scene/SceneJson.h"
#include "platform/Scene.h"

namespace residue::scene_file {

// Fills `scene` from the document: colours, sprites, icon sets, clips, then the
// objects with their templates expanded. Faults are added to `faults`; the
// scene may then hold a part of the file.
void BuildScene(const Json& document, Scene& scene, Faults& faults);

}  // namespace residue::scene_file
