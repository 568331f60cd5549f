#pragma once

// --import-progress FILE: another device's progress export merged into this
// store in one transaction. The app reads and merges the text (TextImporter);
// the host reads the file, opens the store and keeps the merge whole or not
// at all. A file that cannot be read, or that the app refuses, leaves the
// store as it was, byte for byte: it is not even opened.

#include <filesystem>
#include <string>

#include "host/Result.h"
#include "platform/TextImport.h"

namespace residue {

struct CommandLine;

// The line that says what was merged, or the one line that says why nothing was.
Result<std::string> ImportProgress(const std::filesystem::path& storeFile, const std::filesystem::path& source,
                                   const TextImporter& importer);

int RunProgressImport(const CommandLine& options, const TextImporter& importer);

}  // namespace residue
