#pragma once

// The state of the amino acid information panel.

#include "platform/Scene.h"

namespace residue {

struct InfoPanelState {
    SceneObject* currentMoreInfoButton = nullptr;  // the tile button whose panel is open
};

}  // namespace residue
