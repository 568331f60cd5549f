#pragma once

// The states a disk can be left in when the power goes during a recorded run,
// in the manner of published crash-consistency checkers.
//
// The record (IoRecord.h) is read into operations on files and folders, each
// tied to the file it changed. An operation is durable once a sync made it so
// before the crash: a write or a cut by a sync of its file, a new, renamed or
// removed name by a sync of its folder (of both folders, for a rename); a sync
// of a file does not keep the file's name. The power may go at any sync, before
// it returns, or after the run's last operation. At such a cut every durable
// operation has reached the disk and of the others any subset, in any order
// but their own; a write may also be torn at 512-byte sectors, or have
// reached the disk as zeros where it made the file longer. A crash state
// applies, in order, the durable operations and one chosen subset of the others
// to the files as they were before the run, and gives the files that have a
// name.
//
// The SQLite index file (-shm) is left out: SQLite makes it anew after a crash.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "IoRecord.h"

namespace residue::powerloss {

// Files and folders by path relative to the recorded folder ("" is the folder).
struct Files {
    std::map<std::string, std::string> files;  // path -> bytes
    std::set<std::string> folders;
    friend bool operator==(const Files&, const Files&) = default;
};

Files ReadFolder(const std::filesystem::path& folder);
// Makes `folder` hold exactly `files` (it is emptied first).
void WriteFolder(const std::filesystem::path& folder, const Files& files);

struct Operation {
    EventKind kind{};
    int node = -1;              // the file or folder it changes (a new one for Create, Mkdir)
    std::string path;           // its name; a rename's old name
    std::string to;             // a rename's new name
    int folder = -1;            // the folder holding `path`, for an operation on a name
    int toFolder = -1;          // the folder holding `to`
    std::uint64_t offset = 0;   // a write's place, a cut's size
    std::string data;           // a write's bytes, a mark's text
    std::size_t durableAt = 0;  // the index of the sync that makes it durable (or the end: never)
};

// How a pending write reached the disk in one crash state.
enum class WriteFate { Whole, FirstHalf, LastSector, Zeros };

struct CrashState {
    std::size_t cut = 0;  // the operations before this index were made; a sync there had not returned
    // Pending operations that reached the disk, by index, and how each write did.
    std::map<std::size_t, WriteFate> reached;
    std::string what;  // "all", "none", "first 3", "torn 5"...
};

class Recording {
public:
    // Reads the record of a run over `before` (the folder's files before it);
    // `error` says what could not be followed.
    static std::optional<Recording> Read(const std::filesystem::path& record, const Files& before, std::string& error);

    const std::vector<Operation>& operations() const { return operations_; }
    // The cuts: the index of every sync, and the end.
    std::vector<std::size_t> Cuts() const;
    // The operations before `cut` not yet durable there, in order.
    std::vector<std::size_t> Pending(std::size_t cut) const;
    // The crash states of one cut: none, all, each prefix, all but each one,
    // each write torn or zeroed, and `random` random subsets.
    std::vector<CrashState> StatesAt(std::size_t cut, int random, std::mt19937& generator) const;
    // The files a crash state leaves.
    Files Apply(const CrashState& state) const;
    // Every content a file had under its name at some moment of the run, the
    // one before it included: a whole version of it.
    std::map<std::string, std::set<std::string>> Versions() const;

private:
    Files before_;
    std::map<std::string, int> initialNodes_;  // path -> node before the run
    std::map<int, std::string> initialData_;   // node -> bytes before the run
    std::set<int> folderNodes_;
    std::vector<Operation> operations_;
    std::map<std::string, std::set<std::string>> versions_;
};

}  // namespace residue::powerloss
