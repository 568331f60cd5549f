#pragma once

// Where the window opens and how small it may get, as plain arithmetic on the
// display's usable area (the screen less its panels), so that a table of
// displays can test it. Rectangles are in the window system's units; `scale`
// is how many of those make one point of the app's design (2 on a display the
// desktop scales to double size while its windows count pixels).
//
// The window's content is placed so that a title bar above it fits too: the
// whole window is never partly off the screen.

#include <optional>
#include <string>
#include <string_view>

#include "host/runtime/CommandLine.h"

namespace residue {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Room kept above the content for the window manager's title bar, and kept
// free around the whole window, in points.
inline constexpr int kTitleBarAllowance = 40;
inline constexpr int kScreenMargin = 12;
// The smallest window in points (half the default) at which every screen still reads.
inline constexpr PixelSize kMinimumWindowPoints{270, 480};

// The first window: `wanted` points at `scale`, shrunk keeping its shape when
// it does not fit, centred in the usable area.
ScreenRect FirstWindowRect(ScreenRect usable, float scale, PixelSize wanted);

// The smallest the window may be made: the minimum at `scale`, but never more
// than what the first window on this display (or an explicit size) has.
PixelSize MinimumWindowSize(float scale, PixelSize firstWindow);

// A window of a given size and place (remembered from last time, or asked for)
// moved and, when too large, shrunk, so that it lies wholly in the usable area.
ScreenRect KeepOnScreen(ScreenRect window, ScreenRect usable, float scale);

// Each side at least the minimum's.
PixelSize AtLeast(PixelSize size, PixelSize minimum);

// The desktop's scale from what it says: an integer GDK_SCALE, else the
// display's dots per inch when a display says it is dense (144 or more, in
// half steps), else 1. Windows in units that the system scales itself (as on
// Wayland) pass `unitsArePoints` and get 1.
float DesktopScale(std::optional<std::string_view> gdkScale, std::optional<float> dotsPerInch, bool unitsArePoints);

}  // namespace residue
