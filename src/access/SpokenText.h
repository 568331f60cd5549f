#pragma once

// How a label's text reads aloud: its rich-text tags left out, an inline
// icon that stands for a word (the right and wrong marks) said as that word,
// Arabic given back as written rather than in the shaped form the label
// draws, and its lines joined (after a comma where a line ends a phrase).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace residue {

struct SpokenTextSource {
    // The logical text of a shaped line, or nothing for text that was never shaped.
    std::function<std::optional<std::string>(std::string_view shaped)> logicalOf;
    // The word an inline icon (its index in the label's icon set) stands for, or "".
    std::function<std::string(int icon)> iconWord;
    // The language reads right to left: a line drawn from several shaped
    // pieces is read from its right end.
    bool rightToLeft = false;
};

std::string SpokenText(std::string_view richText, const SpokenTextSource& source);

}  // namespace residue
