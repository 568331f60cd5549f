#pragma once

// Builds the Pango layout of a text label: its rich text as runs with
// attributes, the font ("Noto Sans" with fontconfig's fallback for other
// scripts, weight from the material), wrapping, alignment and the scene's text
// language (which picks the regional forms of Han characters). Text is laid
// out strictly left to right in the order given: Arabic arrives already in
// display order and must not be reordered again. Lines and inline icons take
// the Latin face's line height in every script, so that a label sized to fit
// its box draws Arabic or CJK text as large as Latin text of the same role.

#include <pango/pangocairo.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/render/CairoPtr.h"
#include "platform/Math.h"

namespace residue {

class TextLabel;

// The data of an inline icon's shape attribute.
struct InlineIcon {
    int index = 0;   // entry of the label's icon set
    Color color;     // the colour of the run it stands in
};

PangoWeight WeightForMaterial(std::string_view material);

// A font tag's face, such as "Noto Sans Bold": its family and, when its last
// word names a weight, that weight ("Noto Sans" alone has none).
struct FontFace {
    std::string family;
    std::optional<PangoWeight> weight;
};
FontFace SplitFontFace(std::string_view face);

class TextLayoutBuilder {
public:
    TextLayoutBuilder();
    TextLayoutBuilder(const TextLayoutBuilder&) = delete;
    TextLayoutBuilder& operator=(const TextLayoutBuilder&) = delete;

    PangoContext* context() const { return context_.get(); }

    // The label's text at fontSize (layout units) for a box of layout units,
    // in pixels at pixelsPerUnit.
    GObjectPtr<PangoLayout> Build(const TextLabel& label, Vec2 box, float fontSize, float pixelsPerUnit);

private:
    GObjectPtr<PangoFontMap> fontMap_;
    GObjectPtr<PangoContext> context_;
};

// Whether a built layout fits boxWidth x boxHeight pixels: no line wider or
// taller than the box, and (when wrapping) no word split across lines.
bool LayoutFits(PangoLayout* layout, float boxWidth, float boxHeight, bool wrap);

}  // namespace residue
