#pragma once

// A look at every file the scene names before the app starts, and at the
// fonts before text is first drawn: a missing or cut-off picture, sound or
// font ends the run with one line naming it, instead of a blank spot, a
// silent button or boxes for letters found later.

#include <filesystem>
#include <string>

#include "host/Result.h"
#include "platform/Scene.h"

namespace residue {

// Whether every picture and sound of the scene is there and whole; a failure
// is one line about the first one that is not.
Result<> CheckSceneFiles(const Scene& scene, const std::filesystem::path& assetFolder);

// Whether the fonts that text is drawn with are installed and readable; a
// failure is one line naming the first that is not.
Result<> CheckFonts();

}  // namespace residue
