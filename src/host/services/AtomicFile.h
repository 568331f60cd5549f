#pragma once

// Writing a whole file so that it is either there complete or not changed at
// all, also across a power loss: the bytes go to a temporary file in the same
// folder, which is synced to the disk, then takes the file's name in one
// rename, and the folder is synced so that the new name is kept too. A full
// disk or any other failure leaves the old file (if any) as it was and no
// temporary file behind. A process that dies mid-write leaves its temporary;
// the next write of the same file removes it (see StaleTemporaries.h).
//
// Only a regular file is ever replaced. A path that names a device, a pipe, a
// socket or a folder is refused, so that writing a picture to /dev/null never
// turns it into a file; a link to a regular file is followed, and the file it
// points at is replaced while the link stays.

#include <cstddef>
#include <filesystem>
#include <string>

#include "host/Result.h"

namespace residue {

// The file that writing to `file` replaces: `file` itself, or where the links
// it names lead (relative links read from their own folder; `file` itself for
// a loop of links), whether or not it may be written.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

// Writes the file whole; a failure is one line saying why not ("cannot write FILE: REASON").
Result<> WriteFileAtomically(const std::filesystem::path& file, const void* bytes, std::size_t size);

// The same for a file written piece by piece, so that a large file never has
// to be held in memory whole. Until Commit the bytes are in the temporary
// file; a writer dropped without Commit, or whose writes failed, removes it.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path file);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends bytes; does nothing once a write has failed.
    void Write(const void* bytes, std::size_t size);
    // Gives the file its name; a failure is one line saying why not
    // ("cannot write FILE: REASON"). Once only: a second Commit fails.
    Result<> Commit();
    // Why the Commit failed, without the file's name; "" when it did not.
    const std::string& reason() const { return reason_; }

private:
    std::string Reason();
    void Discard();

    std::filesystem::path file_;    // as asked for, for messages
    std::filesystem::path target_;  // the file that is replaced
    std::string refusal_;           // why the target may not be written
    std::string reason_;
    std::string temporary_;         // empty when there is none to remove
    int fd_ = -1;
    int error_ = 0;
};

// Makes `folder` and any missing folders above it, syncing each parent once a
// folder is made in it, so that a file written into a new folder is not lost
// with its folder at a power loss. A failure says why the folder is not there.
Result<> CreateFoldersDurably(const std::filesystem::path& folder);

// Syncs a folder's list of names to the disk; 0 or the errno.
int SyncFolder(const std::filesystem::path& folder);

}  // namespace residue
