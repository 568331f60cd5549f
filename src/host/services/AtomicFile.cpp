#include "host/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "host/services/StaleTemporaries.h"

namespace residue {

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Why a name that exists now may not be replaced, or "".
std::string RefusalFor(const struct stat& status) {
    if (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) return "";
    if (S_ISDIR(status.st_mode)) return "it is a folder";
    return "it is not a regular file";
}

// Where the links of `file` lead, and why nothing may be written there ("" when it may).
struct LinkEnd {
    std::filesystem::path file;
    std::string refusal;
};

LinkEnd FollowLinksOf(const std::filesystem::path& file) {
    std::filesystem::path current = file;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        // Missing (or under something that is no folder): the write itself says why.
        if (lstat(current.c_str(), &status) != 0) return {current, ""};
        if (!S_ISLNK(status.st_mode)) return {current, RefusalFor(status)};
        std::vector<char> buffer(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
        const ssize_t length = readlink(current.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) return {current, std::strerror(errno)};
        const std::filesystem::path link(std::string(buffer.data(), static_cast<std::size_t>(length)));
        current = link.is_absolute() ? link : FolderOf(current) / link;
    }
    return {file, "it is a loop of links"};
}

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& file) { return FollowLinksOf(file).file; }

int SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return error;
}

Result<> CreateFoldersDurably(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return {};
    const std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder)
        if (Result<> made = CreateFoldersDurably(parent); !made) return made;
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return Failure("cannot make the folder " + folder.string() + ": " + std::strerror(errno));
    if (!std::filesystem::is_directory(folder, error))
        return Failure("cannot make the folder " + folder.string() + ": something else has that name");
    if (const int synced = SyncFolder(FolderOf(folder)); synced != 0)
        return Failure("cannot make the folder " + folder.string() + ": " + std::strerror(synced));
    return {};
}

// GCC 12 at -O2 falsely reports that std::string's inlined copy of a literal
// put before a temporary string ("x" + std::string(y)) may overlap (-Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
AtomicFileWriter::AtomicFileWriter(std::filesystem::path file) : file_(std::move(file)) {
    LinkEnd target = FollowLinksOf(file_);
    target_ = std::move(target.file);
    refusal_ = std::move(target.refusal);
    if (!refusal_.empty()) return;
    // What an earlier writer of this file left when it died stays no longer.
    (void)RemoveStaleTemporaries(FolderOf(target_), target_.filename().string());
    std::string temporary = TemporaryTemplateFor(target_);
    fd_ = mkstemp(temporary.data());
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    temporary_ = std::move(temporary);
    // Held until the temporary has its name (or is gone): another instance
    // cleaning up sees that this one is still being written. Where the file
    // system has no locks, the grace time alone keeps it.
    (void)flock(fd_, LOCK_EX);
    // mkstemp makes the file private; a finished file gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Write(const void* bytes, std::size_t size) {
    if (fd_ < 0) return;
    const auto* at = static_cast<const char*>(bytes);
    std::size_t left = size;
    while (left > 0 && error_ == 0) {
        const ssize_t written = write(fd_, at, left);
        if (written < 0) {
            // An interrupted call is tried again with the same bytes; other errors end the loop.
            if (errno != EINTR) error_ = errno;
            continue;
        }
        // A write may take fewer bytes than asked, so the loop goes on with the rest.
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

Result<> AtomicFileWriter::Commit() {
    reason_ = Reason();
    if (!reason_.empty()) return Failure("cannot write " + file_.string() + ": " + reason_);
    return {};
}

std::string AtomicFileWriter::Reason() {
    if (!refusal_.empty()) return refusal_;
    if (fd_ < 0 && error_ == 0) error_ = EBADF;  // committed before
    std::string refusal;
    if (fd_ >= 0) {
        // The bytes reach the disk before the name does: a power loss never
        // leaves the name on a file with its bytes missing.
        if (error_ == 0 && fsync(fd_) != 0) error_ = errno;
        // Looked at again just before the rename: something else may have
        // been put there meanwhile.
        struct stat status {};
        if (error_ == 0 && lstat(target_.c_str(), &status) == 0) refusal = RefusalFor(status);
        if (error_ == 0 && refusal.empty()) {
            if (rename(temporary_.c_str(), target_.c_str()) != 0) error_ = errno;
            else temporary_.clear();  // it has the file's name now
        }
        // Closed only after the rename, so that the lock covers the temporary for as long as it has a name.
        if (close(fd_) != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
        if (error_ == 0 && refusal.empty()) error_ = SyncFolder(FolderOf(target_));
    }
    const int error = error_;
    Discard();
    if (!refusal.empty()) return refusal;
    return error == 0 ? std::string() : std::strerror(error);
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

Result<> WriteFileAtomically(const std::filesystem::path& file, const void* bytes, std::size_t size) {
    AtomicFileWriter writer(file);
    writer.Write(bytes, size);
    return writer.Commit();
}

}  // namespace residue
