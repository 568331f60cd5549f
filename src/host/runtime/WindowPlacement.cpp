/*
 * Computes window rectangles from a display's usable area and scale, holding no state and calling
 * no window system. A first window is shrunk to the room inside the margins and title bar, then
 * centred; a remembered one is cut to the same room and then moved, size before place because its
 * furthest position depends on the size kept. The rectangles describe the content, so the title
 * bar lies above their y.
 */
#include "host/runtime/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace residue {

namespace {

int Points(float points, float scale) { return static_cast<int>(std::lround(points * scale)); }

// The room for the content: the usable area less the margins and the title bar.
PixelSize Room(ScreenRect usable, float scale) {
    const int margin = Points(kScreenMargin, scale);
    return {std::max(1, usable.width - 2 * margin),
            std::max(1, usable.height - 2 * margin - Points(kTitleBarAllowance, scale))};
}

// Centres a window's frame (the content and the title bar above it) in the usable area.
ScreenRect Centred(PixelSize size, ScreenRect usable, float scale) {
    const int titleBar = Points(kTitleBarAllowance, scale);
    return {usable.x + (usable.width - size.width) / 2,
            usable.y + (usable.height - size.height - titleBar) / 2 + titleBar, size.width, size.height};
}

}  // namespace

// In a usable area of 1366 by 768 at 0,0 and scale 1 the room is 1342 by 704, so a wanted 540 by
// 960 shrinks by 704/960 to 396 by 704 and lands at x 485, y 52.
ScreenRect FirstWindowRect(ScreenRect usable, float scale, PixelSize wanted) {
    const PixelSize room = Room(usable, scale);
    const float w = static_cast<float>(wanted.width) * scale;
    const float h = static_cast<float>(wanted.height) * scale;
    const float shrink = std::min({1.0f, static_cast<float>(room.width) / w, static_cast<float>(room.height) / h});
    // Rounded down, so the shrunk window stays inside the room.
    const PixelSize size{std::max(1, static_cast<int>(std::floor(w * shrink + 1e-3f))),
                         std::max(1, static_cast<int>(std::floor(h * shrink + 1e-3f)))};
    return Centred(size, usable, scale);
}

PixelSize MinimumWindowSize(float scale, PixelSize firstWindow) {
    return {std::min(Points(static_cast<float>(kMinimumWindowPoints.width), scale), firstWindow.width),
            std::min(Points(static_cast<float>(kMinimumWindowPoints.height), scale), firstWindow.height)};
}

ScreenRect KeepOnScreen(ScreenRect window, ScreenRect usable, float scale) {
    const PixelSize room = Room(usable, scale);
    const int margin = Points(kScreenMargin, scale);
    const int titleBar = Points(kTitleBarAllowance, scale);
    ScreenRect kept = window;
    kept.width = std::clamp(window.width, 1, room.width);
    kept.height = std::clamp(window.height, 1, room.height);
    const int left = usable.x + margin, right = usable.x + usable.width - margin - kept.width;
    const int top = usable.y + margin + titleBar, bottom = usable.y + usable.height - margin - kept.height;
    // std::clamp needs an upper bound no lower than its lower one. In an area too small for the
    // margins right falls below left, and the window then sits at left.
    kept.x = std::clamp(window.x, left, std::max(left, right));
    kept.y = std::clamp(window.y, top, std::max(top, bottom));
    return kept;
}

PixelSize AtLeast(PixelSize size, PixelSize minimum) {
    return {std::max(size.width, minimum.width), std::max(size.height, minimum.height)};
}

float DesktopScale(std::optional<std::string_view> gdkScale, std::optional<float> dotsPerInch, bool unitsArePoints) {
    if (unitsArePoints) return 1.0f;
    if (gdkScale) {
        int value = 0;
        const char* end = gdkScale->data() + gdkScale->size();
        const auto [ptr, ec] = std::from_chars(gdkScale->data(), end, value);
        // The whole text must be an integer from 1 to 4; "1.5" or "2x" falls through to the dots
        // per inch.
        if (ec == std::errc() && ptr == end && value >= 1 && value <= 4) return static_cast<float>(value);
    }
    // Rounded to the nearest half: 144 gives 1.5, 168 gives 2, and 480 would give 5 but is held to
    // 4.
    if (dotsPerInch && std::isfinite(*dotsPerInch) && *dotsPerInch >= 144.0f)
        return std::min(4.0f, std::round(*dotsPerInch / 96.0f * 2.0f) / 2.0f);
    return 1.0f;
}

}  // namespace residue
