#pragma once

// Writing a whole file so that it is either there complete or not changed at
// all: the bytes go to a temporary file in the same folder, which then takes
// the file's name in one rename. A full disk or any other failure leaves the
// old file (if any) as it was and no temporary file behind.

#include <cstddef>
#include <filesystem>
#include <string>

namespace residue {

// "" when written, otherwise one line saying why not.
std::string WriteFileAtomically(const std::filesystem::path& file, const void* bytes, std::size_t size);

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
    // Gives the file its name: "" when done, otherwise one line saying why not.
    // Once only: a second Commit fails.
    std::string Commit();

private:
    void Discard();

    std::filesystem::path file_;
    std::string temporary_;  // empty when there is none to remove
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace residue
