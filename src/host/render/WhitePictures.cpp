/*
 * Converts pictures between premultiplied ARGB and alpha-only A8 when every pixel is white at its
 * own alpha. KeepWhiteAsAlpha uses WhiteThroughout to decide whether the colours can go, and
 * WhiteFromAlpha rebuilds them exactly by repeating the alpha in all four bytes.
 */
#include "host/render/WhitePictures.h"

#include <cstddef>

#include "host/render/CairoPixels.h"

namespace residue {

// Multiplying by 0x01010101 copies the alpha into each byte: 0x80 gives 0x80808080. Fully
// transparent pixels pass as 0, and so does a picture without pixels.
bool WhiteThroughout(const std::uint32_t* pixels, int width, int height, int pitch) {
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x] != (row[x] >> 24) * 0x01010101u) return false;
    }
    return true;
}

CairoSurface KeepWhiteAsAlpha(CairoSurface picture) {
    if (!picture || cairo_image_surface_get_format(picture.get()) != CAIRO_FORMAT_ARGB32) return picture;
    cairo_surface_flush(picture.get());
    const PixelSource argb = ReadPixels(picture.get());
    if (!WhiteThroughout(argb.pixels, argb.width, argb.height, argb.pitch)) return picture;
    CairoSurface alpha(cairo_image_surface_create(CAIRO_FORMAT_A8, argb.width, argb.height));
    // Cairo reports a failed creation through the status, not a null pointer; the ARGB picture is
    // then handed back unchanged.
    if (cairo_surface_status(alpha.get()) != CAIRO_STATUS_SUCCESS) return picture;
    unsigned char* data = cairo_image_surface_get_data(alpha.get());
    const int stride = cairo_image_surface_get_stride(alpha.get());
    for (int y = 0; y < argb.height; ++y) {
        const std::uint32_t* from = argb.Row(y);
        // The A8 stride is in bytes and may exceed the width, so rows are stepped by it.
        unsigned char* to = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < argb.width; ++x) to[x] = static_cast<unsigned char>(from[x] >> 24);
    }
    cairo_surface_mark_dirty(alpha.get());
    return alpha;
}

CairoSurface WhiteFromAlpha(cairo_surface_t* alpha) {
    if (!IsAlphaOnly(alpha)) return nullptr;
    cairo_surface_flush(alpha);
    const int w = cairo_image_surface_get_width(alpha), h = cairo_image_surface_get_height(alpha);
    CairoSurface argb = MakeArgbSurface(w, h);
    if (!argb) return nullptr;
    const unsigned char* data = cairo_image_surface_get_data(alpha);
    const int stride = cairo_image_surface_get_stride(alpha);
    const PixelView to = DrawPixels(argb.get());
    for (int y = 0; y < h; ++y) {
        const unsigned char* from = data + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint32_t* row = to.Row(y);
        for (int x = 0; x < w; ++x) row[x] = std::uint32_t{from[x]} * 0x01010101u;
    }
    // Tells cairo that the pixels were written behind its back.
    cairo_surface_mark_dirty(argb.get());
    return argb;
}

}  // namespace residue
