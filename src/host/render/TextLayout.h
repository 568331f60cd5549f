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
#include <map>
#include <string>
#include <string_view>
#include <utility>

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

    // Lets go of the fonts and font patterns looked up so far; they are looked
    // up again as texts need them. Every size of every face a text was tried
    // at is kept until then, so this is worth doing when the texts' language
    // changes and the faces in use change with it.
    void ForgetFonts();

    // The label's text at fontSize (layout units) for a box of layout units,
    // in pixels at pixelsPerUnit.
    GObjectPtr<PangoLayout> Build(const TextLabel& label, Vec2 box, float fontSize, float pixelsPerUnit);

private:
    // Ascent and descent as shares of the font size. Unhinted metrics scale
    // with the size, so each face is measured once.
    struct LineShare {
        double ascent = 0.0, descent = 0.0;
    };
    // The Latin face's line, by which lines of every script and inline icons are measured.
    LineShare LatinLine(PangoWeight weight);
    // The line of the font Pango chose for a run (`font` describes it at its size).
    double RunLine(const PangoAnalysis& analysis, const PangoFontDescription* font);
    // Gives every run whose font has a taller line than the Latin face at its
    // size the Latin line height: the glyphs keep their size, only the room
    // above and below them shrinks. Fonts are chosen by script, so this
    // corrects Arabic (whose font's line is 1.55 times the Latin one) and, a
    // little, CJK.
    void MatchLatinLineHeights(PangoLayout* layout);

    GObjectPtr<PangoFontMap> fontMap_;
    GObjectPtr<PangoContext> context_;
    std::map<int, LineShare> latinLines_;
    std::map<std::pair<std::string, const void*>, double> runLines_;  // by family and language
};

// Whether a built layout fits boxWidth x boxHeight pixels, `slack` pixels
// allowed for rounding: no line wider or taller than the box, and (when
// wrapping) no word split across lines, not even where the script would allow
// a break inside it (between two katakana, say).
bool LayoutFits(PangoLayout* layout, float boxWidth, float boxHeight, bool wrap, float slack);

// Where drawing puts a built layout's origin in a box of boxWidth x
// boxHeight pixels (from its top-left corner, y down), aligned as the label
// asks: wrapped lines are already aligned within the box width, an unwrapped
// block is placed as a whole.
Vec2 LayoutOriginInBox(const TextLabel& label, PangoLayout* layout, float boxWidth, float boxHeight);

}  // namespace residue
