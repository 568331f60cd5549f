#pragma once

// Which way the window draws. With a graphics processor, through SDL's
// accelerated renderer, which redraws everything when anything changed;
// without one (a software OpenGL such as llvmpipe, or none at all), in
// software into the window's own surface, sending the screen only the
// rectangles that changed, which costs far less there. RESIDUE_WINDOW_DRAWING
// (software, renderer or auto) decides it for tests and measurements.

#include <optional>
#include <string>
#include <string_view>

namespace residue {

enum class WindowDrawing { Automatic, Software, Renderer };

inline constexpr const char* kWindowDrawingVariable = "RESIDUE_WINDOW_DRAWING";

// The choice a value of RESIDUE_WINDOW_DRAWING names; nothing for an unknown value.
std::optional<WindowDrawing> ParseWindowDrawing(std::string_view value);

// Whether an OpenGL renderer string names a software rasteriser.
bool IsSoftwareOpenGl(std::string_view glRenderer);

// Whether this machine may have a graphics processor at all: on Linux, a
// hardware OpenGL driver needs a device node under /dev/dri or /dev/nvidia*;
// elsewhere it is not known without asking.
bool MayHaveGraphicsProcessor();

}  // namespace residue
