/*
 * Keeps answer events in a SQLite table: makes or upgrades the table, inserts events and reads
 * them back. EnsureAnswerEventTable has to come before InsertAnswerEvent, whose statement names
 * the hinted column, whereas SelectAnswerEvents also copes with an older table or none. The
 * functions share only the caller's connection, which they neither open nor close. SQLite's result
 * codes are turned into text by Reason.
 */
#include "host/services/AnswerEventTable.h"

#include <memory>

namespace residue {

namespace {

// Lets a Statement finalize itself on every return path. Raw pointers taken from it with get() are
// only borrowed.
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// The caller must look at `code` before using the statement, which is null when preparing failed.
Statement Prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Must run before any other call on `db`, because the connection's message describes its latest
// call. The message is added only when it says more: "database is locked" is not repeated, while
// "constraint failed" gains the constraint in brackets.
std::string Reason(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    const char* message = sqlite3_errmsg(db);
    if (message && text != message) text += std::string(" (") + message + ")";
    return text;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` need not outlive this call. An empty
    // string is bound as empty text, not as NULL, which the NOT NULL columns would refuse.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string TextColumn(sqlite3_stmt* statement, int index) {
    const unsigned char* text = sqlite3_column_text(statement, index);
    // The text is fetched before its length, because sqlite3_column_bytes then counts the bytes of
    // that same UTF-8 form. NULL becomes an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, index)))
                : std::string();
}

}  // namespace

bool HasAnswerEventTable(sqlite3* db) {
    int code = SQLITE_OK;
    Statement statement = Prepare(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'answer_events'", code);
    return code == SQLITE_OK && sqlite3_step(statement.get()) == SQLITE_ROW;
}

namespace {

bool HasHintedColumn(sqlite3* db) {
    int code = SQLITE_OK;
    Statement statement =
        Prepare(db, "SELECT 1 FROM pragma_table_info('answer_events') WHERE name = 'hinted'", code);
    return code == SQLITE_OK && sqlite3_step(statement.get()) == SQLITE_ROW;
}

// The table or its missing column, then `alsoSql`; the SQLite result code.
int MakeCurrent(sqlite3* db, const std::string& alsoSql) {
    int code = SQLITE_OK;
    if (!HasAnswerEventTable(db))
        code = sqlite3_exec(db, kCreateAnswerEventTable, nullptr, nullptr, nullptr);
    else if (!HasHintedColumn(db))
        code = sqlite3_exec(db, kAddHintedColumn, nullptr, nullptr, nullptr);
    // Runs only if the table change worked, so a schema version set by `alsoSql` never gets ahead
    // of the table. A new table already has the hinted column and needs no second step.
    if (code == SQLITE_OK) code = sqlite3_exec(db, alsoSql.c_str(), nullptr, nullptr, nullptr);
    return code;
}

}  // namespace

bool HasCurrentAnswerEventTable(sqlite3* db) { return HasAnswerEventTable(db) && HasHintedColumn(db); }

Result<> EnsureAnswerEventTable(sqlite3* db, const std::string& alsoSql) {
    // With the table already current, `alsoSql` is not run either.
    if (HasCurrentAnswerEventTable(db)) return {};
    // Autocommit is off while a transaction is open. SQLite refuses a BEGIN inside another, so the
    // change joins the open one, and commit or rollback stays with the caller.
    if (sqlite3_get_autocommit(db) == 0) {
        const int code = MakeCurrent(db, alsoSql);
        if (code != SQLITE_OK) return Failure(Reason(db, code));
        return {};
    }
    // Checked again inside the transaction: another instance may have made it meanwhile.
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // IMMEDIATE takes the write lock at once, so no other connection can change the table between
    // the check below and the commit. A failed BEGIN leaves nothing to roll back.
    if (code != SQLITE_OK) return Failure(Reason(db, code));
    // If another instance was first, `code` is still SQLITE_OK and the COMMIT just ends an empty
    // transaction.
    if (!HasCurrentAnswerEventTable(db)) code = MakeCurrent(db, alsoSql);
    if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return {};
    // Taken before the ROLLBACK, which would replace the connection's message. A failed COMMIT can
    // leave the transaction open, so it comes through here as well.
    std::string reason = Reason(db, code);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return Failure(std::move(reason));
}

Result<> InsertAnswerEvent(sqlite3* db, const AnswerEvent& event) {
    int code = SQLITE_OK;
    Statement statement = Prepare(db,
                                  "INSERT OR IGNORE INTO answer_events (utc_ms, question_type, answer_type, amino_acid, "
                                  "correct, response_ms, round_kind, options, hinted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                                  code);
    if (code != SQLITE_OK) return Failure(Reason(db, code));
    sqlite3_stmt* s = statement.get();
    // Parameters are numbered from 1, unlike the result columns in SelectAnswerEvents, which start
    // at 0.
    sqlite3_bind_int64(s, 1, event.utcMs);
    BindText(s, 2, event.questionType);
    BindText(s, 3, event.answerType);
    BindText(s, 4, event.aminoAcid);
    sqlite3_bind_int(s, 5, event.isCorrect ? 1 : 0);
    sqlite3_bind_int(s, 6, event.responseMs);
    const std::string_view kind = RoundKindName(event.roundKind);
    // SQLITE_STATIC makes no copy, so the characters of `kind` must stay in place until the step
    // below is done.
    sqlite3_bind_text(s, 7, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 8, event.options);
    sqlite3_bind_int(s, 9, event.hinted ? 1 : 0);
    code = sqlite3_step(s);
    // An event kept already is ignored by the INSERT and also ends in SQLITE_DONE, so it counts as
    // success.
    if (code != SQLITE_DONE) return Failure(Reason(db, code));
    return {};
}

std::vector<AnswerEvent> SelectAnswerEvents(sqlite3* db, std::int64_t fromUtcMs, std::string& error) {
    std::vector<AnswerEvent> events;
    if (!HasAnswerEventTable(db)) return events;
    int code = SQLITE_OK;
    // A store opened only to be read may still have the table without hints.
    Statement statement = Prepare(db,
                                  HasHintedColumn(db)
                                      ? "SELECT utc_ms, question_type, answer_type, amino_acid, correct, response_ms, "
                                        "round_kind, options, hinted FROM answer_events WHERE utc_ms >= ?1 "
                                        "ORDER BY utc_ms, question_type, answer_type, amino_acid"
                                      : "SELECT utc_ms, question_type, answer_type, amino_acid, correct, response_ms, "
                                        "round_kind, options, 0 FROM answer_events WHERE utc_ms >= ?1 "
                                        "ORDER BY utc_ms, question_type, answer_type, amino_acid",
                                  code);
    if (code != SQLITE_OK) {
        error = Reason(db, code);
        return events;
    }
    sqlite3_stmt* s = statement.get();
    sqlite3_bind_int64(s, 1, fromUtcMs);
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
        AnswerEvent event;
        event.utcMs = sqlite3_column_int64(s, 0);
        event.questionType = TextColumn(s, 1);
        event.answerType = TextColumn(s, 2);
        event.aminoAcid = TextColumn(s, 3);
        event.isCorrect = sqlite3_column_int(s, 4) != 0;
        event.responseMs = sqlite3_column_int(s, 5);
        // A round kind with an unknown name is read as Quiz, so the row is not lost.
        event.roundKind = RoundKindNamed(TextColumn(s, 6)).value_or(RoundKind::Quiz);
        event.options = sqlite3_column_int(s, 7);
        // For a table without hints this column is the literal 0 of the second SELECT, so the
        // event reads as not hinted.
        event.hinted = sqlite3_column_int(s, 8) != 0;
        events.push_back(std::move(event));
    }
    // `code` still holds what ended the loop: SQLITE_DONE after the last row, anything else for a
    // failed read. `error` is written only on failure, so the caller should pass it in empty.
    if (code != SQLITE_DONE) error = Reason(db, code);
    return events;
}

}  // namespace residue
