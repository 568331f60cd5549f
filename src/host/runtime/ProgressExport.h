#pragma once

// `residue --export-progress FILE` (`-` for standard output): the app's export
// of the learner's progress, made from the store without changing it, and
// written through the atomic writer, so that an earlier export is replaced
// whole or kept as it was. What the text holds is the app's business
// (TextExporter); the host only opens the store and writes the text.
//
// The output is never the store: a path that leads to the store file or to
// one of the files SQLite keeps beside it, however it is spelt (another
// spelling of the folder, a link, a second hard link), is refused.

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/Result.h"
#include "platform/TextExport.h"

namespace residue {

struct CommandLine;

// The destination that means standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// Reads the store file (which may be missing: then nothing was stored yet and
// the export is made from an empty store) and writes the text to
// `destination`, or to `standardOutput` when it is "-". Gives the line to
// show ("" to say nothing), or the one line that says why nothing was written.
Result<std::string> ExportProgress(const std::filesystem::path& storeFile, const std::filesystem::path& destination,
                                   const TextExporter& exporter, std::FILE* standardOutput = stdout);

// Whether writing `destination` would write the store file or a file beside
// it that belongs to the store (its journal, write-ahead log or index).
bool IsPartOfStore(const std::filesystem::path& storeFile, const std::filesystem::path& destination);

// The flag's whole run: finds the store as the app does (--data-dir, else the
// data folder), exports, prints the outcome's line and returns the exit status.
int RunProgressExport(const CommandLine& options, const TextExporter& exporter);

}  // namespace residue
