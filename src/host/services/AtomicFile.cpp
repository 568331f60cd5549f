/*
 * Gathers the bytes in a temporary file and lets it take the target's name only after each write
 * and the close have succeeded. The first failure stays in error_, which turns later writes into
 * no-ops until Commit reports it. The destructor and Commit share Discard, which can run
 * repeatedly because it clears what it has released.
 */
#include "host/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace residue {

namespace {

std::string Failure(const std::string& what, const std::filesystem::path& file, int error) {
    return what + " " + file.string() + ": " + std::strerror(error);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path file) : file_(std::move(file)) {
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    // The same folder keeps both names on one file system, which rename needs. mkstemp writes the
    // chosen name over the X's in this buffer.
    std::string temporary = (folder / ("." + file_.filename().string() + ".XXXXXX")).string();
    fd_ = mkstemp(temporary.data());
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    temporary_ = std::move(temporary);
    // mkstemp makes the file private; a finished file gets the usual permissions.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644
    // below.
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
}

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

std::string AtomicFileWriter::Commit() {
    if (fd_ < 0 && error_ == 0) error_ = EBADF;  // committed before
    if (fd_ >= 0) {
        // Closing can bring up a late write error, so it must succeed before the rename.
        if (close(fd_) != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
        if (error_ == 0 && rename(temporary_.c_str(), file_.c_str()) != 0) error_ = errno;
        if (error_ == 0) temporary_.clear();  // it has the file's name now
    }
    const int error = error_;
    Discard();
    return error == 0 ? std::string() : Failure("cannot write", file_, error);
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

std::string WriteFileAtomically(const std::filesystem::path& file, const void* bytes, std::size_t size) {
    AtomicFileWriter writer(file);
    writer.Write(bytes, size);
    return writer.Commit();
}

}  // namespace residue
