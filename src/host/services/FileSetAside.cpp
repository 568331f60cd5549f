#include "host/services/FileSetAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace residue {

namespace {

// Whether anything, even a link to nothing, has this name.
bool Exists(const std::filesystem::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// The stamp is exact to the second, so two moves in the same second meet on one name and need the
// number.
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
    // These two errors say that the call or its flag is not supported; others, EEXIST among them,
    // go to the caller.
    if (error != EINVAL && error != ENOSYS) return error;
    // File systems without RENAME_NOREPLACE: a hard link also refuses an
    // existing name; the old name is removed only once the new one exists.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    if (unlink(from.c_str()) != 0) return errno;
    return 0;
}

Result<std::filesystem::path> MoveAsideUnique(const std::filesystem::path& file, std::string_view label,
                                              const NoReplaceRenamer& rename) {
    const std::string base = file.string() + "." + std::string(label) + "-" + UtcStamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const int error = rename(file, candidate);
        if (error == 0) return candidate;
        if (error != EEXIST) return Failure("cannot rename " + file.string() + ": " + std::strerror(error));
    }
    return Failure("cannot find a free name beside " + file.string());
}

Result<std::filesystem::path> MoveAsideWithCompanions(const std::filesystem::path& file, std::string_view label,
                                                      std::initializer_list<std::string_view> suffixes,
                                                      const NoReplaceRenamer& rename) {
    Result<std::filesystem::path> moved = MoveAsideUnique(file, label, rename);
    if (!moved) return moved;
    struct Move {
        std::filesystem::path from, to;
    };
    std::vector<Move> done{{file, *moved}};
    std::string failure;
    for (const std::string_view suffix : suffixes) {
        const std::filesystem::path companion = file.string() + std::string(suffix);
        if (!Exists(companion)) continue;
        const std::filesystem::path beside = moved->string() + std::string(suffix);
        int error = rename(companion, beside);
        if (error == 0) {
            done.push_back({companion, beside});
            continue;
        }
        if (error == ENOENT) continue;  // gone meanwhile: nothing left to be taken up
        // Its paired name is taken (by nobody we know): kept under a name of its own.
        if (error == EEXIST) {
            Result<std::filesystem::path> alone = MoveAsideUnique(companion, label, rename);
            if (alone) {
                done.push_back({companion, *alone});
                continue;
            }
            failure = alone.error();
        } else {
            failure = "cannot rename " + companion.string() + ": " + std::strerror(error);
        }
        break;
    }
    if (failure.empty()) return moved;
    // Back as they were, the last moved first; whatever cannot go back is named.
    std::string stranded;
    for (auto move = done.rbegin(); move != done.rend(); ++move)
        if (rename(move->to, move->from) != 0) stranded += "; " + move->from.string() + " stays at " + move->to.string();
    return Failure(failure + (stranded.empty() ? "; nothing was moved" : stranded));
}

}  // namespace residue
