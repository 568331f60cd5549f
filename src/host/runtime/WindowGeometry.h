#pragma once

// The window's size and place, kept for the next start as "X Y WIDTH HEIGHT"
// in a small file of the app's state (window-geometry in the state folder),
// apart from the learner's records. Earlier versions kept it in the store
// under the key "windowGeometry": that value is read while the file does not
// exist yet, and never written again. A value this code cannot read is left
// alone and the window opens at its first place.

#include <filesystem>
#include <optional>
#include <string>

#include "host/Result.h"
#include "host/runtime/WindowPlacement.h"
#include "platform/Services.h"

namespace residue {

inline constexpr const char* kWindowGeometryKey = "windowGeometry";
inline constexpr const char* kWindowGeometryFileName = "window-geometry";

// The remembered rectangle: null when none is kept, or when the kept value is
// not four whole numbers with a size between 1 and 100000 (then `damaged`
// holds the value as it was found).
struct RememberedWindow {
    std::optional<ScreenRect> rect;
    std::optional<std::string> damaged;
};
RememberedWindow ReadWindowGeometry(const std::filesystem::path& stateFolder, const KeyValueStore& store);

// Keeps the rectangle, unless the file holds it already; a failure is one line
// saying why not. The store is not written.
Result<> WriteWindowGeometry(const std::filesystem::path& stateFolder, ScreenRect rect);

std::string FormatWindowGeometry(ScreenRect rect);
std::optional<ScreenRect> ParseWindowGeometry(const std::string& text);

}  // namespace residue
