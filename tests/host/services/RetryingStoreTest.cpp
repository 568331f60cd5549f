/*
 * Checks a store that keeps changes in memory while its file cannot be opened and moves over to
 * the file once it can. Each set calls an opening function; when that finally returns a store, the
 * kept changes are written to it, except those built on a default that the file contradicts. The
 * fixture controls the opening with a flag and counts the attempts, with a MemoryStore in the
 * place of the file. The last test runs the same course through OpenStore with a real SQLite file
 * that another connection has locked.
 */
#include "host/services/RetryingStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TempFolder.h"
#include "TestHost.h"
#include "host/services/StoreOpening.h"

namespace residue {
namespace {

using testing::LogLevel;
using testing::MemoryStore;
using testing::RecordingLog;

// The file as the retrying store reaches it: a store the test keeps.
class Forwarding final : public KeyValueStore {
public:
    // The target is held by reference and must outlive this object. The retrying store owns and
    // destroys the forwarder, while the test keeps the target and can look into it at any time.
    explicit Forwarding(KeyValueStore& to) : to_(to) {}
    bool HasKey(std::string_view key) const override { return to_.HasKey(key); }
    std::string GetString(std::string_view key) const override { return to_.GetString(key); }
    std::string GetString(std::string_view key, std::string_view d) const override { return to_.GetString(key, d); }
    void SetString(std::string_view key, std::string_view value) override { to_.SetString(key, value); }
    std::int32_t GetInt(std::string_view key, std::int32_t d) const override { return to_.GetInt(key, d); }
    void SetInt(std::string_view key, std::int32_t value) override { to_.SetInt(key, value); }
    void AppendAnswerEvent(const AnswerEvent& event) override { to_.AppendAnswerEvent(event); }
    std::vector<AnswerEvent> AnswerEvents(std::int64_t from) const override { return to_.AnswerEvents(from); }
    void Update(Change change) override { to_.Update(std::move(change)); }

private:
    KeyValueStore& to_;
};

struct RetryingFixture : ::testing::Test {
    MemoryStore file;
    bool available = false;
    int attempts = 0;
    RecordingLog log;
    // Declared last, because it is given the log and its opening function uses the members above,
    // which must exist before it and outlive it. A null return means that the file is still not
    // available.
    RetryingStore store{[this]() -> std::unique_ptr<KeyValueStore> {
                            ++attempts;
                            if (!available) return nullptr;
                            return std::make_unique<Forwarding>(file);
                        },
                        log, "/data/store.sqlite"};
};

TEST_F(RetryingFixture, EverySetTriesTheFileUntilItOpens) {
    store.SetInt("isSoundEnabled", 0);
    store.SetString("currentLanguage", "Greek");
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetInt("isSoundEnabled", 1), 0);
    EXPECT_EQ(store.GetString("currentLanguage"), "Greek");
    // While the opening fails nothing may reach the file, though the reads above already see the
    // new values.
    EXPECT_TRUE(file.values().empty());
    EXPECT_TRUE(log.records.empty()) << "failed attempts are silent";

    available = true;
    store.SetInt("Name:Structure:Ala:SetActive", 0);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(file.GetInt("isSoundEnabled", 1), 0);
    EXPECT_EQ(file.GetString("currentLanguage"), "Greek");
    EXPECT_EQ(file.GetInt("Name:Structure:Ala:SetActive", 1), 0);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, LogLevel::Warning);
    // Three are the two changes kept from before and the set that made the file open.
    EXPECT_NE(log.records[0].message.find("3 changes of this run saved"), std::string::npos) << log.records[0].message;

    store.SetInt("after", 1);
    EXPECT_EQ(attempts, 3) << "no more attempts once the file is in use";
    EXPECT_EQ(file.GetInt("after", 0), 1);
}

