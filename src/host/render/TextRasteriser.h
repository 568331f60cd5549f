#pragma once

// Draws a text label into a picture at a pixel scale: the laid-out text with
// its inline icons, aligned in its box. The picture covers the box and any
// text that overflows it.

#include "host/render/CairoPtr.h"
#include "host/render/IconSets.h"
#include "host/render/TextLayout.h"
#include "host/render/TextMeasure.h"
#include "platform/Math.h"

namespace residue {

class PictureRasteriser;
class TextLabel;

struct TextPicture {
    CairoSurface surface;   // null when nothing is drawn
    float boxLeft = 0.0f;   // where the box's top-left corner lies in the picture, pixels
    float boxTop = 0.0f;
    float fontSize = 0.0f;  // the size used, layout units
};

class TextRasteriser {
public:
    TextRasteriser(PictureRasteriser& pictures, const IconSets& iconSets);
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    TextPicture Render(const TextLabel& label, Vec2 box, float pixelsPerUnit);

    TextMeasure& measure() { return measure_; }

private:
    static void DrawShape(cairo_t* cr, PangoAttrShape* attr, gboolean doPath, gpointer data);
    void DrawIcon(cairo_t* cr, const InlineIcon& icon, double x, double y, double size);

    PictureRasteriser& pictures_;
    const IconSets& iconSets_;
    TextMeasure measure_;
    const TextLabel* current_ = nullptr;  // the label being drawn, for its icons
};

}  // namespace residue
