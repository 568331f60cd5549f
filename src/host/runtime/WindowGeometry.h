#pragma once

// The window's size and place, kept for the next start in the store under a
// key of its own, "windowGeometry", as "X Y WIDTH HEIGHT". Nothing else in the
// store is read or written here; a value this code cannot read is left alone
// and the window opens at its first place.

#include <optional>
#include <string>

#include "host/runtime/WindowPlacement.h"
#include "platform/Services.h"

namespace residue {

inline constexpr const char* kWindowGeometryKey = "windowGeometry";

// The remembered rectangle: null when none is kept, or when the kept value is
// not four whole numbers with a size between 1 and 100000 (then `damaged`
// holds the value as it was found).
struct RememberedWindow {
    std::optional<ScreenRect> rect;
    std::optional<std::string> damaged;
};
RememberedWindow ReadWindowGeometry(const KeyValueStore& store);

// Keeps the rectangle, unless the store holds it already.
void WriteWindowGeometry(KeyValueStore& store, ScreenRect rect);

std::string FormatWindowGeometry(ScreenRect rect);
std::optional<ScreenRect> ParseWindowGeometry(const std::string& text);

}  // namespace residue
