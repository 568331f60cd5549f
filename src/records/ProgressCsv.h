#pragma once

// The progress export: the learner's answer histories and best results as CSV.
//
// The text has a header line, then one row per stored answer history and one
// row per stored best result, each row of one kind ("history" or "best"):
//
//   record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,seconds
//   history,Name,Structure,Ala,9,10,,,
//   best,Name,Structure,,,,17,3,95
//
// Fields are quoted as RFC 4180 asks (a field holding a comma, a double quote
// or a line break is put in double quotes, its quotes doubled) and lines end
// in CR LF.

#include <string>
#include <string_view>

#include "platform/TextExport.h"
#include "records/ProgressSummary.h"

namespace residue {

std::string CsvField(std::string_view field);
std::string ProgressCsv(const StoredProgress& progress);

// The export of a store: its CSV and how many rows of each kind it has.
ExportedText ExportProgressCsv(const KeyValueStore& store);

}  // namespace residue
