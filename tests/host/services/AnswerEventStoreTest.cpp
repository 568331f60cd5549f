// The store's table of answer events: kept in time order and once by
// identity, gained by a store made before it without touching its entries,
// and kept for the run while the file is held by another program.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TempFolder.h"
#include "TestHost.h"
#include "host/services/AnswerEventTable.h"
#include "host/services/SqliteStore.h"

namespace residue {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// A plain SQLite connection that bypasses SqliteStore, used to build older files, to hold a lock
// and to see what is really in the tables. The constructor uses EXPECT because a fatal ASSERT
// needs a function returning void.
struct RawDb {
    explicit RawDb(const std::filesystem::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db); }
    void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // Every row of a query, its columns joined by "|", with each value's type.
    std::vector<std::string> Rows(const char* sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // SQLite gives a null pointer for a NULL value, and building a string from that is
                // undefined, hence the fallback to empty text below.
                const unsigned char* text = sqlite3_column_text(statement, i);
                // The number in front is SQLite's type code, 1 for an integer and 3 for text, so
                // an integer 3 reads "1:3|" and the text "3" would read "3:3|". A value that
                // changed its type therefore fails the comparison.
                row += std::to_string(sqlite3_column_type(statement, i)) + ":" +
                       (text ? reinterpret_cast<const char*>(text) : "") + "|";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }
    sqlite3* db = nullptr;
};

// Builds an event with fixed question and answer types, response time and option count, so that
// tests vary only what they check. The values are given by position and must follow the order of
// AnswerEvent's members; hinted is not given and keeps its default.
AnswerEvent Event(std::int64_t utcMs, std::string aminoAcid, bool right = true,
                  RoundKind kind = RoundKind::Quiz) {
    return {utcMs, "Name", "Structure", std::move(aminoAcid), right, 1234, kind, 4};
}

// Opens a store that must need no repair: an empty notice means nothing was set aside. Used as a
// temporary, as in OpenOk(file)->AnswerEvents(0), the store is closed at the end of the statement,
// so the next call reads what reached the file.
std::unique_ptr<SqliteStore> OpenOk(const std::filesystem::path& file) {
    SqliteStore::Opened opened = SqliteStore::Open(file);
    EXPECT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.notice, "");
    return std::move(opened.store);
}

class AnswerEventStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "store.sqlite";
};

// The events are added out of order and the store is closed by the inner block, so the order and
// the single copy are checked on a fresh connection. Five appends leave four events.
TEST_F(AnswerEventStoreTest, EventsComeBackInTimeOrderAndOnceEach) {
    {
        auto store = OpenOk(file);
        store->AppendAnswerEvent(Event(3000, "Gly", false, RoundKind::Review));
        store->AppendAnswerEvent(Event(1000, "Ala"));
        store->AppendAnswerEvent(Event(2000, "Arg", true, RoundKind::Practice));
        // Written twice (a retry, or brought in again): kept once.
        store->AppendAnswerEvent(Event(1000, "Ala"));
        // The same moment for another amino acid is another event.
        store->AppendAnswerEvent(Event(1000, "Asn"));
    }
    const std::vector<AnswerEvent> events = OpenOk(file)->AnswerEvents(0);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], Event(1000, "Ala"));
    EXPECT_EQ(events[1], Event(1000, "Asn"));
    EXPECT_EQ(events[2], Event(2000, "Arg", true, RoundKind::Practice));
    EXPECT_EQ(events[3], Event(3000, "Gly", false, RoundKind::Review));
    // The starting time is inclusive: from 2000 on there are the events at 2000 and 3000.
    EXPECT_EQ(OpenOk(file)->AnswerEvents(2000).size(), 2u);
}

TEST_F(AnswerEventStoreTest, TypesAndCodesWithSqlInThemAreJustText) {
    auto store = OpenOk(file);
    // If this text were pasted into a statement it would end the string and drop the entries
    // table. The quote in the question type tests the other quoting character.
    AnswerEvent odd = Event(5, "'); DROP TABLE entries; --");
    odd.questionType = "Name\"";
    store->AppendAnswerEvent(odd);
    store->SetInt("kept", 1);
    EXPECT_EQ(store->AnswerEvents(0), std::vector<AnswerEvent>{odd});
    // The entry can be read through a second connection, so the entries table is still there.
    EXPECT_EQ(OpenOk(file)->GetInt("kept", 0), 1);
}

