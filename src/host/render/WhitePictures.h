#pragma once

// Pictures that are white throughout (every pixel white at its own alpha:
// shapes, the drifting outlines, most icons) are kept as their alphas alone,
// a byte a pixel, in cairo's A8 format: a quarter of the memory. Whatever
// turns or uploads a picture takes it back to premultiplied ARGB first.

#include <cstdint>

#include "host/render/CairoPtr.h"

namespace residue {

// Whether width x height premultiplied ARGB pixels (`pitch` pixels a row)
// are all white at their alpha: each channel equals the alpha.
bool WhiteThroughout(const std::uint32_t* pixels, int width, int height, int pitch);

// An ARGB picture that is white throughout as an A8 picture of its alphas;
// any other picture as it is.
CairoSurface KeepWhiteAsAlpha(CairoSurface picture);

// An A8 picture as premultiplied white ARGB, a new surface; null for any other format.
CairoSurface WhiteFromAlpha(cairo_surface_t* alpha);

inline bool IsAlphaOnly(cairo_surface_t* picture) {
    return picture && cairo_image_surface_get_format(picture) == CAIRO_FORMAT_A8;
}

}  // namespace residue
