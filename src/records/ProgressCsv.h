#pragma once

// The progress export: the learner's answer histories, best results and
// answer events as CSV.
//
// The text has a header line, then one row per stored answer history, one
// row per stored best result and one row per answer event (in time order),
// each row of one kind ("history", "best" or "event"):
//
//   record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,seconds,utc_ms,correct,response_ms,round_kind,options,hinted
//   history,Name,Structure,Ala,9,10,,,,,,,,,
//   best,Name,Structure,,,,17,3,95,,,,,,
//   event,Name,Structure,Ala,,,,,,1799992800000,1,1830,quiz,4,0
//
// An export made before hints were kept has no last column ("hinted"); the
// import reads both (records/ProgressImport.h).
//
// Fields are quoted as RFC 4180 asks (a field holding a comma, a double quote
// or a line break is put in double quotes, its quotes doubled) and lines end
// in CR LF.

#include <span>
#include <string>
#include <string_view>

#include "platform/AnswerEvent.h"
#include "platform/TextExport.h"
#include "records/ProgressSummary.h"

namespace residue {

std::string CsvField(std::string_view field);
std::string ProgressCsv(const StoredProgress& progress, std::span<const AnswerEvent> events = {});

// The export of a store: its CSV and how many rows of each kind it has.
ExportedText ExportProgressCsv(const KeyValueStore& store);

}  // namespace residue
