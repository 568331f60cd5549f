#pragma once

// Drawing premultiplied ARGB pictures onto 32-bit pixels: a picture at a
// whole-pixel place, cut to a clip, its colour multiplied by a tint and laid
// over what is there by its alpha. The compositor's only way of drawing, so a
// region drawn alone and the same region drawn as part of the whole frame get
// the same pixels. Free of SDL.

#include <cstdint>

#include "host/render/PixelView.h"
#include "host/render/PixelRect.h"

namespace residue {

class BlockMask;

// Read-only premultiplied ARGB pixels, or for a picture that is white
// throughout (outlines and icons, which their tint colours) only its alpha,
// a byte a pixel; `pitch` is counted in pixels.
struct PixelSource {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    const std::uint8_t* whiteAlpha = nullptr;  // instead of `pixels`
    const std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    const std::uint8_t* AlphaRow(int y) const { return whiteAlpha + static_cast<std::ptrdiff_t>(y) * pitch; }
    bool valid() const { return pixels || whiteAlpha; }
};

// Colour and alpha a picture is multiplied by (255: unchanged).
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool White() const { return r == 255 && g == 255 && b == 255; }
    bool Identity() const { return White() && a == 255; }
    friend bool operator==(const Tint&, const Tint&) = default;
};

// round(v / 255) for v up to 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t v) { return (v + 128u + ((v + 128u) >> 8)) >> 8; }

// Draws `picture` with its top-left corner at (x, y) over `out` inside `clip`.
// `mask`, when given, is the picture's block mask: blocks it marks opaque are
// copied (with an opaque tint) rather than blended.
void BlendPicture(const PixelView& out, const PixelRect& clip, const PixelSource& picture, const BlockMask* mask, int x,
                  int y, Tint tint);

// Sets every pixel of `area` (cut to `out`) to `argb`.
void FillArea(const PixelView& out, const PixelRect& area, std::uint32_t argb);

}  // namespace residue
