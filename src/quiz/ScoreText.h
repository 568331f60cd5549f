#pragma once

// The quiz screen's score label: the right-answer icon and count, two spaces,
// the wrong-answer icon and count.

#include <string>

namespace residue {

inline std::string ScoreLabelText(int correct, int incorrect) {
    return "<sprite=0>" + std::to_string(correct) + "  <sprite=1>" + std::to_string(incorrect);
}

}  // namespace residue
