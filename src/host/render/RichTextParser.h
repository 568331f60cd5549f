#pragma once

// Splits a label's rich text into runs of plain text with the style in force.
// Known tags: <sprite=N>, <font=NAME>, <material=NAME>, <color=...>, <size=...>,
// <cspace=...> and the closing tags of all but sprite. Anything else that looks
// like a tag (unknown name, bad value) stays in the text as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace residue {

struct RichStyle {
    std::optional<Color> color;   // none: the label's colour
    std::string font;             // family name; empty: the label's
    std::string material;         // weight name; empty: the label's
    float sizeFactor = 1.0f;      // times the label's font size ...
    std::optional<float> size;    // ... unless an absolute size in layout units is set
    float letterSpacingEm = 0.0f; // extra space per character, in em of the run's size
    float letterSpacingUnits = 0.0f;  // or in layout units

    friend bool operator==(const RichStyle&, const RichStyle&) = default;
};

struct RichSegment {
    std::string text;   // empty for an inline icon
    RichStyle style;
    int sprite = -1;    // index into the label's icon set, or -1
};

std::vector<RichSegment> ParseRichText(std::string_view text);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name such as "red".
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace residue
