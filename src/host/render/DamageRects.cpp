/*
 * Copies pixels between two pictures at the same coordinates, and reduces a list of damaged
 * rectangles in place by joining pairs until no pair is worth joining.
 */
#include "host/render/DamageRects.h"

#include <algorithm>
#include <cstring>

namespace residue {

void CopyArea(const PixelView& from, const PixelView& to, const PixelRect& area) {
    // Cutting to the smaller width and height keeps both row pointers inside their pictures, and
    // negative coordinates are cut off at 0.
    const PixelRect bounds =
        area.Intersection({0, 0, std::min(from.width, to.width), std::min(from.height, to.height)});
    if (bounds.Empty()) return;
    const std::size_t bytes = static_cast<std::size_t>(bounds.Width()) * sizeof(std::uint32_t);
    for (int y = bounds.y0; y < bounds.y1; ++y) std::memcpy(to.Row(y) + bounds.x0, from.Row(y) + bounds.x0, bytes);
}

void MergeDamage(std::vector<PixelRect>& rects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
    // The search starts over after a join, since the larger rectangle may now reach one already
    // passed. It ends because each join removes one rectangle. Two 8 x 8 squares side by side are
    // joined: 128 pixels together, 64 + 64 apart.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const PixelRect both = rects[i].Union(rects[j]);
                // Overlapping rectangles are joined, and so are ones that the
                // rectangle holding both costs no more than.
                if (rects[i].Intersects(rects[j]) || both.Area() <= rects[i].Area() + rects[j].Area()) {
                    rects[i] = both;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
}

}  // namespace residue
