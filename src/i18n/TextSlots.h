#pragma once

// Filling a translated pattern's slot ("{n}", "{time}", ...) with its value.

#include <string>
#include <string_view>

namespace residue {

// Puts the value where the slot first stands; a pattern without the slot
// (a translation that leaves it out) is kept as it is.
inline void FillSlot(std::string& text, std::string_view slot, std::string_view value) {
    const std::size_t at = text.find(slot);
    if (at != std::string::npos) text.replace(at, slot.size(), value);
}

inline void FillSlot(std::string& text, std::string_view slot, int value) {
    FillSlot(text, slot, std::to_string(value));
}

}  // namespace residue
