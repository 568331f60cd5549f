/*
 * Opens the store in a new folder, over a damaged file and at a path that cannot be a folder. In
 * all three the caller gets a store it can use; persistent tells whether the values go to disk,
 * and the log records how serious the trouble was.
 */
#include "host/services/StoreOpening.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "TestHost.h"

namespace residue {
namespace {

using testing::LogLevel;

// Every variable reads as unset. The tests pass the folder as the flag, which comes before the
// environment.
EnvLookup NoEnv() {
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

TEST(OpenStore, CreatesFolderAndPersistentStore) {
    testing::TempFolder temp;
    testing::RecordingLog log;
    const auto location = StoreLocation::Resolve((temp / "new/folder").string(), NoEnv());
    OpenedStore opened = OpenStore(location, log);
    ASSERT_TRUE(opened.store);
    EXPECT_TRUE(opened.persistent);
    EXPECT_TRUE(opened.messages.empty());
    EXPECT_TRUE(log.records.empty());
    opened.store->SetInt("isSoundEnabled", 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "new/folder/store.sqlite"));
}

TEST(OpenStore, DamagedFileIsOneWarningAndTheAppGoesOn) {
    testing::TempFolder temp;
    testing::RecordingLog log;
    testing::WriteBytes(temp / "store.sqlite", "definitely not a database");
    OpenedStore opened = OpenStore(StoreLocation::Resolve(temp.path().string(), NoEnv()), log);
    ASSERT_TRUE(opened.store);
    EXPECT_TRUE(opened.persistent);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, LogLevel::Warning);
    // The warning is also handed back in messages, word for word as it was logged.
    EXPECT_EQ(opened.messages, std::vector<std::string>{log.records[0].message});
}

TEST(OpenStore, UnusableFolderFallsBackToMemory) {
    testing::TempFolder temp;
    testing::RecordingLog log;
    // The path given as the folder is a regular file, so no database can be made inside it.
    testing::WriteBytes(temp / "file", "x");
    OpenedStore opened = OpenStore(StoreLocation::Resolve((temp / "file").string(), NoEnv()), log);
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.persistent);
    ASSERT_EQ(log.records.size(), 1u);
    // This is an error where the damaged file was a warning, because values now last only as long
    // as the store object.
    EXPECT_EQ(log.records[0].level, LogLevel::Error);
    EXPECT_EQ(log.records[0].message.find('\n'), std::string::npos);
    opened.store->SetString("currentLanguage", "French");
    EXPECT_EQ(opened.store->GetString("currentLanguage"), "French");
    // The file in the way keeps its content; falling back must not clear the path.
    EXPECT_EQ(testing::ReadBytes(temp / "file"), "x");
}

}  // namespace
}  // namespace residue
