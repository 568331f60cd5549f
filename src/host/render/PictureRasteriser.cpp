/*
 * Makes cairo pictures from PNG files, SVG files and plain shapes. Rasterise picks the way by the
 * kind of source, while ShapeAlpha and Ring fill the same outlines into alpha-only surfaces.
 * Parsed SVG handles are kept for the life of the object, failed ones included, whereas PNG files
 * are read on each call. Failures come back as null, and file problems go through ReportOnce, so a
 * source drawn every frame does not flood the log.
 */
#include "host/render/PictureRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <librsvg/rsvg.h>

#include "host/render/CairoPixels.h"
#include "host/render/PngReader.h"
#include "host/render/PixmanStretch.h"
#include "platform/Services.h"

namespace residue {
namespace {

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // At most half the shorter side, or the corner arcs would overlap: a 40 x 20 rectangle asked
    // for radius 30 gets 10, which makes its short ends half circles.
    r = std::clamp(r, 0.0, std::min(w, h) * 0.5);
    if (r <= 0.0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    const double pi = 3.14159265358979;
    // Without a new sub-path cairo would join the current point to the first arc by a line, which
    // matters when Ring puts two outlines into one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double x, double y, double w, double h) {
    // A scale of zero would put the cairo context into an error state, and nothing more could be
    // drawn with it.
    if (w <= 0.0 || h <= 0.0) return;
    cairo_save(cr);
    // A unit circle is drawn under a stretched matrix. The path keeps its place once the matrix is
    // restored, so the caller can fill it or add to it in its own coordinates.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void ShapePath(cairo_t* cr, const SpriteSource& source, double x, double y, double w, double h, double radius) {
    if (source.kind == SpriteKind::Circle) EllipsePath(cr, x, y, w, h);
    else RoundRectPath(cr, x, y, w, h, radius);
}

// White coverage of the shape over the whole surface (ARGB or A8 alike).
void FillShape(cairo_surface_t* surface, const SpriteSource& source, int width, int height, float pixelsPerUnit) {
    CairoContext cr(cairo_create(surface));
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 1);
    ShapePath(cr.get(), source, 0, 0, width, height, source.radius * pixelsPerUnit);
    cairo_fill(cr.get());
}

CairoSurface MakeAlphaSurface(int width, int height) {
    // Cairo hands out an error surface rather than null, so both the size check here and the
    // status check below turn failure into the null that callers test for.
    if (width <= 0 || height <= 0) return nullptr;
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

}  // namespace

PictureRasteriser::PictureRasteriser(std::string assetRoot, Log& log) : assetRoot_(std::move(assetRoot)), log_(log) {}

PictureRasteriser::~PictureRasteriser() {
    for (auto& [path, handle] : svgHandles_)
        if (handle) g_object_unref(handle);
}

void PictureRasteriser::ReportOnce(const std::string& key, const std::string& message) {
    // The insert succeeds for a new key only. Callers prefix the path with the kind of problem, so
    // a load failure and a drawing failure of one SVG are each reported.
    if (reported_.insert(key).second) log_.Warning(message);
}

RsvgHandle* PictureRasteriser::SvgHandle(const std::string& path) {
    auto it = svgHandles_.find(path);
    if (it != svgHandles_.end()) return it->second;
    GError* error = nullptr;
    const std::string full = assetRoot_ + "/" + path;
    RsvgHandle* handle = rsvg_handle_new_from_file(full.c_str(), &error);
    if (!handle) {
        ReportOnce("svg:" + path, "Picture " + full + " cannot be read: " + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
    }
    // A null handle is stored too, so a file that failed to load is not tried again. The map owns
    // the handles and callers must not unref them.
    svgHandles_[path] = handle;
    return handle;
}

CairoSurface PictureRasteriser::PngPicture(const std::string& path) {
    // Decoded afresh each time: the caller keeps the texture made from it, and
    // a picture kept here as well would hold every structure drawing twice.
    const std::string full = assetRoot_ + "/" + path;
    Result<CairoSurface> picture = ReadPng(full);
    if (!picture) {
        ReportOnce("png:" + path, "Picture " + full + " cannot be read: " + picture.error());
        return nullptr;
    }
    return std::move(picture).value();
}

CairoSurface PictureRasteriser::Rasterise(const SpriteSource& source, int width, int height, float pixelsPerUnit) {
    switch (source.kind) {
        case SpriteKind::Png: {
            CairoSurface picture = PngPicture(source.path);
            // A width or height of zero or less asks for the picture at its own size.
            if (!picture || width <= 0 || height <= 0) return picture;
            const int pw = cairo_image_surface_get_width(picture.get()), ph = cairo_image_surface_get_height(picture.get());
            // Both sides must be covered: a 100 x 80 picture asked for at 200 x 160 comes back as
            // 100 x 80, but at 100 x 40 it is resampled.
            if (width >= pw && height >= ph) return picture;  // never made larger than it is
            // Made smaller once, smoothly, at the size asked for.
            CairoSurface smaller = MakeArgbSurface(width, height);
            // Without memory for the smaller copy the full-size picture serves, so callers must
            // read the size from the surface and not assume the one they asked for.
            if (!smaller) return picture;
            StretchOrTurnPicture(ReadPixels(picture.get()), width, height, 0.0, false, DrawPixels(smaller.get()));
            // The pixels were written past cairo, which has to be told before it uses the surface
            // again.
            cairo_surface_mark_dirty(smaller.get());
            return smaller;
        }
        case SpriteKind::Svg: {
            RsvgHandle* handle = SvgHandle(source.path);
            CairoSurface surface = handle ? MakeArgbSurface(width, height) : nullptr;
            if (!surface) return nullptr;
            CairoContext cr(cairo_create(surface.get()));
            // Stretch the document over the whole rectangle, as any sprite is stretched.
            gdouble iw = 0.0, ih = 0.0;
            // Each axis has its own scale, so proportions are not kept: a 24 x 24 document asked
            // for at 48 x 96 is scaled by 2 and 4.
            if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &iw, &ih) && iw > 0.0 && ih > 0.0) {
                cairo_scale(cr.get(), width / iw, height / ih);
            } else {
                // A document without a usable size of its own gets the pixel rectangle as its
                // viewport, with no scaling.
                iw = width;
                ih = height;
            }
            const RsvgRectangle viewport{0.0, 0.0, iw, ih};
            GError* error = nullptr;
            if (!rsvg_handle_render_document(handle, cr.get(), &viewport, &error)) {
                ReportOnce("svg-render:" + source.path, "Picture " + source.path + " cannot be drawn: " + (error ? error->message : "unknown error"));
                if (error) g_error_free(error);
                // The surface may be partly drawn by now, so it is dropped rather than returned.
                return nullptr;
            }
            return surface;
        }
        case SpriteKind::RoundRect:
        case SpriteKind::Circle: {
            CairoSurface surface = MakeArgbSurface(width, height);
            if (!surface) return nullptr;
            FillShape(surface.get(), source, width, height, pixelsPerUnit);
            return surface;
        }
        case SpriteKind::Invalid: return nullptr;
    }
    return nullptr;
}