// A store as the app made it before answers were kept with their time.
void MakeFirstVersionStore(const std::filesystem::path& file) {
    RawDb db(file);
    // Version 1 has the entries table alone. The value column has no declared type, so integers
    // and text sit in it side by side, and both kinds are inserted here.
    db.Exec("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id = 1383294069; PRAGMA user_version = 1;"
            "INSERT INTO entries VALUES ('Name:Structure:Ala:Ans', '1:0:1:'), ('NumOfGamesPlayed', 7),"
            " ('Name:Structure:HighScore', '12:3:95'), ('currentLanguage', 'Arabic');");
}

TEST_F(AnswerEventStoreTest, AnOlderStoreGainsTheTableAndKeepsEveryEntry) {
    MakeFirstVersionStore(file);
    // typeof is selected as well, so an entry rewritten as another type with the same text would
    // show up as a difference.
    const char* everyEntry = "SELECT key, value, typeof(value) FROM entries ORDER BY key";
    std::vector<std::string> before;
    {
        // The block closes this connection before the store opens the file and changes it.
        RawDb db(file);
        before = db.Rows(everyEntry);
    }
    ASSERT_EQ(before.size(), 4u);
    {
        auto store = OpenOk(file);
        EXPECT_EQ(store->GetString("Name:Structure:Ala:Ans"), "1:0:1:");
        EXPECT_TRUE(store->AnswerEvents(0).empty());
        store->AppendAnswerEvent(Event(10, "Ala"));
    }
    RawDb db(file);
    EXPECT_EQ(db.Rows(everyEntry), before);
    // One opening takes the file from version 1 straight to 3, the same version a file of version
    // 2 ends at.
    EXPECT_EQ(db.Rows("PRAGMA user_version"), std::vector<std::string>{"1:3|"});
    EXPECT_EQ(db.Rows("SELECT count(*) FROM answer_events"), std::vector<std::string>{"1:1|"});
    // And it opens as this app's store again, nothing set aside.
    EXPECT_EQ(OpenOk(file)->AnswerEvents(0).size(), 1u);
}

TEST_F(AnswerEventStoreTest, AStoreWithAnotherEventsTableIsSetAside) {
    MakeFirstVersionStore(file);
    {
        RawDb db(file);
        // The table has the right name but other columns, so it cannot be upgraded. The store
        // still opens, empty, and the notice tells of the file set aside.
        db.Exec("CREATE TABLE answer_events (anything TEXT)");
    }
    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_NE(opened.notice, "");
    EXPECT_TRUE(opened.store->AnswerEvents(0).empty());
}

TEST_F(AnswerEventStoreTest, AnEventThatCannotBeWrittenIsKeptForTheRunAndSavedLater) {
    testing::RecordingLog log;
    SqliteStore::Opened opened = SqliteStore::Open(file, &log);
    ASSERT_TRUE(opened.store);
    auto& store = *opened.store;
    {
        RawDb other(file);
        // An exclusive transaction on another connection keeps the store from writing. The append
        // then falls back to memory, the event can still be read, and the failure is logged once.
        other.Exec("BEGIN EXCLUSIVE");
        store.AppendAnswerEvent(Event(42, "Trp"));
        EXPECT_EQ(store.AnswerEvents(0), std::vector<AnswerEvent>{Event(42, "Trp")});
        EXPECT_EQ(log.records.size(), 1u);
        // The lock must be released before the next write, which is what carries the waiting event
        // into the file.
        other.Exec("ROLLBACK");
    }
    // An unrelated write is enough to save the event: nothing appends it again, yet the separate
    // connection below finds it.
    store.SetInt("NumOfGamesPlayed", 1);
    EXPECT_EQ(OpenOk(file)->AnswerEvents(0), std::vector<AnswerEvent>{Event(42, "Trp")});
}

TEST(AnswerEventStoreReadOnly, AStoreReadForExportHasItsEventsAndChangesNot) {
    TempFolder folder;
    const std::filesystem::path file = folder / "store.sqlite";
    OpenOk(file)->AppendAnswerEvent(Event(7, "Val"));
    const std::string before = ReadBytes(file);
    SqliteStore::Opened opened = SqliteStore::OpenReadOnly(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->AnswerEvents(0), std::vector<AnswerEvent>{Event(7, "Val")});
    // The store is closed before the bytes are compared, so that a write made on closing would be
    // noticed too.
    opened.store.reset();
    EXPECT_EQ(ReadBytes(file), before);
}

