#pragma once

// The places of a frame that need drawing again, gathered on a grid of
// kTile x kTile tiles and handed out as a few rectangles: the marked tiles
// of each tile row in runs (a gap of up to kJoinGap tiles is drawn too, which
// costs less than another rectangle), each run joined with the one below it
// while both span the same columns. Free of SDL.

#include <cstdint>
#include <vector>

#include "host/render/PixelRect.h"

namespace residue {

class DamageTiles {
public:
    static constexpr int kTile = 8;
    static constexpr int kJoinGap = 2;

    // A grid over width x height pixels, nothing marked.
    void Reset(int width, int height);
    // Unmarks every tile.
    void Clear();
    // Marks every tile that `area` (cut to the grid) touches.
    void Add(const PixelRect& area);
    // Marks tile column tx of tile row ty, which lie inside the grid.
    void AddTile(int tx, int ty) {
        marks_[static_cast<std::size_t>(ty) * columns_ + tx] = 1;
        if (firstRow_ >= lastRow_) {
            firstRow_ = ty;
            lastRow_ = ty + 1;
        } else if (ty < firstRow_) {
            firstRow_ = ty;
        } else if (ty >= lastRow_) {
            lastRow_ = ty + 1;
        }
    }
    // Marks everything.
    void AddAll() { Add({0, 0, width_, height_}); }
    bool Empty() const { return firstRow_ >= lastRow_; }

    // Replaces `rects` with rectangles, cut to the grid, that cover every
    // marked tile; no two of them overlap.
    void Collect(std::vector<PixelRect>& rects);

private:
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    int firstRow_ = 0, lastRow_ = 0;  // rows that may hold marks: [firstRow_, lastRow_)
    std::vector<std::uint8_t> marks_;
    std::vector<PixelRect> open_;  // runs still growing downwards
    std::vector<PixelRect> next_;
};

}  // namespace residue
