#include "host/runtime/AssetFolder.h"

#include "host/services/MixerModule.h"

#include <system_error>

namespace residue {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The folder of the running binary, symbolic links resolved, so a link to an
// installed binary still finds that installation's assets.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return self.parent_path();
    return std::filesystem::current_path(error);
}

}  // namespace

Result<std::filesystem::path> FindAssetFolder(const std::optional<std::filesystem::path>& given,
                                              const std::filesystem::path& programFolder,
                                              const std::filesystem::path& installedRelative) {
    // A folder named on the command line is taken as it is; the scene loader
    // names the file it then misses.
    if (given) return *given;
    const std::filesystem::path buildTree = programFolder / "assets";
    if (IsFolder(buildTree)) return buildTree;
    const std::filesystem::path installed = (programFolder / installedRelative).lexically_normal();
    if (IsFolder(installed)) return installed;
    return Failure("the asset folder " + installed.string() + " does not exist (nor " + buildTree.string() +
                   "); reinstall residue or give --assets DIR");
}

// RESIDUE_INSTALLED_ASSETS_FROM_BIN comes from the build: the data folder
// seen from the binary folder of the install layout ("../share/residue").
Result<std::filesystem::path> FindAssetFolder(const std::optional<std::filesystem::path>& given) {
    return FindAssetFolder(given, ProgramFolder(), RESIDUE_INSTALLED_ASSETS_FROM_BIN);
}

std::filesystem::path FindSoundModule(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& installedRelative) {
    const std::filesystem::path beside = programFolder / kMixerModuleFile;
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) return beside;
    return (programFolder / installedRelative).lexically_normal();
}

// RESIDUE_INSTALLED_SOUND_MODULE_FROM_BIN comes from the build, like the assets' path.
std::filesystem::path FindSoundModule() {
    return FindSoundModule(ProgramFolder(), RESIDUE_INSTALLED_SOUND_MODULE_FROM_BIN);
}

}  // namespace residue
