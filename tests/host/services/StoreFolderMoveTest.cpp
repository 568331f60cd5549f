/*
 * Tests that a store in the older folder moves into its own folder when nothing stands in the way,
 * and is otherwise used where it lies. The tests lay out files under a temporary XDG_DATA_HOME,
 * call MoveStoreIntoItsFolder and compare the file of the location it returns, the records then
 * readable and the lines logged. Stores are written through SqliteStore and closed by leaving a
 * scope, which matters because an open store counts as in use and does not move.
 */
#include "host/services/StoreFolderMove.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "FakeEnvironment.h"
#include "TempFolder.h"
#include "TestHost.h"
#include "host/services/SqliteStore.h"

namespace residue {
namespace {

namespace fs = std::filesystem;
using testing::LogLevel;
using testing::ReadBytes;
using testing::RecordingLog;
using testing::TempFolder;
using testing::WriteBytes;

// SQLite names these files after the whole database name, so store.sqlite has store.sqlite-wal
// beside it, and it finds them again by that name alone.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// The status is taken without following links, so a link whose target is gone still counts as
// present. A missing file gives false.
bool HasAny(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error));
}

bool HasCompanion(const fs::path& file) {
    for (const char* suffix : kCompanions)
        if (HasAny(file.string() + suffix)) return true;
    return false;
}

// A store that fails to open is recorded as a test failure and read as "", so the test goes on.
// Open makes a store where there is none, so check that a file is absent before calling this on
// it.
std::string LanguageIn(const fs::path& file) {
    SqliteStore::Opened opened = SqliteStore::Open(file);
    EXPECT_TRUE(opened.store) << opened.error;
    return opened.store ? opened.store->GetString("currentLanguage") : "";
}

class StoreFolderMoveTest : public ::testing::Test {
protected:
    // Only the older folder is made here. The store's own folder stays absent, so a move has to
    // create it.
    StoreFolderMoveTest() { fs::create_directories(older.parent_path()); }

    // A store of an earlier version in the older folder, closed cleanly.
    void MakeOlderStore(std::string_view language) {
        SqliteStore::Opened opened = SqliteStore::Open(older);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("currentLanguage", language);
    }

    // Debug lines are left out, so a test that expects no warnings still allows them.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> lines;
        for (const auto& record : log.records)
            if (record.level != LogLevel::Debug) lines.push_back(record.message);
        return lines;
    }

    // Must stay the first member: location, older and own are built from its path, and it is
    // destroyed after them.
    TempFolder temp;
    StoreLocation location =
        StoreLocation::Resolve("", testing::FakeEnv({{"XDG_DATA_HOME", temp.path().string()}}));
    fs::path older = temp / "residue/store.sqlite";
    fs::path own = temp / "org.residue.aminoacids/store.sqlite";
    RecordingLog log;
};

TEST_F(StoreFolderMoveTest, AnOlderStoreMovesOnceWithItsRecords) {
    MakeOlderStore("French");
    WriteBytes(temp / "residue/scene.json", "{}");  // the program's files of a ~/.local install
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), own);
    EXPECT_EQ(LanguageIn(own), "French");
    EXPECT_FALSE(HasAny(older));
    EXPECT_FALSE(HasCompanion(older));
    EXPECT_EQ(ReadBytes(temp / "residue/scene.json"), "{}") << "the older folder's other files stay";
    EXPECT_TRUE(Warnings().empty());

    MakeOlderStore("German");  // an older version run again afterwards
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), own);
    EXPECT_EQ(LanguageIn(own), "French") << "the store's own folder wins";
    EXPECT_EQ(LanguageIn(older), "German") << "and the other store is left alone";
}

TEST_F(StoreFolderMoveTest, ALogLeftByACrashIsFoldedInBeforeTheMove) {
    // A store whose last change is only in its write-ahead log, as a crash leaves it.
    const fs::path scratch = temp / "scratch.sqlite";
    {
        SqliteStore::Opened opened = SqliteStore::Open(scratch);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("currentLanguage", "Spanish");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
    // Without automatic checkpoints the UPDATE stays in the -wal file while the main file still
    // says Spanish, so a move that dropped the log would show up as the wrong language.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0; "
                               "UPDATE entries SET value = 'Finnish' WHERE key = 'currentLanguage'",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    // Both files are copied while db is still open, because closing the last connection would fold
    // the log into the main file and delete it.
    fs::copy_file(scratch, older);
    fs::copy_file(scratch.string() + "-wal", older.string() + "-wal");
    sqlite3_close(db);

    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), own);
    EXPECT_EQ(LanguageIn(own), "Finnish") << "the change in the log moved with the store";
    EXPECT_FALSE(HasAny(older));
    EXPECT_FALSE(HasCompanion(older));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(StoreFolderMoveTest, AStoreInUseStaysWhereItIsAndMovesLater) {
    MakeOlderStore("Dutch");
    {
        SqliteStore::Opened running = SqliteStore::Open(older);  // an earlier version still running
        ASSERT_TRUE(running.store);
        running.store->SetInt("NumOfGamesPlayed", 3);
        // Read after the write of 3, so a later difference in the file can only come from the
        // attempted move.
        const std::string before = ReadBytes(older);

        EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), older);
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find(older.string()), std::string::npos) << Warnings()[0];
        EXPECT_EQ(Warnings()[0].find('\n'), std::string::npos);
        EXPECT_FALSE(HasAny(own));
        EXPECT_EQ(ReadBytes(older), before);
        // The refused move must leave the running store writable. The 4 read at the end also shows
        // that the later move takes the store as it was when closed, not as it was at the first
        // attempt.
        running.store->SetInt("NumOfGamesPlayed", 4);
    }
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), own);
    SqliteStore::Opened moved = SqliteStore::Open(own);
    ASSERT_TRUE(moved.store);
    EXPECT_EQ(moved.store->GetInt("NumOfGamesPlayed", 0), 4);
    EXPECT_EQ(moved.store->GetString("currentLanguage"), "Dutch");
}

