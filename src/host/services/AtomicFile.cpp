#include "host/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace residue {

namespace {

std::string Failure(const std::string& what, const std::filesystem::path& file, int error) {
    return what + " " + file.string() + ": " + std::strerror(error);
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, const void* bytes, std::size_t size) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return Failure("cannot write", file, errno);
    // mkstemp makes the file private; a finished file gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    int error = 0;
    const auto* at = static_cast<const char*>(bytes);
    std::size_t left = size;
    while (left > 0 && error == 0) {
        const ssize_t written = write(fd, at, left);
        if (written < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return Failure("cannot write", file, error);
    }
    return "";
}

}  // namespace residue
