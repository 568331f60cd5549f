#pragma once

// Reading the catalogues of the scene file into the scene: named colours,
// sprites, icon sets and sound clips. Each reports its faults and keeps going.

#include "host/scene/SceneJson.h"
#include "platform/Scene.h"

namespace residue::scene_file {

void ReadColors(const Json& colors, Scene& scene, Faults& faults);
void ReadSprites(const Json& sprites, Scene& scene, Faults& faults);
void ReadIconSets(const Json& iconSets, Scene& scene, Faults& faults);
void ReadClips(const Json& clips, Scene& scene, Faults& faults);
// Templates are expanded where they are used; here only their shape is checked.
void CheckTemplates(const Json& templates, Faults& faults);

}  // namespace residue::scene_file
