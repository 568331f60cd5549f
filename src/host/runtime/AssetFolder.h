#pragma once

// Where the scene, pictures and sounds are. `--assets DIR` wins; a binary in
// the build tree has them in `assets` beside it; an installed binary
// (<prefix>/bin/residue) has them in <prefix>/share/residue. The sound module
// is found the same way: beside the binary in a build tree, else in
// <prefix>/lib/residue.

#include <filesystem>
#include <optional>
#include <string>

#include "host/Result.h"

namespace residue {

// The folder, or one plain line saying where none was found. `programFolder`
// is the folder of the running binary; `installedRelative` the path from an
// installed binary's folder to its assets.
Result<std::filesystem::path> FindAssetFolder(const std::optional<std::filesystem::path>& given,
                                              const std::filesystem::path& programFolder,
                                              const std::filesystem::path& installedRelative);

// The same for this binary, with the layout it was configured to install in.
Result<std::filesystem::path> FindAssetFolder(const std::optional<std::filesystem::path>& given);

// The sound module's file for a binary in `programFolder`.
std::filesystem::path FindSoundModule(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& installedRelative);
// The same for this binary (see MixerModule.h).
std::filesystem::path FindSoundModule();

}  // namespace residue
