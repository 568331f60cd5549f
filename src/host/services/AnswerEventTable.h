#pragma once

// The store's table of answer events, beside its table of entries in the
// same SQLite file: one row per answer, its identity (time, types, amino
// acid) the primary key, so that the same event written or brought in twice
// is kept once. Parameterised statements only.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnswerEvent.h"

namespace residue {

inline constexpr const char* kCreateAnswerEventTable =
    "CREATE TABLE answer_events (utc_ms INTEGER NOT NULL, question_type TEXT NOT NULL, answer_type TEXT NOT NULL, "
    "amino_acid TEXT NOT NULL, correct INTEGER NOT NULL, response_ms INTEGER NOT NULL, round_kind TEXT NOT NULL, "
    "options INTEGER NOT NULL, PRIMARY KEY (utc_ms, question_type, answer_type, amino_acid)) WITHOUT ROWID";

bool HasAnswerEventTable(sqlite3* db);

// Adds the table to a store made before it existed, in one transaction that
// changes nothing else but runs `alsoSql` (the schema version); "" when it is
// there, otherwise why it could not be made. Inside a transaction already
// open on `db`, the table is made as part of that one.
std::string EnsureAnswerEventTable(sqlite3* db, const std::string& alsoSql);

// "" when the event is kept (now or already), otherwise the reason.
std::string InsertAnswerEvent(sqlite3* db, const AnswerEvent& event);

// The events at or after `fromUtcMs` in time order; none from a store without
// the table. `error` gets the reason should the read fail.
std::vector<AnswerEvent> SelectAnswerEvents(sqlite3* db, std::int64_t fromUtcMs, std::string& error);

}  // namespace residue
