#pragma once

// Reads the laid-out scene file (docs/scene-format.md) into the scene model and
// checks it. Every fault is collected with the place it was found, so one run
// shows the author everything that needs fixing.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"

namespace residue {

struct SceneLoadResult {
    bool ok = false;
    // One line per fault: "<place in the file>: <what is wrong>".
    std::vector<std::string> errors;
    // The file the scene came from, for the summary ("" for text given directly).
    std::string source;

    // One message for the user: what was loaded, or every fault found.
    std::string Summary() const;
};

// The largest scene file read.
inline constexpr std::uintmax_t kMaxSceneBytes = 16 * 1024 * 1024;

// Loads the scene file. On success the scene holds the file's colours, sprites,
// icon sets, clips and objects; on failure the scene is left as it was.
SceneLoadResult LoadScene(const std::filesystem::path& file, Scene& scene);
SceneLoadResult LoadSceneFromString(std::string_view json, Scene& scene);

// Checks that each named object exists exactly once; one message per name that
// is missing or appears more than once (empty when all is well).
std::vector<std::string> MissingObjects(const Scene& scene, std::span<const std::string_view> names);
// The same for the sprites, clips and colours the app looks up by name.
std::vector<std::string> MissingSprites(const Scene& scene, std::span<const std::string_view> names);
std::vector<std::string> MissingClips(const Scene& scene, std::span<const std::string_view> names);
std::vector<std::string> MissingColors(const Scene& scene, std::span<const std::string_view> names);

}  // namespace residue