// What the run changed on top of a default it read must not replace a stored
// record that says otherwise; what it changed on top of what the file still
// holds, or without reading, is saved.
TEST_F(RetryingFixture, ChangesBuiltOnStaleReadsLeaveStoredRecordsAlone) {
    file.SetString("Name:Structure:Ala:Ans", "0:1:1:1:1:1:1:1:1:1:");  // ten answers
    file.SetInt("NumOfGamesPlayed", 7);
    file.SetInt("isSoundEnabled", 1);

    // The run sees defaults and builds on them.
    store.SetString("Name:Structure:Ala:Ans", "1:" + store.GetString("Name:Structure:Ala:Ans"));
    // The file is not open, so the read gives 0 and 1 is kept. Written later, that 1 would wipe
    // out the stored 7.
    store.SetInt("NumOfGamesPlayed", store.GetInt("NumOfGamesPlayed", 0) + 1);
    store.SetInt("isSoundEnabled", store.GetInt("isSoundEnabled", 1) == 1 ? 0 : 1);  // stored 1 = seen 1
    store.SetString("Name:Structure:Arg:Ans", "1:" + store.GetString("Name:Structure:Arg:Ans"));  // new key
    store.SetString("currentLanguage", "Korean");  // never read first

    available = true;
    // This set opens the file and so triggers the comparison of each kept change with what is
    // stored.
    store.SetInt("hasClickedRateApp", 1);
    EXPECT_EQ(file.GetString("Name:Structure:Ala:Ans"), "0:1:1:1:1:1:1:1:1:1:");
    EXPECT_EQ(file.GetInt("NumOfGamesPlayed", 0), 7);
    EXPECT_EQ(file.GetInt("isSoundEnabled", 1), 0);
    EXPECT_EQ(file.GetString("Name:Structure:Arg:Ans"), "1:");
    EXPECT_EQ(file.GetString("currentLanguage"), "Korean");
    EXPECT_EQ(file.GetInt("hasClickedRateApp", 0), 1);
    // From now on the run reads what the file holds.
    EXPECT_EQ(store.GetInt("NumOfGamesPlayed", 0), 7);
    // Saved are the sound switch, the Arg answers, the language and the rate flag, four in all.
    // Left as stored are the Ala answers and the number of games, whose defaults did not match the
    // file.
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_NE(log.records[0].message.find("4 changes of this run saved, 2 left as stored"), std::string::npos)
        << log.records[0].message;
}

// The key is set before it is read, so the read returns the run's own 0 and says nothing about the
// file. The stored 1 must not count as a contradiction, and the 0 is saved.
TEST_F(RetryingFixture, ReadingItsOwnChangeIsNotABaseToCheck) {
    store.SetInt("Name:Structure:Ala:SetActive", 0);
    EXPECT_EQ(store.GetInt("Name:Structure:Ala:SetActive", 1), 0);
    file.SetInt("Name:Structure:Ala:SetActive", 1);
    available = true;
    store.SetInt("other", 1);
    EXPECT_EQ(file.GetInt("Name:Structure:Ala:SetActive", 1), 0);
}

// The real thing: a store file locked by another program at start-up.
TEST(OpenStoreLocked, RunMovesOverToTheFileOnceTheLockGoes) {
    testing::TempFolder temp;
    // The lookup finds no variable, so the location depends on the temporary folder alone and not
    // on the user's environment.
    const auto location = StoreLocation::Resolve(temp.path().string(), [](std::string_view) {
        return std::optional<std::string>();
    });
    {
        RecordingLog quiet;
        // The opened store is a temporary and is closed at the end of this statement, before the
        // other connection asks for its lock.
        OpenStore(location, quiet).store->SetString("Name:Structure:HighScore", "18:2:40");
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(location.file().c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone would still let readers in. The exclusive locking mode
    // keeps them out as well, so that opening the store fails.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);

    RecordingLog log;
    OpenedStore opened = OpenStore(location, log);
    EXPECT_FALSE(opened.persistent);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, LogLevel::Error);
    EXPECT_NE(log.records[0].message.find("kept in memory until it can be used"), std::string::npos)
        << log.records[0].message;
    opened.store->SetInt("isSoundEnabled", 0);  // the lock still holds: kept in memory, no wait
    EXPECT_EQ(log.records.size(), 1u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // The rollback ends the transaction, but in exclusive locking mode the connection holds on to
    // its file lock. Closing it is what surely lets go.
    sqlite3_close(other);
    opened.store->SetString("currentLanguage", "Polish");
    EXPECT_EQ(log.records.size(), 2u);
    // Closed before the file is opened again, so the values read below can only come from the
    // disk. The sound switch was set during the lock and the high score before it, and both must
    // be there.
    opened.store.reset();

    RecordingLog after;
    OpenedStore again = OpenStore(location, after);
    EXPECT_EQ(again.store->GetInt("isSoundEnabled", 1), 0);
    EXPECT_EQ(again.store->GetString("currentLanguage"), "Polish");
    EXPECT_EQ(again.store->GetString("Name:Structure:HighScore"), "18:2:40");
}

}  // namespace
}  // namespace residue
