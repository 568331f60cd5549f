#pragma once

// The JSON a script's `dump` writes: frame and time, the app's screen, gates
// and further facts (when the app can be inspected), and every label drawn,
// with its object's name, in drawing order.

#include <cstdint>
#include <string>

#include "platform/AppInspector.h"
#include "platform/Scene.h"

namespace residue {

std::string DumpScene(const Scene& scene, const AppInspector* inspector, std::uint64_t frame, double seconds);

}  // namespace residue
