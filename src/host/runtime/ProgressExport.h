#pragma once

// `residue --export-progress FILE.csv`: the learner's answer histories and
// best results as a CSV file, read from the store without changing it.
//
// The file has a header line, then one row per stored answer history and one
// row per stored best result, each row of one kind ("history" or "best"):
//
//   record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,seconds
//   history,Name,Structure,Ala,9,10,,,
//   best,Name,Structure,,,,17,3,95
//
// Fields are quoted as RFC 4180 asks (a field holding a comma, a double quote
// or a line break is put in double quotes, its quotes doubled) and lines end
// in CR LF.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "records/ProgressSummary.h"

namespace residue {

struct CommandLine;
class KeyValueStore;

// How the records are read out of a store: the app's own reader, which main()
// hands in, so that the host library depends on the platform interfaces only.
using ProgressReader = std::function<StoredProgress(const KeyValueStore&)>;

std::string CsvField(std::string_view field);
std::string ProgressCsv(const StoredProgress& progress);

struct ProgressExportOutcome {
    int status = 0;    // 0 written, 1 not
    std::string line;  // one line to show: what was written, or why nothing was
};

// Reads the store file (which may be missing: then nothing was stored yet and
// the file holds the header only) and writes the CSV file.
ProgressExportOutcome ExportProgress(const std::filesystem::path& storeFile, const std::filesystem::path& csvFile,
                                     const ProgressReader& read);

// The flag's whole run: finds the store as the app does (--data-dir, else
// $XDG_DATA_HOME/residue, else ~/.local/share/residue), exports, prints the
// outcome's line and returns the exit status.
int RunProgressExport(const CommandLine& options, const ProgressReader& read);

}  // namespace residue
