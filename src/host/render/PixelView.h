#pragma once

// 32-bit pixels that drawing writes into. Free of SDL.

#include <cstddef>
#include <cstdint>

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

}  // namespace residue