TEST_F(StoreFolderMoveTest, WhenTheOwnFolderCannotBeMadeTheOlderStoreIsReadWhereItIs) {
    MakeOlderStore("Polish");
    // A plain file under the folder's name makes creating the folder fail for every user, root
    // included, which taking away permissions would not.
    WriteBytes(temp / "org.residue.aminoacids", "a file where the folder would be");
    const std::string before = ReadBytes(older);
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), older);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(ReadBytes(older), before);
}

TEST_F(StoreFolderMoveTest, JournalsWithoutAStoreInTheOwnFolderAreSetAsideNotRolledIn) {
    MakeOlderStore("Greek");
    fs::create_directories(own.parent_path());
    // Left under this name, the journal would be taken by SQLite for the moved store's own.
    WriteBytes(own.string() + "-journal", "a journal of some other file");
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), own);
    EXPECT_EQ(LanguageIn(own), "Greek");
    int setAside = 0;
    // The end of the new name varies, so only its start is matched. The count of one and the
    // unchanged bytes show that the journal was renamed, not deleted or copied twice.
    for (const auto& entry : fs::directory_iterator(own.parent_path()))
        if (entry.path().filename().string().starts_with("store.sqlite-journal.without-store-")) {
            EXPECT_EQ(ReadBytes(entry.path()), "a journal of some other file");
            ++setAside;
        }
    EXPECT_EQ(setAside, 1);
}

TEST_F(StoreFolderMoveTest, ALinkMovesAsALinkUnlessItsTargetIsRelative) {
    const fs::path real = temp / "synced/mine.sqlite";
    fs::create_directories(real.parent_path());
    {
        SqliteStore::Opened opened = SqliteStore::Open(real);
        ASSERT_TRUE(opened.store);
        opened.store->SetString("currentLanguage", "Swedish");
    }
    fs::create_symlink("../synced/mine.sqlite", older);
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), older) << "a relative link would point elsewhere";
    EXPECT_EQ(Warnings().size(), 1u);

    // This removes the link itself. The store it points to stays and serves for the absolute link
    // too.
    fs::remove(older);
    fs::create_symlink(real, older);
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), own);
    // The own file must itself be a link. Reading Swedish through it then shows that it still
    // leads to the real store.
    EXPECT_TRUE(fs::is_symlink(own));
    EXPECT_EQ(LanguageIn(own), "Swedish");
}

TEST_F(StoreFolderMoveTest, NothingMovesWithoutAnOlderStoreOrWithADataFolderFlag) {
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), own);
    EXPECT_FALSE(fs::exists(older.parent_path() / "store.sqlite"));

    MakeOlderStore("Italian");
    // The given folder does not exist yet and the older store does, so this shows that a flag
    // keeps the older store out of play.
    const StoreLocation flagged = StoreLocation::Resolve((temp / "given").string(), testing::FakeEnv({}));
    EXPECT_EQ(MoveStoreIntoItsFolder(flagged, log).file(), temp / "given/store.sqlite");
    EXPECT_EQ(LanguageIn(older), "Italian");
    // Looks at the records themselves rather than Warnings(), so even a Debug line from either
    // call would fail.
    EXPECT_TRUE(log.records.empty());
}

// Goes through three states in order: no store gives the own file, only an older store gives that
// one, and after the move it is the own file again.
TEST_F(StoreFolderMoveTest, AReaderReadsWhereTheStoreIsAndMovesNothing) {
    EXPECT_EQ(StoreFileToRead(location), own) << "no store anywhere";
    MakeOlderStore("Danish");
    EXPECT_EQ(StoreFileToRead(location), older);
    EXPECT_TRUE(HasAny(older));
    EXPECT_EQ(MoveStoreIntoItsFolder(location, log).file(), own);
    EXPECT_EQ(StoreFileToRead(location), own);
}

}  // namespace
}  // namespace residue
