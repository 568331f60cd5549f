#include "host/services/StoreLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <system_error>
#include <vector>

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

}  // namespace

StoreLocation StoreLocation::Resolve(std::string_view dataDirFlag, const EnvLookup& env) {
    if (!dataDirFlag.empty()) return StoreLocation(std::filesystem::path(dataDirFlag) / kFileName);
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return StoreLocation(std::filesystem::path(*xdg) / "residue" / kFileName);
    const std::filesystem::path home = HomeFolder(env);
    StoreLocation location(home / ".local" / "share" / "residue" / kFileName);
    location.home_ = home;
    return location;
}

std::string StoreLocation::CreateFolder() const {
    const std::filesystem::path dir = folder();
    if (dir.empty()) return "";
    std::error_code error;
    // The folders under the home folder are made as needed, never the home folder itself.
    if (!home_.empty() && !std::filesystem::is_directory(home_, error))
        return "Cannot use the data folder " + dir.string() + ": the home folder " + home_.string() +
               " does not exist";
    std::filesystem::create_directories(dir, error);
    if (error) return "Cannot create the data folder " + dir.string() + ": " + error.message();
    if (!std::filesystem::is_directory(dir, error))
        return "Cannot use the data folder " + dir.string() + ": it is not a folder";
    return "";
}

}  // namespace residue
