#pragma once

// Turns sprite sources into pixels (premultiplied ARGB cairo surfaces): SVG
// files rasterised at the requested size, PNG files as they are, rounded
// rectangles and circles drawn from geometry. Shared by the sprite textures and
// the inline icons of text. A missing or broken file is reported once.

#include <map>
#include <set>
#include <string>

#include "host/render/CairoPtr.h"
#include "host/render/SpriteSource.h"

typedef struct _RsvgHandle RsvgHandle;

namespace residue {

class Log;

class PictureRasteriser {
public:
    PictureRasteriser(std::string assetRoot, Log& log);
    ~PictureRasteriser();
    PictureRasteriser(const PictureRasteriser&) = delete;
    PictureRasteriser& operator=(const PictureRasteriser&) = delete;

    // A picture of the source; width and height are pixels (a PNG comes at
    // its own size unless that is larger), pixelsPerUnit turns a corner
    // radius into pixels. Null when the source cannot be drawn.
    CairoSurface Rasterise(const SpriteSource& source, int width, int height, float pixelsPerUnit);
    // A shape (white throughout) as its alphas alone, an A8 picture: the
    // alphas of Rasterise's picture, filled at a quarter of the cost.
    CairoSurface ShapeAlpha(const SpriteSource& source, int width, int height, float pixelsPerUnit);

    // The border ring of a shape, border pixels wide, around a shape of
    // width x height; the surface is (width + 2 border) x (height + 2 border).
    // Null for pictures that are not shapes. An A8 picture: white throughout.
    CairoSurface Ring(const SpriteSource& source, int width, int height, float border, float pixelsPerUnit);

    // Reports a problem with a source once, however often it is drawn.
    void ReportOnce(const std::string& key, const std::string& message);

private:
    RsvgHandle* SvgHandle(const std::string& path);
    CairoSurface PngPicture(const std::string& path);

    std::string assetRoot_;
    Log& log_;
    std::map<std::string, RsvgHandle*> svgHandles_;  // null: failed to load
    std::set<std::string> reported_;
};

// Multiplies a picture by a colour (a tinted white picture takes the colour).
void TintSurface(cairo_surface_t* surface, float r, float g, float b, float a);

}  // namespace residue
