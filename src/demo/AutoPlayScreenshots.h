#pragma once

// Where the demonstration saves its screenshots, relative to the screenshots
// folder: Screenshots/WxH/Language/Screenshot_N.png.

#include <optional>
#include <string>
#include <string_view>

namespace residue {

// The path for a screen of width x height pixels; nothing when the language
// is not one of the table's names, so that no other text reaches the path.
std::optional<std::string> AutoPlayScreenshotPath(int width, int height, std::string_view languageName, int number);

}  // namespace residue
