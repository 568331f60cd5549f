#pragma once

// One picture drawn as the scene asks: a rasterised picture (premultiplied
// ARGB, or A8 for a white one; told apart by its serial, since an address may
// be reused), where it lands and how it is tinted. The scene walk makes these; the software
// compositor and the SDL renderer both draw them. Free of SDL.

#include <cstdint>

#include "host/render/Blend.h"

typedef struct _cairo_surface cairo_surface_t;

namespace residue {

// How a source picture lands on the output: stretched over the rectangle
// (x, y, w, h), mirrored top to bottom when `flip`, then turned by `angle`
// degrees clockwise about (x + centerX, y + centerY).
struct CopyGeometry {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    double angle = 0.0;
    float centerX = 0.0f, centerY = 0.0f;
    bool flip = false;
};

// A picture kept cut to where it shows: it is the part at (left, top) of a
// width x height picture that is empty elsewhere, the one drawn. Width 0:
// the picture is whole.
struct InkFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool cut() const { return width > 0; }
};

struct Raster {
    cairo_surface_t* surface = nullptr;
    std::uint64_t serial = 0;
    InkFrame frame;
};

struct DrawCommand {
    Raster raster;
    CopyGeometry geometry;
    Tint tint;
};

}  // namespace residue
