#pragma once

// The pixels of a cairo ARGB image surface as the renderer's own pixel
// types: to read (premultiplied ARGB) or to draw into. Whoever writes into
// a surface's pixels tells cairo with cairo_surface_mark_dirty.

#include <cstdint>

#include "host/render/Blend.h"
#include "host/render/CairoPtr.h"
#include "host/render/PixelView.h"

namespace residue {

inline PixelSource ReadPixels(cairo_surface_t* surface) {
    return {reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)),
            cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
            cairo_image_surface_get_stride(surface) / 4};
}

inline PixelView DrawPixels(cairo_surface_t* surface) {
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface) / 4};
}

}  // namespace residue
