// One contract for the key-value store, run against the real SQLite store and
// the in-memory store the unit tests use, so that the fake cannot drift from
// the real one.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "TempFolder.h"
#include "TestHost.h"
#include "host/services/DemonstrationSafeStore.h"
#include "host/services/SqliteStore.h"

namespace residue {
namespace {

using testing::MemoryStore;
using testing::TempFolder;

// A store in a file of its own, reopened as the next run of the app would.
class SqliteFileStore {
public:
    SqliteFileStore() { Reopen(); }
    KeyValueStore& store() { return *store_; }
    // Opening sits in a void function because ASSERT_TRUE returns on failure, which a constructor
    // cannot do. The old store is destroyed before the file is opened again, so what the new one
    // reads has to come from the file.
    void Reopen() {
        store_.reset();
        SqliteStore::Opened opened = SqliteStore::Open(folder_ / "store.sqlite");
        ASSERT_TRUE(opened.store) << opened.error;
        store_ = std::move(opened.store);
    }

private:
    // Declared before the store so that it is destroyed after it: the store is gone before its
    // folder object is.
    TempFolder folder_;
    std::unique_ptr<SqliteStore> store_;
};

class InMemoryStore {
public:
    KeyValueStore& store() { return store_; }

private:
    MemoryStore store_;
};

// The store the app is given, over a file store, outside a demonstration
// (the learner's file) and during one (the copy in memory).
template <bool DemonstrationPlaying>
class GuardedStore {
public:
    GuardedStore() {
        SqliteStore::Opened opened = SqliteStore::Open(folder_ / "store.sqlite");
        // EXPECT rather than ASSERT, since a constructor cannot contain the return that ASSERT
        // makes.
        EXPECT_TRUE(opened.store) << opened.error;
        guarded_ = std::make_unique<DemonstrationSafeStore>(std::move(opened.store), log_);
        // Set before a test can reach the store. The answer is a template argument, so the lambda
        // needs no capture and the answer stays the same for the whole test.
        guarded_->SetDemonstrationQuery([] { return DemonstrationPlaying; });
    }
    KeyValueStore& store() { return *guarded_; }

private:
    TempFolder folder_;
    // The guarded store is built with this log, so the log is declared first and outlives it.
    testing::RecordingLog log_;
    std::unique_ptr<DemonstrationSafeStore> guarded_;
};

template <typename Maker>
class StoreContract : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with a maker of its own.
    Maker maker;
    KeyValueStore& store() { return maker.store(); }
};

using Stores = ::testing::Types<SqliteFileStore, InMemoryStore, GuardedStore<false>, GuardedStore<true>>;
class StoreNames {
public:
    // GoogleTest puts this name in the suite's name, as in StoreContract/Sqlite, where it would
    // otherwise show a number. The last branch takes every type not matched before it, so a type
    // added to the list needs a branch here too.
    template <typename T>
    static std::string GetName(int) {
        if (std::is_same_v<T, SqliteFileStore>) return "Sqlite";
        if (std::is_same_v<T, InMemoryStore>) return "InMemory";
        return std::is_same_v<T, GuardedStore<false>> ? "LearnersStore" : "DemonstrationCopy";
    }
};
TYPED_TEST_SUITE(StoreContract, Stores, StoreNames);

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Keys the app never writes but a store must take as plain keys.
std::vector<std::string> UnusualKeys() {
    // The keys must differ from one another, because a test gives each its own index as value.
    // Several mean something in SQL (a quote, parameters, wildcards) and would misbehave if pasted
    // into a statement. The explicit length 10 keeps the bytes after the zero.
    return {"",
            " spaced key ",
            "Name:Structure:Ala:Ans",
            "'; DROP TABLE kv; --",
            "?1",
            ":key",
            "%_*",
            "line\nbreak",
            std::string("nul\0inside", 10),
            "العربية",
            "中文",
            std::string(10000, 'k')};
}

// Values the stores must give back exactly as they took them.
std::vector<std::string> UnusualTexts() {
    // The largest text, 1,048,576 bytes, has to stay last: the reopening test takes it with
    // back().
    return {"",
            " ",
            "3:4:12",
            "1,0,1,1,0",
            "line\nbreak\ttab",
            std::string("nul\0inside", 10),
            "Ελληνικά العربية 中文 한국어",
            std::string(1 << 20, 'v')};
}

TYPED_TEST(StoreContract, AbsentKeysGiveTheDefaultsAndStayAbsent) {
    // The fixture is a template base class here, so its members are found only through this->.
    KeyValueStore& store = this->store();
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    for (std::int32_t fallback : {0, 1, -7, kMin, kMax}) EXPECT_EQ(store.GetInt("missing", fallback), fallback);
    // Reading with a default writes nothing.
    EXPECT_FALSE(store.HasKey("missing"));
}

TYPED_TEST(StoreContract, IntegersRoundTripOverTheWholeRange) {
    KeyValueStore& store = this->store();
    for (std::int32_t value : {0, 1, -1, 42, kMin, kMax, kMin + 1, kMax - 1}) {
        store.SetInt("number", value);
        EXPECT_TRUE(store.HasKey("number"));
        // The default 7 is none of the values written, so a lost value cannot pass for a stored
        // one.
        EXPECT_EQ(store.GetInt("number", 7), value);
    }
}

TYPED_TEST(StoreContract, TextsRoundTripExactly) {
    KeyValueStore& store = this->store();
    for (const std::string& text : UnusualTexts()) {
        store.SetString("text", text);
        EXPECT_TRUE(store.HasKey("text"));
        EXPECT_EQ(store.GetString("text"), text) << text.size() << " bytes";
        // For the empty text only this read tells a stored value from an absent one, as the
        // default without an argument is empty too.
        EXPECT_EQ(store.GetString("text", "fallback"), text) << text.size() << " bytes";
    }
}

TYPED_TEST(StoreContract, AnEmptyTextIsAValueNotAnAbsentKey) {
    KeyValueStore& store = this->store();
    store.SetString("empty", "");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    // Text read as an integer gives the caller's default, not a 0 parsed from it.
    EXPECT_EQ(store.GetInt("empty", 5), 5);
}

TYPED_TEST(StoreContract, EachTypeReplacesTheOtherAndReadsAsAbsentUnderTheOther) {
    KeyValueStore& store = this->store();
    store.SetInt("key", 12);
    store.SetString("key", "twelve");
    EXPECT_TRUE(store.HasKey("key"));
    EXPECT_EQ(store.GetString("key", "-"), "twelve");
    // Neither the earlier 12 nor a number made from the text may come back: a key holds one value
    // of one type.
    EXPECT_EQ(store.GetInt("key", -1), -1);

    store.SetInt("key", 13);
    EXPECT_TRUE(store.HasKey("key"));
    EXPECT_EQ(store.GetInt("key", -1), 13);
    EXPECT_EQ(store.GetString("key"), "");
    EXPECT_EQ(store.GetString("key", "-"), "-");
}

TYPED_TEST(StoreContract, UnusualKeysAreDistinctPlainKeys) {
    KeyValueStore& store = this->store();
    const std::vector<std::string> keys = UnusualKeys();
    // All keys are written before any is read. If two were folded into one, the earlier would give
    // the later one's index.
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store.HasKey(keys[i])) << i;
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << i;
    }
    // Near misses of those keys are other keys.
    for (std::string_view missing : {"Spaced key", "name:structure:ala:ans", "nul", "NUL", "line"}) {
        // "nul" is what would be left of a key cut at its zero byte, and "line" of one cut at its
        // newline. The others differ in letter case or outer spaces.
        EXPECT_FALSE(store.HasKey(missing)) << missing;
        EXPECT_EQ(store.GetInt(missing, -1), -1) << missing;
    }
}