CairoSurface PictureRasteriser::ShapeAlpha(const SpriteSource& source, int width, int height, float pixelsPerUnit) {
    if (!source.IsShape()) return nullptr;
    CairoSurface surface = MakeAlphaSurface(width, height);
    if (!surface) return nullptr;
    FillShape(surface.get(), source, width, height, pixelsPerUnit);
    return surface;
}

CairoSurface PictureRasteriser::Ring(const SpriteSource& source, int width, int height, float border, float pixelsPerUnit) {
    if (!source.IsShape() || border <= 0.0f) return nullptr;
    // Rounded up so that a fractional border fits: a border of 1.5 gives a pad of 2, and the outer
    // outline starts at 0.5, inside the surface.
    const int pad = static_cast<int>(std::ceil(border));
    CairoSurface surface = MakeAlphaSurface(width + 2 * pad, height + 2 * pad);
    if (!surface) return nullptr;
    CairoContext cr(cairo_create(surface.get()));
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 1);
    // With the even-odd rule the area inside both outlines counts as outside, which leaves just
    // the band between them filled.
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
    const double radius = source.radius * pixelsPerUnit;
    // The outer radius grows by the border so that the band is equally wide round the corners; a
    // square corner stays square.
    ShapePath(cr.get(), source, pad - border, pad - border, width + 2.0 * border, height + 2.0 * border,
              radius > 0.0 ? radius + border : 0.0);
    ShapePath(cr.get(), source, pad, pad, width, height, radius);
    cairo_fill(cr.get());
    return surface;
}

void TintSurface(cairo_surface_t* surface, float r, float g, float b, float a) {
    if (!surface) return;
    // Cairo must finish pending drawing before the pixels are touched directly. The loop steps in
    // 32-bit pixels, so an A8 picture must not be passed here.
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    auto scale = [](std::uint32_t v, float f) { return static_cast<std::uint32_t>(std::lround(static_cast<float>(v) * std::clamp(f, 0.0f, 1.0f))); };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            // Colours are premultiplied, so each is scaled by its own factor times alpha. Opaque
            // white, 0xFFFFFFFF, tinted with (1, 0.5, 0, 0.5) becomes 0x80804000.
            row[x] = (scale(p >> 24, a) << 24) | (scale((p >> 16) & 0xFFu, r * a) << 16) |
                     (scale((p >> 8) & 0xFFu, g * a) << 8) | scale(p & 0xFFu, b * a);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace residue
