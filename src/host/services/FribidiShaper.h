#pragma once

#include "platform/Services.h"

namespace residue {

// Arabic display form for a renderer that draws strictly left to right:
// optional removal of vowel marks (harakat) and Eastern Arabic digits, then
// contextual joining into presentation forms (lam-alef ligatures included)
// and reordering into visual order, one line at a time, with a right-to-left
// base direction. Text without any right-to-left letter is returned unchanged.
class FribidiShaper final : public ArabicShaper {
public:
    std::string Shape(std::string_view text, ShapeOptions options) const override;
};

}  // namespace residue
