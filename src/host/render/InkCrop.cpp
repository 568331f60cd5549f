/*
 * Finds the bounding box of the pixels with non-zero alpha row by row, then copies it into a new
 * surface if that saves enough.
 */
#include "host/render/InkCrop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "host/render/CairoPixels.h"

namespace residue {

CairoSurface CropToInk(cairo_surface_t* picture, int& left, int& top) {
    left = top = 0;
    if (!picture || cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32) return nullptr;
    cairo_surface_flush(picture);
    const PixelSource pixels = ReadPixels(picture);
    int x0 = pixels.width, x1 = 0, y0 = pixels.height, y1 = 0;
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        int first = 0;
        while (first < pixels.width && (row[first] >> 24) == 0) ++first;
        if (first == pixels.width) continue;
        // This needs no bounds check, because the scan from the left has already found a showing
        // pixel in the row.
        int last = pixels.width - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x0 >= x1) x0 = y0 = 0, x1 = y1 = 1;  // nothing shows
    const long long kept = static_cast<long long>(x1 - x0) * (y1 - y0);
    // Of a 100 x 100 picture, a box of 7500 pixels is still cut, while 7501 returns null.
    if (kept * 4 > static_cast<long long>(pixels.width) * pixels.height * 3) return nullptr;
    CairoSurface cut = MakeArgbSurface(x1 - x0, y1 - y0);
    if (!cut) return nullptr;
    const PixelView into = DrawPixels(cut.get());
    for (int y = y0; y < y1; ++y)
        std::memcpy(into.Row(y - y0), pixels.Row(y) + x0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
    cairo_surface_mark_dirty(cut.get());
    // Set only once the copy exists, so each null return leaves both at 0.
    left = x0;
    top = y0;
    return cut;
}

}  // namespace residue
