#pragma once

// The pictures that layered drawing keeps, and the rectangles of them that
// changed in a frame. Free of SDL.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/render/PixelRect.h"

namespace residue {

// 32-bit pixels that the caller owns: `pitch` is counted in pixels.
struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// Copies `area` (cut to both pictures) from one picture to the other.
void CopyArea(const PixelView& from, const PixelView& to, const PixelRect& area);

// Merges rectangles that overlap, or that together cost no more than apart;
// the result covers every input rectangle and no two of its rectangles overlap.
void MergeDamage(std::vector<PixelRect>& rects);

}  // namespace residue
