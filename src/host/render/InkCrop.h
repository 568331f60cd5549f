#pragma once

// Pictures cut down to where they show: a text is rasterised over its whole
// label box, which is mostly empty around a short word, and what is kept of
// it (and of every picture made from it) is then the box's size. Cutting to
// the pixels with any alpha keeps the very pixels at the same places, in a
// fraction of the memory.

#include "host/render/CairoPtr.h"

namespace residue {

// A copy of `picture` (premultiplied ARGB) cut to the smallest rectangle
// holding every pixel that shows, whose top-left corner was at (left, top)
// of the picture; null, with left and top 0, when cutting would save less
// than a quarter of it. A picture that shows nothing is cut to one pixel.
CairoSurface CropToInk(cairo_surface_t* picture, int& left, int& top);

}  // namespace residue
