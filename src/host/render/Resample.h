#pragma once

// Stretching, turning and mirroring premultiplied ARGB pixels, sampled
// bilinearly, with pictures shrunk to less than half first averaged down by
// halves so that no source pixel is skipped. It is what every animated
// picture goes through each frame as it grows or turns, so it walks the
// target in fixed-point steps instead of mapping each pixel afresh. Free of
// SDL and cairo. Sources are premultiplied ARGB pixels (`PixelSource::pixels`).

#include <cstdint>
#include <vector>

#include "host/render/Blend.h"
#include "host/render/PixelView.h"

namespace residue {

// Where a target pixel's centre lands in the source, in source pixels
// (a source pixel's centre lies at its index + 0.5): the target's (0.5, 0.5)
// at `origin`, one target pixel right moves by `alongX`, one down by `alongY`.
struct SourceMapping {
    double originX = 0.0, originY = 0.0;
    double alongXx = 1.0, alongXy = 0.0;
    double alongYx = 0.0, alongYy = 1.0;
};

// How samples beyond the source's edge are taken.
enum class Edge {
    Repeat,       // the edge pixel goes on (a picture's own rectangle keeps sharp edges)
    Transparent,  // nothing lies beyond (a turned picture's edges fade out smoothly)
};

// Fills every pixel of `target` with the source sampled bilinearly at the
// point `mapping` gives.
void ResampleBilinear(const PixelSource& source, const PixelView& target, const SourceMapping& mapping, Edge edge);

// The source averaged over pairs of columns (when `halveWidth`) and pairs
// of rows (when `halveHeight`); an odd last column or row is paired with
// itself. `into` receives the pixels, `width` and `height` their size.
void HalveInto(const PixelSource& source, bool halveWidth, bool halveHeight, std::vector<std::uint32_t>& into, int& width,
               int& height);

// `source` stretched to width x height, mirrored top to bottom when `flip`,
// turned by `radians` clockwise (y down) about its centre, into `target`
// whose size holds the turned picture (its centre at the target's centre).
// Shrinking to less than half averages the source down by halves first.
void TransformPicture(const PixelSource& source, int width, int height, double radians, bool flip, const PixelView& target);

}  // namespace residue
