// Read-modify-writes with a second connection on the same file, as another
// instance of the app would have: a change waits for the other writer and
// reads what it committed; a change that could not wait long enough is kept,
// seen by the run, and run again later on what the file then holds; what is
// still kept at the end of a run is tried once more, or said in one line.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <thread>

#include "TempFolder.h"
#include "TestHost.h"
#include "host/services/PendingWriteRetry.h"
#include "host/services/SqliteStore.h"
#include "records/AnswerHistory.h"
#include "records/HighScore.h"

namespace residue {
namespace {

using testing::LogLevel;
using testing::RecordingLog;
using testing::TempFolder;

constexpr const char* kHistory = "Name:Structure:Ala:Ans";
constexpr const char* kBest = "Name:Structure:HighScore";

// The other instance: a connection of its own to the file.
struct OtherConnection {
    explicit OtherConnection(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
    }
    ~OtherConnection() { sqlite3_close(db); }
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3* db = nullptr;
};

// The app's answer: one mark added to the history it reads, and its event beside it.
KeyValueStore::Change Answer(bool right, std::int64_t utcMs = 1000) {
    return [right, utcMs](KeyValueStore& store) {
        store.SetString(kHistory, AppendAnswerMark(store.GetString(kHistory), right));
        store.AppendAnswerEvent({.utcMs = utcMs, .questionType = "Name", .answerType = "Structure",
                                 .aminoAcid = "Ala", .isCorrect = right, .responseMs = 900});
    };
}

// The app's end of a quiz: the result written only when it beats the stored one.
KeyValueStore::Change FinishQuiz(HighScore result, std::shared_ptr<bool> newBest) {
    return [result, newBest](KeyValueStore& store) {
        *newBest = IsNewHighScore(ParseHighScoreString(GetHighScoreString(store, kBest)), result.correct, result.seconds);
        if (*newBest) store.SetString(kBest, FormatHighScore(result));
    };
}

class StoreTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SqliteStore::Opened opened = SqliteStore::Open(file, &log);
        ASSERT_TRUE(opened.store) << opened.error;
        store = std::move(opened.store);
    }
    std::string Stored(const char* key) {
        SqliteStore::Opened reader = SqliteStore::OpenReadOnly(file);
        return reader.store ? reader.store->GetString(key, "-") : "?";
    }

    TempFolder folder;
    std::filesystem::path file = folder / "store.sqlite";
    RecordingLog log;
    std::unique_ptr<SqliteStore> store;
};

TEST_F(StoreTransactionTest, AChangeWaitsForTheOtherWriterAndReadsWhatItCommitted) {
    OtherConnection other(file);
    other.Exec("BEGIN IMMEDIATE");
    // The other instance answers while this one waits to answer.
    std::thread otherAnswers([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Exec("INSERT INTO entries VALUES ('" + std::string(kHistory) + "', '0:')");
        other.Exec("COMMIT");
    });
    store->Update(Answer(true));
    otherAnswers.join();
    EXPECT_EQ(Stored(kHistory), "1:0:");
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_TRUE(log.records.empty());
}

TEST_F(StoreTransactionTest, AKeptChangeIsRunAgainOnWhatTheFileThenHolds) {
    store->SetString(kBest, "4:1:30");
    OtherConnection other(file);
    other.Exec("BEGIN IMMEDIATE");
    // Longer than a write waits: both changes are kept, and the run sees them.
    store->Update(Answer(true));
    auto newBest = std::make_shared<bool>(false);
    store->Update(FinishQuiz({5, 0, 40}, newBest));
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->GetString(kHistory), "1:");
    EXPECT_EQ(store->AnswerEvents(0).size(), 1u) << "the run sees the kept event with its answer";
    EXPECT_TRUE(*newBest);
    EXPECT_EQ(store->GetString(kBest), "5:0:40");
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, LogLevel::Error);

    // Meanwhile the other instance answered twice and set a better best result.
    other.Exec("INSERT INTO entries VALUES ('" + std::string(kHistory) + "', '0:0:')");
    other.Exec("UPDATE entries SET value = '6:0:50' WHERE key = '" + std::string(kBest) + "'");
    other.Exec("COMMIT");
    EXPECT_TRUE(store->SavePending(0));
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(Stored(kHistory), "1:0:0:") << "the kept answer is added to the other's answers";
    EXPECT_EQ(Stored(kBest), "6:0:50") << "a best result only ever improves";
    EXPECT_FALSE(*newBest);
    EXPECT_EQ(store->GetString(kHistory), "1:0:0:");
    SqliteStore::Opened reader = SqliteStore::OpenReadOnly(file);
    ASSERT_TRUE(reader.store);
    EXPECT_EQ(reader.store->AnswerEvents(0).size(), 1u) << "the event is saved with its answer, once";
    EXPECT_EQ(store->AnswerEvents(0).size(), 1u);
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_NE(log.records[1].message.find("2 changes kept meanwhile now saved"), std::string::npos)
        << log.records[1].message;
}

TEST_F(StoreTransactionTest, WhatIsStillKeptAtTheEndIsTriedOnceMoreOrSaidInOneLine) {
    OtherConnection other(file);
    other.Exec("BEGIN IMMEDIATE");
    store->Update(Answer(false));
    ASSERT_EQ(store->PendingCount(), 1u);
    {
        RecordingLog exitLog;
        PendingWriteRetry retry(store.get(), file.string(), exitLog, 100);
        retry.BeforeExit();
        ASSERT_EQ(exitLog.records.size(), 1u);
        EXPECT_EQ(exitLog.records[0].message,
                  "1 change of this run could not be saved in the store " + file.string() +
                      " before the end: database is locked");
    }
    // The other instance lets go while the end waits for it.
    std::thread otherLetsGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Exec("COMMIT");
    });
    RecordingLog exitLog;
    PendingWriteRetry retry(store.get(), file.string(), exitLog);
    retry.BeforeExit();
    otherLetsGo.join();
    EXPECT_TRUE(exitLog.records.empty());
    EXPECT_EQ(Stored(kHistory), "0:");
}

}  // namespace
}  // namespace residue
