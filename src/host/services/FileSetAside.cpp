#include "host/services/FileSetAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace residue {

namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS) return error;
    // File systems without RENAME_NOREPLACE: a hard link also refuses an
    // existing name; the old name is removed only once the new one exists.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    if (unlink(from.c_str()) != 0) return errno;
    return 0;
}

Result<std::filesystem::path> MoveAsideUnique(const std::filesystem::path& file, std::string_view label) {
    const std::string base = file.string() + "." + std::string(label) + "-" + UtcStamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const int error = RenameNoReplace(file, candidate);
        if (error == 0) return candidate;
        if (error != EEXIST) return Failure("cannot rename " + file.string() + ": " + std::strerror(error));
    }
    return Failure("cannot find a free name beside " + file.string());
}

}  // namespace residue
