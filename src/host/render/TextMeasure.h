#pragma once

// Measures a text label's text in layout units: whether it fits its box at a
// size, the size automatic sizing picks, and how large the laid-out text is.
// Uses the same layout as drawing, so what fits here fits on screen.

#include <memory>

#include "platform/Math.h"

namespace residue {

class TextLabel;
class TextLayoutBuilder;

class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // Whether the text fits a box (layout units) at fontSize: nothing overflows
    // or is clipped, and when wrapping no word has to be split.
    bool FitsAt(const TextLabel& label, Vec2 box, float fontSize);
    // The size the label is drawn at: with automatic sizing the largest size in
    // [fontSizeMin, fontSizeMax] at which the text fits (fontSizeMin when none
    // does), else its fontSize.
    float EffectiveFontSize(const TextLabel& label, Vec2 box);
    // Width and height of the laid-out text at fontSize.
    Vec2 SizeAt(const TextLabel& label, Vec2 box, float fontSize);
    // Where the text's ink lies when drawn at fontSize, aligned in its box as
    // drawing aligns it: from the box's top-left corner, y down, layout units.
    // Empty (0 x 0) for a text that draws nothing.
    struct Ink {
        Vec2 topLeft;
        Vec2 size;
    };
    Ink InkAt(const TextLabel& label, Vec2 box, float fontSize);

    TextLayoutBuilder& builder() { return *builder_; }

private:
    bool Fits(const TextLabel& label, Vec2 box, float fontSize, bool scales);

    std::unique_ptr<TextLayoutBuilder> builder_;
};

}  // namespace residue
