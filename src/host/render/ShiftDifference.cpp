#include "host/render/ShiftDifference.h"

#include <algorithm>
#include <cstring>

namespace residue {
namespace {

// What a pixel shows: a premultiplied pixel of alpha 0 shows nothing
// whatever its colour bytes hold.
inline std::uint32_t Shown(std::uint32_t argb) { return (argb >> 24) ? argb : 0u; }
inline std::uint32_t Shown(std::uint8_t alpha) { return alpha; }

// Row `qy` of the moved picture against row qy + dy of the unmoved one, over
// columns [xMin, xMax); `Pixel` is a byte of alpha or a 32-bit pixel.
template <typename Pixel>
bool CompareRow(const Pixel* moved, const Pixel* still, int width, int dx, int qy, int xMin, int xMax,
                std::size_t maxSpans, std::vector<RowSpan>& out) {
    auto at = [width](const Pixel* row, int x) -> std::uint32_t {
        return row && x >= 0 && x < width ? Shown(row[x]) : 0u;
    };
    // Where both rows lie inside the picture, whole stretches that agree are skipped at once.
    const int bothFrom = std::max({xMin, 0, -dx}), bothTo = std::min({xMax, width, width - dx});
    // Spans may start left of the picture (x < 0), so an open one is told by a flag.
    bool open = false;
    int start = 0;
    for (int x = xMin; x < xMax;) {
        if (!open && moved && still && x >= bothFrom && x + 8 <= bothTo &&
            std::memcmp(moved + x, still + x + dx, 8 * sizeof(Pixel)) == 0) {
            // Equal bytes show the same; for 32-bit pixels any alpha-0 pixels among them agree too.
            x += 8;
            continue;
        }
        const bool differs = at(moved, x) != at(still, x + dx);
        if (differs && !open) {
            open = true;
            start = x;
        } else if (!differs && open) {
            if (out.size() >= maxSpans) return false;
            out.push_back({qy, start, x});
            open = false;
        }
        ++x;
    }
    if (open) {
        if (out.size() >= maxSpans) return false;
        out.push_back({qy, start, xMax});
    }
    return true;
}

template <typename Pixel>
bool Difference(const Pixel* pixels, int width, int height, std::ptrdiff_t pitch, int dx, int dy, std::size_t maxSpans,
                std::vector<RowSpan>& out) {
    const int xMin = std::min(0, -dx), xMax = std::max(width, width - dx);
    const int yMin = std::min(0, -dy), yMax = std::max(height, height - dy);
    auto row = [&](int y) -> const Pixel* { return y >= 0 && y < height ? pixels + y * pitch : nullptr; };
    for (int qy = yMin; qy < yMax; ++qy)
        if (!CompareRow(row(qy), row(qy + dy), width, dx, qy, xMin, xMax, maxSpans, out)) return false;
    return true;
}

}  // namespace

bool ShiftDifference(const PixelSource& picture, int dx, int dy, std::size_t maxSpans, std::vector<RowSpan>& out) {
    const std::size_t before = out.size();
    const bool fits = picture.whiteAlpha
                          ? Difference(picture.whiteAlpha, picture.width, picture.height, picture.pitch, dx, dy,
                                       before + maxSpans, out)
                          : picture.pixels && Difference(picture.pixels, picture.width, picture.height, picture.pitch, dx,
                                                         dy, before + maxSpans, out);
    if (!fits) out.resize(before);
    return fits;
}

}  // namespace residue
