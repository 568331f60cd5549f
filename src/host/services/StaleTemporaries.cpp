#include "host/services/StaleTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace residue {

namespace {

constexpr std::string_view kMarker = ".residue-";
constexpr std::size_t kRandomLength = 6;  // the XXXXXX mkstemp fills in

bool IsRandomPart(std::string_view text) {
    if (text.size() != kRandomLength) return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool OlderThan(const struct stat& status, std::chrono::seconds grace) {
    const std::time_t now = std::time(nullptr);
    return status.st_mtim.tv_sec <= now - static_cast<std::time_t>(grace.count());
}

// Removes the temporary `name` in the folder `folderFd` when it is stale.
bool RemoveWhenStale(int folderFd, const char* name, std::chrono::seconds grace) {
    // O_NONBLOCK: a pipe someone put under such a name does not hang the open.
    const int fd = openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat held {};
    // A lock that cannot be had means its writer is still at work; one that
    // cannot be asked for at all (a file system without locks) means we cannot tell.
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && OlderThan(held, grace) &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat named {};
        // Still the same file under that name: nothing replaced it since it was opened.
        if (fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            removed = unlinkat(folderFd, name, 0) == 0;
    }
    close(fd);  // lets go of the lock
    return removed;
}

}  // namespace

std::string TemporaryTemplateFor(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return (folder / ("." + file.filename().string() + std::string(kMarker) + std::string(kRandomLength, 'X')))
        .string();
}

bool IsOurTemporaryName(std::string_view name, std::string_view forName) {
    const std::size_t tail = kMarker.size() + kRandomLength;
    if (name.size() < 1 + tail + 1 || name.front() != '.') return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    const std::string_view marker = name.substr(name.size() - tail, kMarker.size());
    const std::string_view target = name.substr(1, name.size() - 1 - tail);
    if (marker != kMarker || !IsRandomPart(random)) return false;
    return forName.empty() ? true : target == forName;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view forName, std::chrono::seconds grace) {
    const int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return 0;
    const int listingFd = dup(folderFd);
    DIR* listing = listingFd >= 0 ? fdopendir(listingFd) : nullptr;
    if (listing == nullptr && listingFd >= 0) close(listingFd);
    int removed = 0;
    if (listing != nullptr) {
        while (const dirent* entry = readdir(listing)) {
            if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
            if (!IsOurTemporaryName(entry->d_name, forName)) continue;
            if (RemoveWhenStale(folderFd, entry->d_name, grace)) ++removed;
        }
        closedir(listing);
    }
    close(folderFd);
    return removed;
}

}  // namespace residue
