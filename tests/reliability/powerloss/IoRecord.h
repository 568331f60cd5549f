#pragma once

// The record IoRecorder writes and the power-loss test reads: events one
// after another, each a header, then its path (relative to the recorded
// folder, "" for the folder itself), its second path (a rename's new name)
// and its bytes (a write's data, a mark's text). For a write, `offset` is
// where in the file it went; for a cut, the size the file was cut to.

#include <cstdint>

namespace residue::powerloss {

enum class EventKind : std::uint32_t {
    Create = 1,  // a file made (empty)
    Mkdir,       // a folder made
    Write,       // bytes written at an offset
    Truncate,    // a file cut (or grown) to a size
    Sync,        // fsync or fdatasync of a file or folder returned
    Rename,      // a name moved to another, replacing what had it
    Unlink,      // a file's name removed
    Rmdir,       // a folder removed
    Mark,        // a write to the marks file: a line of the app's store trace
    Stray,       // a change the recorder could not follow (the test fails on it)
};

struct EventHeader {
    std::uint32_t kind = 0;
    std::uint32_t pathLength = 0;
    std::uint32_t secondLength = 0;
    std::uint32_t unused = 0;
    std::uint64_t offset = 0;
    std::uint64_t dataLength = 0;
};

}  // namespace residue::powerloss
