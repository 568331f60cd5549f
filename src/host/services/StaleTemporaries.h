#pragma once

// The temporary files that writing a file whole leaves when the process dies
// (a crash, kill -9, a power loss) between making the temporary and renaming
// it. They carry a name no other program uses, ".NAME.residue-XXXXXX", and a
// writer holds a lock on its temporary while it is being written, so that a
// second instance running at the same time can tell its neighbour's file in
// progress from one nobody will ever finish.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace residue {

// The template mkstemp fills in for a temporary that becomes `file`.
std::string TemporaryTemplateFor(const std::filesystem::path& file);

// Whether `name` (a file name, no folder) is one of our temporaries, for a
// file called `forName` when that is not empty.
bool IsOurTemporaryName(std::string_view name, std::string_view forName = {});

// A temporary younger than this is left alone even when nobody holds it: it
// may have just been made, a moment before its writer takes the lock.
inline constexpr std::chrono::seconds kTemporaryGraceTime{60};

// Removes from `folder` our temporaries (for a file called `forName` when it
// is not empty) that are regular files, that no process holds and that were
// last written at least `grace` ago. Anything else, links included, stays.
// Gives how many were removed; a folder that cannot be read removes none.
int RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view forName = {},
                           std::chrono::seconds grace = kTemporaryGraceTime);

}  // namespace residue
