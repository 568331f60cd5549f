// The store during a demonstration: the learner's values are all there to
// read, whatever the demonstration writes stays in memory, the learner's file
// keeps every byte, and once the demonstration is over the learner's store is
// used again, as it was.

#include "host/services/DemonstrationSafeStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestHost.h"

namespace residue {
namespace {

using testing::RecordingLog;
using testing::TempFolder;

std::vector<char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DemonstrationSafeStoreTest : public ::testing::Test {
protected:
    DemonstrationSafeStoreTest() {
        // The learner's records, written by an earlier run.
        {
            SqliteStore::Opened earlier = SqliteStore::Open(file_);
            EXPECT_TRUE(earlier.store) << earlier.error;
            earlier.store->SetString("currentLanguage", "Greek");
            earlier.store->SetString("Name:Structure:HighScore", "18:2:95");
            earlier.store->SetString("Name:Structure:Ala:Ans", "0:1:0:");
            earlier.store->SetInt("Name:Structure:Ala:SetActive", 0);
            earlier.store->SetInt("NumOfGamesPlayed", 3);
        }
        before_ = Bytes(file_);
        SqliteStore::Opened opened = SqliteStore::Open(file_, &log_);
        EXPECT_TRUE(opened.store) << opened.error;
        store_ = std::make_unique<DemonstrationSafeStore>(std::move(opened.store), log_);
        store_->SetDemonstrationQuery([this] { return playing_; });
    }

    // What a demonstration does to a store: seeds, plays, reads back.
    void PlayADemonstration() {
        EXPECT_EQ(store_->GetString("currentLanguage"), "Greek");  // the learner's values are there to read
        store_->SetInt("Name:Structure:Ala:SetActive", 1);
        store_->SetString("Name:Structure:Ala:Ans", "1:1:1:1:1:1:1:1:1:1:");
        store_->SetString("currentQuestionType", "Name");
        store_->SetInt("Name:Structure:Ala:Ans", 7);  // a key may change its type
        EXPECT_EQ(store_->GetInt("Name:Structure:Ala:SetActive", -1), 1);
        EXPECT_EQ(store_->GetInt("Name:Structure:Ala:Ans", -1), 7);
        EXPECT_TRUE(store_->HasKey("currentQuestionType"));
        EXPECT_TRUE(store_->usingCopy());
    }

    void ExpectTheLearnersValues() {
        EXPECT_EQ(store_->GetString("Name:Structure:HighScore"), "18:2:95");
        EXPECT_EQ(store_->GetString("Name:Structure:Ala:Ans"), "0:1:0:");
        EXPECT_EQ(store_->GetInt("Name:Structure:Ala:SetActive", -1), 0);
        EXPECT_EQ(store_->GetInt("NumOfGamesPlayed", -1), 3);
        EXPECT_FALSE(store_->HasKey("currentQuestionType"));
    }

    TempFolder folder_;
    std::filesystem::path file_ = std::filesystem::path(folder_.path()) / "store.sqlite";
    std::vector<char> before_;
    RecordingLog log_;
    std::unique_ptr<DemonstrationSafeStore> store_;
    bool playing_ = false;
};

TEST_F(DemonstrationSafeStoreTest, ADemonstrationLeavesTheLearnersFileByteForByte) {
    playing_ = true;
    PlayADemonstration();
    EXPECT_EQ(Bytes(file_), before_);
    store_.reset();  // the run ends
    EXPECT_EQ(Bytes(file_), before_);
    EXPECT_TRUE(log_.records.empty());
}

TEST_F(DemonstrationSafeStoreTest, AfterTheDemonstrationTheLearnersStoreIsUsedAgain) {
    playing_ = true;
    PlayADemonstration();
    playing_ = false;
    ExpectTheLearnersValues();
    EXPECT_FALSE(store_->usingCopy());
    // The learner's own play is kept again.
    store_->SetInt("NumOfGamesPlayed", 4);
    store_.reset();
    SqliteStore::Opened reopened = SqliteStore::Open(file_);
    ASSERT_TRUE(reopened.store) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("NumOfGamesPlayed", -1), 4);
    EXPECT_EQ(reopened.store->GetString("Name:Structure:Ala:Ans"), "0:1:0:");
    EXPECT_FALSE(reopened.store->HasKey("currentQuestionType"));
}

TEST_F(DemonstrationSafeStoreTest, EachDemonstrationStartsFromTheLearnersStoreAsItIsThen) {
    playing_ = true;
    PlayADemonstration();
    playing_ = false;
    store_->SetString("Name:Structure:HighScore", "19:1:80");
    playing_ = true;
    EXPECT_EQ(store_->GetString("Name:Structure:HighScore"), "19:1:80");
    EXPECT_EQ(store_->GetString("Name:Structure:Ala:Ans"), "0:1:0:");  // nothing of the first demonstration
    EXPECT_FALSE(store_->HasKey("currentQuestionType"));
}

TEST_F(DemonstrationSafeStoreTest, OutsideADemonstrationEveryWriteReachesTheFile) {
    store_->SetString("currentLanguage", "Polish");
    EXPECT_FALSE(store_->usingCopy());
    {
        // Committed at once: another connection to the file reads it while the run goes on.
        SqliteStore::Opened other = SqliteStore::Open(file_);
        ASSERT_TRUE(other.store) << other.error;
        EXPECT_EQ(other.store->GetString("currentLanguage"), "Polish");
    }
    store_.reset();
    SqliteStore::Opened reopened = SqliteStore::Open(file_);
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.store->GetString("currentLanguage"), "Polish");
}

TEST(DemonstrationSafeStore, WithoutAQueryNoDemonstrationPlays) {
    RecordingLog log;
    DemonstrationSafeStore store(SqliteStore::OpenInMemory(&log), log);
    store.SetInt("isSoundEnabled", 0);
    EXPECT_FALSE(store.usingCopy());
    EXPECT_EQ(store.learnerStore().GetInt("isSoundEnabled", -1), 0);
}

// A store that cannot be copied (one kept in memory while its file is out of
// reach) is not played on: the demonstration gets an empty store, says so once,
// and the learner's values are there again afterwards.
TEST(DemonstrationSafeStore, AStoreThatCannotBeCopiedIsLeftAlone) {
    RecordingLog log;
    testing::MemoryStore learner;
    learner.SetInt("NumOfGamesPlayed", 9);
    bool playing = true;
    DemonstrationSafeStore store(learner, [] { return std::unique_ptr<KeyValueStore>(); }, log);
    store.SetDemonstrationQuery([&playing] { return playing; });
    EXPECT_EQ(store.GetInt("NumOfGamesPlayed", 0), 0);
    store.SetInt("NumOfGamesPlayed", 1);
    store.SetString("currentQuestionType", "Name");
    EXPECT_EQ(store.GetInt("NumOfGamesPlayed", 0), 1);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(learner.GetInt("NumOfGamesPlayed", 0), 9);
    EXPECT_FALSE(learner.HasKey("currentQuestionType"));
    playing = false;
    EXPECT_EQ(store.GetInt("NumOfGamesPlayed", 0), 9);
}

}  // namespace
}  // namespace residue
