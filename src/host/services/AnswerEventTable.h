#pragma once

// The store's table of answer events, beside its table of entries in the
// same SQLite file: one row per answer, its identity (time, types, amino
// acid) the primary key, so that the same event written or brought in twice
// is kept once. Parameterised statements only.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/Result.h"
#include "platform/AnswerEvent.h"

namespace residue {

// The table as this version makes it. A table made before hints were kept
// gains its last column by kAddHintedColumn, after which SQLite's own text
// of the table is this one, character for character.
inline constexpr const char* kCreateAnswerEventTable =
    "CREATE TABLE answer_events (utc_ms INTEGER NOT NULL, question_type TEXT NOT NULL, answer_type TEXT NOT NULL, "
    "amino_acid TEXT NOT NULL, correct INTEGER NOT NULL, response_ms INTEGER NOT NULL, round_kind TEXT NOT NULL, "
    "options INTEGER NOT NULL, hinted INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY (utc_ms, question_type, answer_type, amino_acid)) WITHOUT ROWID";
// The table as the first version with answer events made it, without hints.
inline constexpr const char* kCreateAnswerEventTableWithoutHints =
    "CREATE TABLE answer_events (utc_ms INTEGER NOT NULL, question_type TEXT NOT NULL, answer_type TEXT NOT NULL, "
    "amino_acid TEXT NOT NULL, correct INTEGER NOT NULL, response_ms INTEGER NOT NULL, round_kind TEXT NOT NULL, "
    "options INTEGER NOT NULL, PRIMARY KEY (utc_ms, question_type, answer_type, amino_acid)) WITHOUT ROWID";
// Adds the column without touching a row: the rows kept before it read its default.
inline constexpr const char* kAddHintedColumn = "ALTER TABLE answer_events ADD COLUMN hinted INTEGER NOT NULL DEFAULT 0";

bool HasAnswerEventTable(sqlite3* db);
// Whether the table is there with every column of this version.
bool HasCurrentAnswerEventTable(sqlite3* db);

// Adds the table, or the columns it lacks, to a store made before them, in
// one transaction that changes nothing else but runs `alsoSql` (the schema
// version); a failure says why it could not be made as this version makes
// it. Inside a transaction already open on `db`, the change is part of that one.
Result<> EnsureAnswerEventTable(sqlite3* db, const std::string& alsoSql);

// Keeps the event (an event kept already stays as it is), or says why it could not.
Result<> InsertAnswerEvent(sqlite3* db, const AnswerEvent& event);

// The events at or after `fromUtcMs` in time order; none from a store without
// the table, and none hinted from one whose table has no hints (read only).
// Should the read fail part-way, `error` gets the reason and the events read
// before it are given still (a statistic of most answers beats none).
std::vector<AnswerEvent> SelectAnswerEvents(sqlite3* db, std::int64_t fromUtcMs, std::string& error);

}  // namespace residue
