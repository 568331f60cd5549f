#pragma once

// The app in a portrait window: real time at the app's frame rate (vsync
// where the display has it), mouse and touch turned into taps and drags on
// the scene, keys turned into the app's keys (Escape and the Android back key
// as the device's back key), the pointer's looks and cursor over buttons, and
// a frame drawn only when something changed. Where the window opens, its
// minimum size, icon, full screen and remembered place are DesktopWindow's.

#include "host/runtime/AppMaker.h"
#include "host/runtime/CommandLine.h"

namespace residue {

inline constexpr PixelSize kDefaultWindowSize{540, 960};
// Movement of a press, in pixels, beyond which it is a drag rather than a tap.
inline constexpr float kDragThresholdPixels = 10.0f;

// Opens the window and runs until it is closed (or --frames have passed);
// returns the exit status. Without a display: one line and status 1.
int RunWindow(const CommandLine& options, const AppMaker& maker);

}  // namespace residue
