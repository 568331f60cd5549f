#pragma once

// Where a picture moved by a few whole pixels changes the output: the pixels
// at which the picture at its new place differs from itself at the old one.
// A thin outline moved by a pixel changes a sliver along its strokes, far
// less than the blocks it shows in, so a moved picture damages only these.
// Free of SDL.

#include <cstdint>
#include <vector>

#include "host/render/Blend.h"

namespace residue {

// Pixels [x0, x1) of row y.
struct RowSpan {
    int y = 0, x0 = 0, x1 = 0;
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// Appends to `out`, row by row and left to right, the spans of pixels q (in
// the moved picture's own pixels) where picture(q) differs from
// picture(q + (dx, dy)), that is where the picture drawn at (x, y) and the
// one drawn at (x - dx, y - dy) give a pixel different colour; outside the
// picture, and wherever the alpha is 0, nothing shows. False, with `out` as
// it was, once more than `maxSpans` spans would be needed.
bool ShiftDifference(const PixelSource& picture, int dx, int dy, std::size_t maxSpans, std::vector<RowSpan>& out);

}  // namespace residue
