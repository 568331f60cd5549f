/*
 * Loads a PNG through cairo and converts it when it does not arrive as ARGB32.
 */
#include "host/render/PngReader.h"

namespace residue {

Result<CairoSurface> ReadPng(const std::string& path) {
    CairoSurface loaded(cairo_image_surface_create_from_png(path.c_str()));
    // Cairo returns an error surface, not null, for a file it cannot read, so the status decides.
    if (const cairo_status_t status = cairo_surface_status(loaded.get()); status != CAIRO_STATUS_SUCCESS) {
        return Failure(status == CAIRO_STATUS_FILE_NOT_FOUND ? "no such file" : cairo_status_to_string(status));
    }
    if (cairo_image_surface_get_format(loaded.get()) == CAIRO_FORMAT_ARGB32) return loaded;
    // Pictures without alpha come as RGB24: painted into ARGB32 so that the
    // renderer reads one layout.
    CairoSurface argb = MakeArgbSurface(cairo_image_surface_get_width(loaded.get()), cairo_image_surface_get_height(loaded.get()));
    if (!argb) return Failure("out of memory");
    CairoContext cr(cairo_create(argb.get()));
    // Source replaces the target pixels outright, with no blending.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), loaded.get(), 0, 0);
    cairo_paint(cr.get());
    // The context goes first, then the flush completes the pixels for direct reading.
    cr.reset();
    cairo_surface_flush(argb.get());
    return argb;
}

}  // namespace residue
