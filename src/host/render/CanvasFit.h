#pragma once

// Where the reference canvas (1440 x 2560 layout units, origin at the centre,
// y up) lands in a window or surface of W x H pixels: scaled to fit while
// keeping its 9:16 proportion and centred, the rest being margin. Shared by the
// renderer and the input mapping, so it stays free of SDL.

#include <algorithm>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace residue {

struct CanvasFit {
    int windowWidth = 0;
    int windowHeight = 0;
    float scale = 0.0f;     // pixels per layout unit
    float left = 0.0f;      // pixel position of the canvas's left edge
    float top = 0.0f;       // pixel position of the canvas's top edge
    float width = 0.0f;     // canvas width in pixels
    float height = 0.0f;    // canvas height in pixels

    static CanvasFit For(int windowWidth, int windowHeight) { return Make(windowWidth, windowHeight, false); }

    // The canvas scaled up until it covers the whole window, centred; what
    // sticks out is cut off. Used for the background behind the margins.
    static CanvasFit Covering(int windowWidth, int windowHeight) { return Make(windowWidth, windowHeight, true); }

    static CanvasFit Make(int windowWidth, int windowHeight, bool cover) {
        CanvasFit fit;
        fit.windowWidth = std::max(windowWidth, 0);
        fit.windowHeight = std::max(windowHeight, 0);
        const float byWidth = static_cast<float>(fit.windowWidth) / Scene::kReferenceWidth;
        const float byHeight = static_cast<float>(fit.windowHeight) / Scene::kReferenceHeight;
        fit.scale = cover ? std::max(byWidth, byHeight) : std::min(byWidth, byHeight);
        fit.width = Scene::kReferenceWidth * fit.scale;
        fit.height = Scene::kReferenceHeight * fit.scale;
        fit.left = (static_cast<float>(fit.windowWidth) - fit.width) * 0.5f;
        fit.top = (static_cast<float>(fit.windowHeight) - fit.height) * 0.5f;
        return fit;
    }

    // Canvas point (layout units, y up) to pixel position (y down).
    Vec2 CanvasToPixels(Vec2 canvas) const {
        return {left + width * 0.5f + canvas.x * scale, top + height * 0.5f - canvas.y * scale};
    }

    // Pixel position to canvas point; points in the margins map outside the canvas.
    Vec2 PixelsToCanvas(Vec2 pixels) const {
        if (scale <= 0.0f) return {};
        return {(pixels.x - left - width * 0.5f) / scale, (top + height * 0.5f - pixels.y) / scale};
    }

    bool ContainsPixel(Vec2 pixels) const {
        return pixels.x >= left && pixels.x < left + width && pixels.y >= top && pixels.y < top + height;
    }
};

}  // namespace residue
