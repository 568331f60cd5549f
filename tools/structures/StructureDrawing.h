#pragma once

#include "StructureModel.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace residue::structures {

// Side of the square canvas of every structure picture, in pixels.
inline constexpr int kCanvasPixels = 640;

// Size of the atom labels' letters in every picture, in pixels. The quiz
// shows a picture at about 370 of 1080 screen pixels, where these letters
// are still more than 24 pixels tall.
inline constexpr int kLabelFontPixels = 64;

// The structure whose drawing sets the largest bond length any drawing gets,
// so that a small structure (glycine) never looks larger than it.
inline constexpr std::string_view kBondLengthReference = "Trp";

// Pixels per depictor unit (a bond is 1.5) at which the structure, with its
// atom labels, just fills the canvas.
double FittedScale(const CheckedStructure& structure);

// Draws every laid-out structure to <dir>/<Code>.png, each as large as the
// canvas allows but never at a larger scale than the reference structure
// fills it with; labels have one size in all. Each picture is centred on its
// own structure. Returns the scale of each picture, in the order given.
std::vector<double> DrawStructures(const std::vector<CheckedStructure>& structures, const std::filesystem::path& dir);

}  // namespace residue::structures
