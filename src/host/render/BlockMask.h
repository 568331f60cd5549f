#pragma once

// A coarse map of a picture's coverage: for every block of kBlock x kBlock
// pixels, whether any pixel in it shows (alpha above zero) and whether every
// pixel in it is fully opaque. Damage is taken from the blocks that show, so a
// moved outline redraws around its strokes rather than its whole box; opaque
// blocks let drawing copy instead of blend and skip what lies under them.
// Free of SDL.

#include <cstdint>
#include <vector>

#include "host/render/PixelRect.h"

namespace residue {

class BlockMask {
public:
    static constexpr int kBlock = 8;

    // Reads width x height premultiplied ARGB pixels, `pitch` pixels a row.
    void Build(const std::uint32_t* pixels, int width, int height, int pitch);
    // The same from alphas only, a byte a pixel.
    void BuildFromAlpha(const std::uint8_t* alpha, int width, int height, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rectangles, in the picture's pixels, that together hold every block that
    // shows: runs of such blocks along a block row, joined downwards where
    // the run below is the same.
    const std::vector<PixelRect>& shown() const { return shown_; }
    // Whether every pixel of `area` (the picture's pixels, cut to the picture)
    // is fully opaque; false for an area that reaches outside the picture.
    bool OpaqueOver(const PixelRect& area) const;
    enum Coverage : std::uint8_t { kEmpty = 0, kPartial = 1, kOpaque = 2 };
    // What the block at block column bx, row by holds.
    Coverage BlockCoverage(int bx, int by) const { return static_cast<Coverage>(blocks_[static_cast<std::size_t>(by) * columns_ + bx]); }
    bool BlockOpaque(int bx, int by) const { return BlockCoverage(bx, by) == kOpaque; }
    int columns() const { return columns_; }

    // A stretch of one block row whose blocks hold the same coverage, in the
    // picture's pixels; each block row is cut into such runs, left to right.
    struct Run {
        int x0 = 0, x1 = 0;
        Coverage coverage = kEmpty;
    };
    const Run* RowBegin(int by) const { return runs_.data() + rowStarts_[static_cast<std::size_t>(by)]; }
    const Run* RowEnd(int by) const { return runs_.data() + rowStarts_[static_cast<std::size_t>(by) + 1]; }

private:
    // `alphas(x0, x1, y, orAlpha, andAlpha)` folds the alphas of pixels
    // [x0, x1) of row y into both.
    template <typename Alphas>
    void Build(int width, int height, const Alphas& alphas);

    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint8_t> blocks_;  // Coverage, row by row
    std::vector<Run> runs_;
    std::vector<std::size_t> rowStarts_;  // of each block row in runs_, and the end
    std::vector<std::uint8_t> opaqueRow_;
    std::vector<PixelRect> shown_;
};

}  // namespace residue
