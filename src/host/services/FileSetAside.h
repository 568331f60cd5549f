#pragma once

// Moving a file out of the way without ever deleting or overwriting anything.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/Result.h"

namespace residue {

// Renames `from` to `to` only when `to` does not exist. Returns 0 or an errno value.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// How a file is renamed without replacing another: RenameNoReplace, or a
// stand-in that fails where a test wants it to.
using NoReplaceRenamer = std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)>;

// Renames `file` to "<file>.<label>-YYYYMMDD-HHMMSS" (UTC) beside it, adding
// "-2", "-3"... when that name is taken, and gives the new name, or why the
// file could not be moved. The rename never replaces an existing file, even
// when another process creates one at the same moment.
Result<std::filesystem::path> MoveAsideUnique(const std::filesystem::path& file, std::string_view label,
                                              const NoReplaceRenamer& rename = RenameNoReplace);

// Moves `file` aside as MoveAsideUnique does, together with each companion
// "<file><suffix>" that exists (a database's journals), which takes the new
// name plus its suffix. All or nothing: a companion left at the old name would
// be taken up by whatever file is made there next, so when one cannot be
// moved, everything moved goes back and the failure says which could not.
Result<std::filesystem::path> MoveAsideWithCompanions(const std::filesystem::path& file, std::string_view label,
                                                      std::initializer_list<std::string_view> suffixes,
                                                      const NoReplaceRenamer& rename = RenameNoReplace);

}  // namespace residue
