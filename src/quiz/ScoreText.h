#pragma once

// The quiz screen's score label and the results screen's score line.

#include <optional>
#include <string>
#include <string_view>

namespace residue {

// The right-answer icon and count, two spaces, the wrong-answer icon and count.
inline std::string ScoreLabelText(int correct, int incorrect) {
    return "<sprite=0>" + std::to_string(correct) + "  <sprite=1>" + std::to_string(incorrect);
}

// The results screen's second line (the new best, or that it was practice):
// the bold cut of the app's own typeface, its letters a little closer
// together (any closer and this typeface's letters touch).
inline constexpr std::string_view kEndScoreLineFontFace = "Noto Sans Bold";
inline constexpr std::string_view kEndScoreLineLetterSpacing = "-0.02em";

// The results text: the score line, then, when there is a second line, that
// line in smaller black letters below it.
inline std::string EndScoreText(int correct, int incorrect, std::optional<std::string_view> secondLine) {
    std::string text = " <sprite=0>" + std::to_string(correct) + "   <sprite=1>" + std::to_string(incorrect);
    if (secondLine) {
        text += "<font=\"" + std::string(kEndScoreLineFontFace) + "\"><color=#000000><size=41%><cspace=" +
                std::string(kEndScoreLineLetterSpacing) + ">\n";
        text += *secondLine;
    }
    return text;
}

}  // namespace residue