// A store as the app made it once it kept answer events, before hints.
void MakeSecondVersionStore(const std::filesystem::path& file) {
    RawDb db(file);
    db.Exec("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;");
    // The table is made from the older definition, so the rows below have eight values and no
    // hinted column.
    db.Exec(kCreateAnswerEventTableWithoutHints);
    db.Exec("PRAGMA application_id = 1383294069; PRAGMA user_version = 2;"
            "INSERT INTO entries VALUES ('Name:Structure:Ala:Ans', '1:0:'), ('NumOfGamesPlayed', 3);"
            "INSERT INTO answer_events VALUES (1000, 'Name', 'Structure', 'Ala', 1, 1830, 'quiz', 4),"
            " (2000, 'Name', 'Structure', 'Ala', 0, -1, 'review', 6),"
            " (3000, 'Properties', 'aromatic', 'Phe', 1, 2200, 'quiz', 4);");
}

// Every value of every row, quoted as SQLite writes it (its type and bytes).
const char* kEveryEventValue =
    "SELECT quote(utc_ms), quote(question_type), quote(answer_type), quote(amino_acid), quote(correct), "
    "quote(response_ms), quote(round_kind), quote(options) FROM answer_events ORDER BY utc_ms";

TEST_F(AnswerEventStoreTest, AStoreFromBeforeHintsGainsTheColumnAndKeepsEveryRowAsItWas) {
    MakeSecondVersionStore(file);
    std::vector<std::string> rowsBefore, entriesBefore;
    {
        RawDb db(file);
        rowsBefore = db.Rows(kEveryEventValue);
        entriesBefore = db.Rows("SELECT key, quote(value) FROM entries ORDER BY key");
    }
    ASSERT_EQ(rowsBefore.size(), 3u);
    {
        auto store = OpenOk(file);
        const std::vector<AnswerEvent> events = store->AnswerEvents(0);
        ASSERT_EQ(events.size(), 3u);
        // Rows written before the column existed must read as not hinted.
        for (const AnswerEvent& event : events) EXPECT_FALSE(event.hinted) << event.utcMs;
        AnswerEvent hinted = Event(4000, "Trp");
        hinted.options = 2;
        hinted.hinted = true;
        store->AppendAnswerEvent(hinted);
        EXPECT_EQ(store->AnswerEvents(4000), std::vector<AnswerEvent>{hinted});
    }
    RawDb db(file);
    std::vector<std::string> rowsAfter = db.Rows(kEveryEventValue);
    ASSERT_EQ(rowsAfter.size(), 4u);
    // The rows come in time order, so the last is the event at 4000 added above. With it removed,
    // the three older rows must match exactly.
    rowsAfter.pop_back();
    EXPECT_EQ(rowsAfter, rowsBefore);
    EXPECT_EQ(db.Rows("SELECT key, quote(value) FROM entries ORDER BY key"), entriesBefore);
    // The older rows hold a real integer 0 in the new column, not NULL, and the new one holds 1.
    EXPECT_EQ(db.Rows("SELECT hinted FROM answer_events ORDER BY utc_ms"),
              (std::vector<std::string>{"1:0|", "1:0|", "1:0|", "1:1|"}));
    EXPECT_EQ(db.Rows("PRAGMA user_version"), std::vector<std::string>{"1:3|"});
    // The table's text after the change is the one a new store is made with.
    EXPECT_EQ(db.Rows("SELECT sql FROM sqlite_schema WHERE name = 'answer_events'"),
              std::vector<std::string>{std::string("3:") + kCreateAnswerEventTable + "|"});
    EXPECT_EQ(OpenOk(file)->AnswerEvents(0).size(), 4u);
}

// Two answers differing in time and hint are written through separate connections, so the flag has
// to come from each row in the file.
TEST_F(AnswerEventStoreTest, AHintedAnswerIsKeptAsHinted) {
    AnswerEvent hinted = Event(10, "Gly");
    hinted.hinted = true;
    OpenOk(file)->AppendAnswerEvent(hinted);
    OpenOk(file)->AppendAnswerEvent(Event(20, "Gly"));
    const std::vector<AnswerEvent> events = OpenOk(file)->AnswerEvents(0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].hinted);
    EXPECT_FALSE(events[1].hinted);
}

TEST(AnswerEventStoreReadOnly, AStoreFromBeforeHintsIsReadAsItIs) {
    TempFolder folder;
    const std::filesystem::path file = folder / "store.sqlite";
    // The file is of version 2 and a read-only store may not add the missing column, so it has to
    // read the older table and report hinted as false.
    MakeSecondVersionStore(file);
    const std::string before = ReadBytes(file);
    SqliteStore::Opened opened = SqliteStore::OpenReadOnly(file);
    ASSERT_TRUE(opened.store) << opened.error;
    const std::vector<AnswerEvent> events = opened.store->AnswerEvents(0);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].answerType, "aromatic");
    EXPECT_FALSE(events[2].hinted);
    opened.store.reset();
    EXPECT_EQ(ReadBytes(file), before);
}

}  // namespace
}  // namespace residue