TYPED_TEST(StoreContract, SettingAKeyLeavesEveryOtherKeyAlone) {
    KeyValueStore& store = this->store();
    store.SetString("Name:Structure:HighScore", "3:1:40");
    store.SetInt("isSoundEnabled", 0);
    store.SetString("Name:Structure:HighScore", "4:0:35");
    store.SetInt("isSoundEnabled", 1);
    EXPECT_EQ(store.GetString("Name:Structure:HighScore"), "4:0:35");
    EXPECT_EQ(store.GetInt("isSoundEnabled", -1), 1);
    // The beginning of a stored key is not itself a key.
    EXPECT_FALSE(store.HasKey("Name:Structure"));
}

// A change reads what it changes and sees its own writes, nested changes too,
// and what it wrote is there afterwards.
TYPED_TEST(StoreContract, AnUpdateReadsWhatItChangesAndKeepsItsWrites) {
    KeyValueStore& store = this->store();
    store.SetString("Name:Structure:Ala:Ans", "0:");
    for (int i = 0; i < 3; ++i) {
        store.Update([](KeyValueStore& view) {
            view.SetString("Name:Structure:Ala:Ans", "1:" + view.GetString("Name:Structure:Ala:Ans"));
            // The nested change works through the outer view and reads the count left by the round
            // before: 0, 1, then 2.
            view.Update([](KeyValueStore& inner) {
                inner.SetInt("NumOfGamesPlayed", inner.GetInt("NumOfGamesPlayed", 0) + 1);
                EXPECT_TRUE(inner.HasKey("NumOfGamesPlayed"));
            });
            // The outer view must still work, and still see its own write, after the nested change
            // has ended.
            EXPECT_EQ(view.GetString("Name:Structure:Ala:Ans").substr(0, 2), "1:");
        });
    }
    // Each round puts "1:" in front of what it read: "0:" becomes "1:0:", then "1:1:0:", then
    // this. A round that read an old value would leave it shorter.
    EXPECT_EQ(store.GetString("Name:Structure:Ala:Ans"), "1:1:1:0:");
    // Three also shows that each change ran exactly once.
    EXPECT_EQ(store.GetInt("NumOfGamesPlayed", 0), 3);
}

// Only the real store outlives the run; this is what the reopening is for.
TEST(StoreContractSqlite, ValuesAndTheirTypesSurviveReopening) {
    SqliteFileStore file;
    file.store().SetInt("count", kMin);
    file.store().SetString("empty", "");
    file.store().SetString("text", UnusualTexts().back());
    // Written as a number and then as text, to show that the replaced type does not return from
    // the file.
    file.store().SetInt("became text", 3);
    file.store().SetString("became text", "three");
    // Each value contains its key, so two keys mixed up in the file would show.
    for (const std::string& key : UnusualKeys()) file.store().SetString(key, "value of " + key);

    file.Reopen();
    // Taken only after reopening, which destroys the store that an earlier reference would point
    // to.
    KeyValueStore& store = file.store();
    EXPECT_EQ(store.GetInt("count", 0), kMin);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "-"), "");
    EXPECT_EQ(store.GetString("text"), UnusualTexts().back());
    EXPECT_EQ(store.GetString("became text"), "three");
    EXPECT_EQ(store.GetInt("became text", -1), -1);
    for (const std::string& key : UnusualKeys()) EXPECT_EQ(store.GetString(key), "value of " + key) << key.size();
    EXPECT_FALSE(store.HasKey("missing"));
}

}  // namespace
}  // namespace residue
