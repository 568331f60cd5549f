#include "host/services/StoreLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <system_error>
#include <vector>

#include "host/services/AtomicFile.h"

namespace residue {

namespace {

// The home folder: $HOME when it is an absolute path (a relative one would
// put the store wherever the app happens to start), else the password
// database's entry for this user.
std::filesystem::path HomeFolder(const EnvLookup& env) {
    if (auto home = env("HOME"); home && !home->empty() && std::filesystem::path(*home).is_absolute()) return *home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && result->pw_dir[0] != '\0')
        return result->pw_dir;
    return std::filesystem::current_path();
}

// An absolute $NAME, else the home folder joined with `fallback`. A relative
// value is invalid and ignored, as the base-directory rules say.
std::filesystem::path BaseFolder(const EnvLookup& env, std::string_view name, const std::filesystem::path& home,
                                 std::string_view fallback) {
    if (auto value = env(name); value && !value->empty() && std::filesystem::path(*value).is_absolute())
        return *value;
    return home / fallback;
}

}  // namespace

StoreLocation StoreLocation::Resolve(std::string_view dataDirFlag, const EnvLookup& env) {
    if (!dataDirFlag.empty()) {
        StoreLocation location(std::filesystem::path(dataDirFlag) / kFileName);
        location.stateFolder_ = dataDirFlag;
        return location;
    }
    const std::optional<std::string> xdgData = env("XDG_DATA_HOME");
    const bool dataFromHome = !xdgData || xdgData->empty() || !std::filesystem::path(*xdgData).is_absolute();
    const std::filesystem::path home = HomeFolder(env);
    const std::filesystem::path data = BaseFolder(env, "XDG_DATA_HOME", home, ".local/share");
    StoreLocation location(data / kFolderName / kFileName);
    location.olderFile_ = data / kOlderFolderName / kFileName;
    location.stateFolder_ = BaseFolder(env, "XDG_STATE_HOME", home, ".local/state") / kFolderName;
    if (dataFromHome) location.home_ = home;
    return location;
}

StoreLocation StoreLocation::AtOlderFile() const {
    StoreLocation older = *this;
    older.file_ = olderFile_;
    return older;
}

Result<> StoreLocation::CreateFolder() const {
    const std::filesystem::path dir = folder();
    if (dir.empty()) return {};
    std::error_code error;
    // The folders under the home folder are made as needed, never the home folder itself.
    if (!home_.empty() && !std::filesystem::is_directory(home_, error))
        return Failure("Cannot use the data folder " + dir.string() + ": the home folder " + home_.string() +
                       " does not exist");
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        return Failure("Cannot use the data folder " + dir.string() + ": it is not a folder");
    // Each new folder's name synced in its parent: a store written into a
    // folder that a power loss then takes away would be lost with it.
    if (const Result<> made = CreateFoldersDurably(dir); !made)
        return Failure("Cannot create the data folder " + dir.string() + ": " + made.error());
    return {};
}

}  // namespace residue
