#pragma once

#include "SoundSynth.h"

#include <vector>

namespace residue::sounds {

// The app's eight effects, in the order they are written.
const std::vector<ClipSpec>& AppClips();

}  // namespace residue::sounds
