/*
 * Reduces a picture's alphas to one coverage value per block, then derives two run lists from
 * those values. Both public builders hand the shared template a callback that folds a stretch of
 * one pixel row into an OR and an AND of alphas. A nonzero OR means something in the block shows;
 * an AND of 255 means the whole stretch is opaque. Each block row is then cut into coverage runs
 * for drawing and into rectangles of visible blocks, which grow downwards while their columns
 * repeat. A rebuild replaces all earlier results.
 */
#include "host/render/BlockMask.h"

#include <algorithm>

namespace residue {

void BlockMask::Build(const std::uint32_t* pixels, int width, int height, int pitch) {
    Build(width, height, [&](int x0, int x1, int y, std::uint32_t& orAlpha, std::uint32_t& andAlpha) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        // Whole pixels are folded and only the top byte is kept at the end, so the colour bits
        // gathered along the way don't matter.
        std::uint32_t o = 0, a = 0xFF000000u;
        for (int x = x0; x < x1; ++x) {
            o |= row[x];
            a &= row[x];
        }
        orAlpha |= o >> 24;
        andAlpha &= a >> 24;
    });
}

void BlockMask::BuildFromAlpha(const std::uint8_t* alpha, int width, int height, int pitch) {
    Build(width, height, [&](int x0, int x1, int y, std::uint32_t& orAlpha, std::uint32_t& andAlpha) {
        const std::uint8_t* row = alpha + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = x0; x < x1; ++x) {
            orAlpha |= row[x];
            andAlpha &= row[x];
        }
    });
}

template <typename Alphas>
void BlockMask::Build(int width, int height, const Alphas& alphas) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up so that a cut-off edge block still counts: a width of 20 gives 3 columns, the
    // last covering pixels 16 to 19.
    columns_ = (width_ + kBlock - 1) / kBlock;
    rows_ = (height_ + kBlock - 1) / kBlock;
    blocks_.assign(static_cast<std::size_t>(columns_) * rows_, kEmpty);
    runs_.clear();
    rowStarts_.clear();
    shown_.clear();
    std::vector<std::uint8_t> any(static_cast<std::size_t>(columns_), 0);
    std::vector<PixelRect> open;  // runs of the row above, still growing downwards
    std::vector<PixelRect> runs;
    for (int by = 0; by < rows_; ++by) {
        const int y0 = by * kBlock, y1 = std::min(y0 + kBlock, height_);
        std::fill(any.begin(), any.end(), std::uint8_t{0});
        std::vector<std::uint8_t>& opaque = opaqueRow_;
        opaque.assign(static_cast<std::size_t>(columns_), 1);
        for (int y = y0; y < y1; ++y) {
            for (int bx = 0; bx < columns_; ++bx) {
                // Starting values that leave the folds unchanged: 0 for OR, 255 for AND.
                std::uint32_t orAlpha = 0, andAlpha = 0xFF;
                alphas(bx * kBlock, std::min(bx * kBlock + kBlock, width_), y, orAlpha, andAlpha);
                if (orAlpha) any[bx] = 1;
                if (andAlpha != 0xFF) opaque[bx] = 0;
            }
        }
        std::uint8_t* row = blocks_.data() + static_cast<std::size_t>(by) * columns_;
        for (int bx = 0; bx < columns_; ++bx) row[bx] = !any[bx] ? kEmpty : opaque[bx] ? kOpaque : kPartial;
        // Recorded before the row's runs are added; it is also where the row above ends, which
        // RowEnd relies on.
        rowStarts_.push_back(runs_.size());
        for (int bx = 0; bx < columns_;) {
            int end = bx + 1;
            while (end < columns_ && row[end] == row[bx]) ++end;
            runs_.push_back({bx * kBlock, std::min(end * kBlock, width_), static_cast<Coverage>(row[bx])});
            bx = end;
        }
        // Partial blocks at the right and bottom edges are opaque only over the picture;
        // OpaqueOver never looks outside it.
        runs.clear();
        for (int bx = 0; bx < columns_;) {
            if (!any[bx]) {
                ++bx;
                continue;
            }
            int end = bx;
            while (end < columns_ && any[end]) ++end;
            runs.push_back({bx * kBlock, y0, std::min(end * kBlock, width_), y1});
            bx = end;
        }
        // A run continues one of the row above when it spans the same columns.
        std::vector<PixelRect> next;
        next.reserve(runs.size());
        for (const PixelRect& run : runs) {
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const PixelRect& o) { return o.x0 == run.x0 && o.x1 == run.x1 && o.y1 == run.y0; });
            // Taking the match out of open leaves there only rectangles that nothing continues.
            // With blocks 0 and 1 showing in two rows, {0, 0, 16, 8} grows to {0, 0, 16, 16}; if
            // only block 0 shows in the third, that one is finished and {0, 16, 8, 24} starts.
            if (same != open.end()) {
                PixelRect grown = *same;
                grown.y1 = run.y1;
                open.erase(same);
                next.push_back(grown);
            } else {
                next.push_back(run);
            }
        }
        shown_.insert(shown_.end(), open.begin(), open.end());  // ended above this row
        open = std::move(next);
    }
    // Rectangles that reach the last block row have no row below to end them.
    shown_.insert(shown_.end(), open.begin(), open.end());
    // The closing entry gives the last block row its end.
    rowStarts_.push_back(runs_.size());
}

bool BlockMask::OpaqueOver(const PixelRect& area) const {
    // Tested before the bounds, so an empty area passes wherever it lies.
    if (area.Empty()) return true;
    if (area.x0 < 0 || area.y0 < 0 || area.x1 > width_ || area.y1 > height_) return false;
    // The end is exclusive, hence the - 1: x from 0 to 8 touches block 0 only. Whole blocks are
    // judged, so opaque pixels inside a partial block still give false.
    const int bx0 = area.x0 / kBlock, bx1 = (area.x1 - 1) / kBlock;
    const int by0 = area.y0 / kBlock, by1 = (area.y1 - 1) / kBlock;
    for (int by = by0; by <= by1; ++by)
        for (int bx = bx0; bx <= bx1; ++bx)
            if (!BlockOpaque(bx, by)) return false;
    return true;
}

}  // namespace residue
