#pragma once

// Bringing in the progress export of another device (records/ProgressCsv.h):
// read strictly, then merged into this store. Answer events join by their
// identity, so importing the same file twice adds nothing; the histories of
// the pairs and amino acids they touch are made again from the merged events,
// newest first, followed by the marks this store kept from before it kept
// events; a best result is kept where the imported one is not better.
// Selections and settings are left as they are, and history rows are only
// checked: the events say more than their counts.

#include <string>
#include <string_view>
#include <vector>

#include "platform/AnswerEvent.h"
#include "platform/TextImport.h"
#include "records/HighScore.h"

namespace residue {

class KeyValueStore;

struct ImportedBest {
    std::string questionType;
    std::string answerType;
    HighScore best;
};

struct ImportedProgress {
    std::vector<AnswerEvent> events;
    std::vector<ImportedBest> bestResults;
    int histories = 0;
};

struct ProgressParse {
    ImportedProgress progress;
    // Empty when the whole text reads; otherwise the first bad row: "row 7: ...".
    std::string error;
};

// Reads an export, with hints or made before them (its header tells);
// anything but this app's header, its row kinds and their fields (types among
// the six and different, or the properties round's with a property's key; a
// known code; whole numbers in range) is refused at the first row that has it.
ProgressParse ParseProgressCsv(std::string_view text);

struct ImportSummary {
    int eventsAdded = 0;
    int historiesRebuilt = 0;
    int bestResultsTaken = 0;
};

// Merges what was read into the store (the caller makes it one transaction).
ImportSummary MergeProgress(KeyValueStore& store, const ImportedProgress& progress);

// "12 answer events added, 3 histories made again and 1 best result taken".
std::string DescribeImport(const ImportSummary& summary);

// The importer main() hands to the host for --import-progress.
TextImporter ProgressImporter();

}  // namespace residue
