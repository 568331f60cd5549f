#pragma once

// The app in a portrait window: real time at the app's frame rate (vsync
// where the display has it), mouse and touch turned into taps and drags on
// the scene, keys turned into the app's keys (Escape and the Android back key
// as the device's back key), the pointer's looks and cursor over buttons, and
// a frame drawn only when something changed. Where the window opens, its
// minimum size, icon, full screen and remembered place are DesktopWindow's.

#include <string_view>

#include "host/runtime/AppMaker.h"
#include "host/runtime/CommandLine.h"

namespace residue {

inline constexpr PixelSize kDefaultWindowSize{540, 960};
// Movement of a press, in pixels, beyond which it is a drag rather than a tap.
inline constexpr float kDragThresholdPixels = 10.0f;

// Opens the window and runs until it is closed (or --frames have passed);
// returns the exit status. Without a display: one line and status 1.
int RunWindow(const CommandLine& options, const AppMaker& maker);

// Whether SDL's video driver shows nothing: SDL falls back to drawing into
// memory when it finds no display, which would run an invisible window
// forever. Such a driver is used only when SDL_VIDEODRIVER asks for it.
bool ShowsNoWindow(std::string_view videoDriver, bool askedForByName);

// The app's name and manners for the desktop, set before SDL's video starts:
// the screen may blank and lock as the desktop decides (SDL otherwise holds
// the screensaver off while a window is open, as a game would), and the
// desktop is told the app's own name where SDL names it.
void UseDesktopManners();

}  // namespace residue
