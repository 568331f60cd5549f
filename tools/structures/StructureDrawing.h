#pragma once

#include "StructureModel.h"

#include <filesystem>
#include <vector>

namespace residue::structures {

// Side of the square canvas of every structure picture, in pixels.
inline constexpr int kCanvasPixels = 640;

// Side of the square drawing window, in depictor units (a bond is 1.5), that
// holds the largest structure with room for its atom labels.
double StructureWindowSide(const std::vector<CheckedStructure>& structures);

// Draws every laid-out structure to <dir>/<Code>.png with one shared
// scale: the same bond length in every picture, sized so that the largest
// structure still fits. Each picture is centred on its own structure.
void DrawStructures(const std::vector<CheckedStructure>& structures, const std::filesystem::path& dir);

}  // namespace residue::structures
