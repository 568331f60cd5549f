/*
 * Keeps one byte per tile to note where the frame needs drawing, and turns the marks into
 * rectangles that do not overlap. Reset sizes the grid, Add sets marks and widens the range of
 * rows that may hold them, and Collect and Clear look only at that range. Collect leaves the marks
 * standing, so Clear has to follow before the next frame's damage is added.
 */
#include "host/render/DamageTiles.h"

#include <algorithm>
#include <cstring>

namespace residue {

void DamageTiles::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up so that a partial tile at the edge counts: 20 pixels give 27 / 8 = 3 columns, the
    // last one 4 pixels wide.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    marks_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    firstRow_ = lastRow_ = 0;
}

void DamageTiles::Clear() {
    if (firstRow_ < lastRow_)
        std::memset(marks_.data() + static_cast<std::size_t>(firstRow_) * columns_, 0,
                    static_cast<std::size_t>(lastRow_ - firstRow_) * columns_);
    firstRow_ = lastRow_ = 0;
}

void DamageTiles::Add(const PixelRect& area) {
    const PixelRect cut = area.Intersection({0, 0, width_, height_});
    if (cut.Empty()) return;
    // The end is exclusive, hence the step back by one pixel: columns 8 to 16 touch tile 1 alone,
    // as 15 / 8 + 1 = 2.
    const int tx0 = cut.x0 / kTile, tx1 = (cut.x1 - 1) / kTile + 1;
    const int ty0 = cut.y0 / kTile, ty1 = (cut.y1 - 1) / kTile + 1;
    for (int ty = ty0; ty < ty1; ++ty)
        std::memset(marks_.data() + static_cast<std::size_t>(ty) * columns_ + tx0, 1, static_cast<std::size_t>(tx1 - tx0));
    if (firstRow_ >= lastRow_) {
        firstRow_ = ty0;
        lastRow_ = ty1;
    } else {
        firstRow_ = std::min(firstRow_, ty0);
        lastRow_ = std::max(lastRow_, ty1);
    }
}

void DamageTiles::Collect(std::vector<PixelRect>& rects) {
    rects.clear();
    open_.clear();
    // Runs one row past the last on purpose: that round finds no runs, so whatever is still open
    // is handed out.
    for (int ty = firstRow_; ty <= lastRow_; ++ty) {
        next_.clear();
        if (ty < lastRow_) {
            const std::uint8_t* row = marks_.data() + static_cast<std::size_t>(ty) * columns_;
            const int y0 = ty * kTile, y1 = std::min(y0 + kTile, height_);
            for (int tx = 0; tx < columns_;) {
                if (!row[tx]) {
                    ++tx;
                    continue;
                }
                int end = tx + 1;
                // Extend over marked tiles and over short gaps that lead to more.
                for (int look = end; look < columns_ && look <= end + kJoinGap; ++look)
                    if (row[look]) end = look + 1;
                const PixelRect run{tx * kTile, y0, std::min(end * kTile, width_), y1};
                auto above = std::find_if(open_.begin(), open_.end(), [&](const PixelRect& o) {
                    return o.x0 == run.x0 && o.x1 == run.x1 && o.y1 == run.y0;
                });
                if (above != open_.end()) {
                    next_.push_back({above->x0, above->y0, above->x1, run.y1});
                    *above = PixelRect{};  // taken
                } else {
                    next_.push_back(run);
                }
                tx = end;
            }
        }
        for (const PixelRect& o : open_)
            if (!o.Empty()) rects.push_back(o);
        std::swap(open_, next_);
    }
}

}  // namespace residue
