#pragma once

// A rectangle of whole pixels, [x0, x1) x [y0, y1), and the few operations
// that damage tracking needs. Free of SDL so it can be tested on its own.

#include <algorithm>
#include <cstdint>

namespace residue {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t Area() const { return Empty() ? 0 : std::int64_t{x1 - x0} * (y1 - y0); }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }

    bool Intersects(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    // Whether `o` lies wholly inside (an empty `o` always does).
    bool Contains(const PixelRect& o) const {
        return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    PixelRect Intersection(const PixelRect& o) const {
        const PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.Empty() ? PixelRect{} : r;
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace residue
