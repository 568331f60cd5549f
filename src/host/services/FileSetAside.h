#pragma once

// Moving a file out of the way without ever deleting or overwriting anything.

#include <filesystem>
#include <string>
#include <string_view>

#include "host/Result.h"

namespace residue {

// Renames `file` to "<file>.<label>-YYYYMMDD-HHMMSS" (UTC) beside it, adding
// "-2", "-3"... when that name is taken, and gives the new name, or why the
// file could not be moved. The rename never replaces an existing file, even
// when another process creates one at the same moment.
Result<std::filesystem::path> MoveAsideUnique(const std::filesystem::path& file, std::string_view label);

// Renames `from` to `to` only when `to` does not exist. Returns 0 or an errno value.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace residue
