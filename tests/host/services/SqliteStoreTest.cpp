/*
 * Checks the store that keeps settings in an SQLite file: its values, its commits and above all
 * what Open does with a file it cannot use. An unusable file is moved aside with its journal and
 * replaced by an empty store, with a notice; a locked one is left alone and gives an error; one
 * from a newer version is read but not written. A RawDb plays the other program that makes foreign
 * databases or holds locks. The tests close or reopen stores at chosen points, because an open
 * store keeps its log and index beside the file and holds values in memory.
 */
#include "host/services/SqliteStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <set>

#include "TempFolder.h"
#include "TestHost.h"

namespace residue {
namespace {

using testing::LogLevel;
using testing::ReadBytes;
using testing::RecordingLog;
using testing::TempFolder;
using testing::WriteBytes;

// A raw connection for making foreign databases and holding locks.
struct RawDb {
    explicit RawDb(const std::filesystem::path& file) {
        // EXPECT and not ASSERT, since ASSERT returns from the function on failure and cannot be
        // used in a constructor.
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    }
    // Closing also rolls back a transaction still open and drops its locks, so the end of a block
    // is enough to free the file.
    ~RawDb() { sqlite3_close(db); }
    void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    sqlite3* db = nullptr;
};

// Opens a store that must be accepted as it is. The empty notice is part of the check: a file that
// had been moved aside and replaced would also give a working store, and only the notice would
// tell.
std::unique_ptr<SqliteStore> OpenOk(const std::filesystem::path& file, Log* log = nullptr) {
    SqliteStore::Opened opened = SqliteStore::Open(file, log);
    EXPECT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.notice, "");
    return std::move(opened.store);
}

// Every file in a folder, sorted.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The files in a folder other than the store itself and the log and index
// that an open store keeps beside it.
std::vector<std::filesystem::path> FilesBeside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files = FilesIn(folder);
    // A "-journal" file is deliberately not left out, so a journal that stays beside the store or
    // is moved with it shows up in the list.
    std::erase_if(files, [](const std::filesystem::path& f) {
        const std::string name = f.filename().string();
        return name == "store.sqlite" || name == "store.sqlite-wal" || name == "store.sqlite-shm";
    });
    return files;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from the folder, which must therefore be declared first. Each test gets its own
    // fixture and so an empty folder.
    std::filesystem::path file = folder / "store.sqlite";
};

TEST_F(SqliteStoreTest, AbsentKeysGiveDefaults) {
    auto store = OpenOk(file);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "-"), "-");
    EXPECT_EQ(store->GetInt("missing", 1), 1);
    EXPECT_EQ(store->GetInt("missing", -7), -7);
}

// The lengths are given for strings with a nul inside, as a plain literal would end there. The
// extreme integers show that the full 32-bit range is kept.
TEST_F(SqliteStoreTest, ValuesRoundTrip) {
    auto store = OpenOk(file);
    const std::vector<std::string> strings = {"", "12:3:95", "1:1:1:1:0:1:0:1:0:0:", "العربية", "中文",
                                              std::string("nul\0inside", 10), std::string(5000, 'x')};
    for (std::size_t i = 0; i < strings.size(); ++i) store->SetString("s" + std::to_string(i), strings[i]);
    const std::vector<std::int32_t> ints = {0, 1, -1, 2, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    for (std::size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);

    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_TRUE(store->HasKey("s" + std::to_string(i)));
        // The default differs from every stored value, so a lost key cannot pass for a stored one.
        // This matters most for the empty string, which must not read as absent.
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "default"), strings[i]) << i;
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]);
}

TEST_F(SqliteStoreTest, SettingAgainReplaces) {
    auto store = OpenOk(file);
    store->SetInt("NumOfGamesPlayed", 5);
    store->SetInt("NumOfGamesPlayed", 6);
    store->SetString("currentLanguage", "English");
    store->SetString("currentLanguage", "Arabic");
    EXPECT_EQ(store->GetInt("NumOfGamesPlayed", 0), 6);
    EXPECT_EQ(store->GetString("currentLanguage"), "Arabic");
}

TEST_F(SqliteStoreTest, KeysAreCaseSensitive) {
    auto store = OpenOk(file);
    store->SetInt("isSoundEnabled", 0);
    EXPECT_FALSE(store->HasKey("issoundenabled"));
    EXPECT_EQ(store->GetInt("ISSOUNDENABLED", 1), 1);
}

// A key holds one value of one type at a time. Reading it as the other type gives the default,
// though HasKey still says that it exists.
TEST_F(SqliteStoreTest, OtherTypeReplacesAndReadsAsAbsent) {
    auto store = OpenOk(file);
    store->SetInt("k", 7);
    EXPECT_EQ(store->GetString("k"), "");
    EXPECT_EQ(store->GetString("k", "dflt"), "dflt");

    store->SetString("k", "seven");
    EXPECT_TRUE(store->HasKey("k"));
    EXPECT_EQ(store->GetString("k"), "seven");
    EXPECT_EQ(store->GetInt("k", -1), -1);

    // A string that looks like a number stays a string.
    store->SetString("k", "8");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "8");

    store->SetInt("k", 9);
    EXPECT_EQ(store->GetInt("k", -1), 9);
    EXPECT_EQ(store->GetString("k", "dflt"), "dflt");
}

// Quotes, wildcards and parameter marks must have no effect as part of a key. The last two keys
// differ only after a nul character, so a key cut short there would make the second overwrite the
// first.
TEST_F(SqliteStoreTest, KeysWithSqlAndOddCharactersAreJustKeys) {
    const std::vector<std::string> keys = {
        "'", "\"", "''", "a'b", "Robert'); DROP TABLE entries;--", "\" OR 1=1 --", "%", "_", "*", "a%",
        "?1", ":key", "$x", "@y", "Name:Structure:Ala:Ans", " spaced key ", "", "\\", "line\nbreak",
        "tab\there", "ünïcödé", "المفتاح", std::string("nul\0key", 7), std::string("nul\0kez", 7)};
    {
        auto store = OpenOk(file);
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetString(keys[i], "value " + std::to_string(i));
        store->SetInt("abc", 3);
    }
    // Reopened: the table is intact and every key holds only its own value.
    auto store = OpenOk(file);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetString(keys[i]), "value " + std::to_string(i));
    EXPECT_EQ(store->GetInt("abc", 0), 3);
    // None of these three was set. "a" and "ab" would be found if a key matched as a prefix or a
    // pattern, and "nul" if keys ended at the nul character.
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("ab"));
    EXPECT_FALSE(store->HasKey("nul"));
}

TEST_F(SqliteStoreTest, SetIsCommittedBeforeItReturns) {
    auto writer = OpenOk(file);
    writer->SetInt("hasClickedRateApp", 1);
    writer->SetString("currentQuestionType", "Codon");
    // A second, independent connection sees both while the writer stays open.
    auto reader = OpenOk(file);
    EXPECT_EQ(reader->GetInt("hasClickedRateApp", 0), 1);
    EXPECT_EQ(reader->GetString("currentQuestionType"), "Codon");
}

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
    // The store is a temporary, closed at the end of the statement, so the next opening starts
    // from the file alone.
    OpenOk(file)->SetString("Name:Structure:HighScore", "12:3:95");
    {
        auto store = OpenOk(file);
        EXPECT_EQ(store->GetString("Name:Structure:HighScore"), "12:3:95");
        store->SetInt("Name:Structure:Ala:SetActive", 0);
    }
    EXPECT_EQ(OpenOk(file)->GetInt("Name:Structure:Ala:SetActive", 1), 0);
    // SQLite removes its log and index when the last connection closes properly, so anything else
    // in the folder would mean that a store was still open or had ended badly.
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::filesystem::path>{file}) << "no journal or log left behind";
}

// SQLite takes a file of no bytes for a new, empty database, so it is filled in place and not
// moved aside.
TEST_F(SqliteStoreTest, EmptyFileBecomesAStore) {
    WriteBytes(file, "");
    auto store = OpenOk(file);
    store->SetInt("x", 1);
    EXPECT_EQ(OpenOk(file)->GetInt("x", 0), 1);
}

TEST_F(SqliteStoreTest, FileThatIsNotADatabaseIsMovedAsideIntact) {
    std::string garbage = "this is not a database\n";
    // As 37 is odd, i * 37 % 256 passes through all 256 byte values before it repeats. The 4096
    // steps write each of them 16 times, nul and line breaks included, so a copy made as text
    // would show.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(i * 37 % 256);
    WriteBytes(file, garbage);

    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    const auto moved = FilesBeside(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), garbage);
    // The notice has to name both the old place and the new one, in a single line, so that the
    // user can find the file again.
    EXPECT_NE(opened.notice.find(moved[0].string()), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find(file.string()), std::string::npos) << opened.notice;
    EXPECT_EQ(opened.notice.find('\n'), std::string::npos);

    // The new store starts empty and works.
    EXPECT_FALSE(opened.store->HasKey("x"));
    opened.store->SetInt("x", 5);
    // Closed first, so that the check below reads what reached the disk.
    opened.store.reset();
    EXPECT_EQ(OpenOk(file)->GetInt("x", 0), 5);
}

TEST_F(SqliteStoreTest, DamagedStoreIsMovedAside) {
    {
        auto store = OpenOk(file);
        // Forty values of 400 characters make 16000 bytes, enough to fill more than three pages of
        // 4096 bytes. The damage below then hits one page in the middle of the data.
        for (int i = 0; i < 40; ++i) store->SetString("key" + std::to_string(i), std::string(400, 'v'));
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Scribble over the second page: the root of the table of entries.
    for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);

    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_NE(opened.notice, "");
    EXPECT_EQ(opened.notice.find('\n'), std::string::npos) << opened.notice;
    const auto moved = FilesBeside(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    // The damaged file is kept byte for byte, and nothing from it is carried into the new store,
    // as the missing key below shows.
    EXPECT_EQ(ReadBytes(moved[0]), bytes);
    EXPECT_FALSE(opened.store->HasKey("key1"));
}

// Rows stored out of the order of their keys pass the quick check, but a
// look-up then misses keys the table holds: such a store is damaged too.
TEST_F(SqliteStoreTest, AStoreWithRowsOutOfKeyOrderIsMovedAside) {
    {
        RawDb made(file);
        // The rows go in in the order of another collation, then the schema
        // is made the app's own, so that their order is wrong for it.
        made.Exec("CREATE TABLE entries (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                  "PRAGMA application_id = 1383294069; PRAGMA user_version = 1;"
                  "INSERT INTO entries VALUES ('a', 'x'), ('B', 'y'), ('currentLanguage', 'German');"
                  "PRAGMA writable_schema = ON;"
                  "UPDATE sqlite_schema SET sql = 'CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                  "WITHOUT ROWID' WHERE name = 'entries';"
                  "PRAGMA writable_schema = OFF;");
    }
    const std::string bytes = ReadBytes(file);
    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_NE(opened.notice.find("it is damaged: row not in PRIMARY KEY order"), std::string::npos) << opened.notice;
    const auto moved = FilesBeside(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    // The file was not altered before it was moved, neither by the check nor by a change to the
    // current version.
    EXPECT_EQ(ReadBytes(moved[0]), bytes);
    // The new store keeps what is set in it.
    opened.store->SetString("currentLanguage", "French");
    opened.store.reset();
    EXPECT_EQ(OpenOk(file)->GetString("currentLanguage"), "French");
}

// A store that a later version wrote (a higher user_version, perhaps with a
// table this version does not know) is read but never written, and said so.
TEST_F(SqliteStoreTest, AStoreOfANewerVersionIsOnlyRead) {
    OpenOk(file)->SetString("currentLanguage", "German");
    {
        RawDb later(file);
        // Version 99 is above the 3 that this app knows, and the extra table must not make the
        // file count as foreign or damaged.
        later.Exec("PRAGMA user_version = 99; CREATE TABLE later_records (id INTEGER PRIMARY KEY, what TEXT)");
    }
    const std::string before = ReadBytes(file);
    RecordingLog log;
    SqliteStore::Opened opened = SqliteStore::Open(file, &log);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.notice, "The store " + file.string() +
                                 " was written by a newer version of this app (store version 99, this one knows 3): it "
                                 "is only read, and changes made in this run will not be kept.");
    EXPECT_EQ(opened.store->GetString("currentLanguage"), "German");
    opened.store->SetString("currentLanguage", "French");
    // The count is absent, so the function reads 0 and sets 1. Update must work in memory like the
    // plain sets, without an attempt to write that would end in the log.
    opened.store->Update([](KeyValueStore& store) { store.SetInt("NumOfGamesPlayed", store.GetInt("NumOfGamesPlayed", 0) + 1); });
    EXPECT_EQ(opened.store->GetString("currentLanguage"), "French") << "the run sees its own changes";
    EXPECT_EQ(opened.store->PendingCount(), 0u) << "nothing waits to be written";
    EXPECT_TRUE(log.records.empty());
    // The bytes are compared after closing, because a store may still write to its file when it
    // closes.
    opened.store.reset();
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(FilesBeside(folder.path()).empty()) << "nothing set aside";
    RawDb check(file);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(check.db, "PRAGMA user_version", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 99);
    // SQLite refuses to close a connection that still has a statement, so this must come before
    // the RawDb is destroyed.
    sqlite3_finalize(statement);
}

// What a power loss while the store was being made leaves: pages written but
// the first never reached the disk, and the rollback journal of the making.
// It is rolled back to nothing and made again, without a word; the same
// zeros without such a journal are no store and are moved aside.
TEST_F(SqliteStoreTest, AStoreWhoseMakingThePowerCutShortIsMadeAgain) {
    // Three pages of zeros: the file has its size but no header, which by itself looks the same as
    // a file that never was a database.
    WriteBytes(file, std::string(3 * 4096, '\0'));
    std::string journal(512, '\0');
    const unsigned char header[28] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7,  // magic
                                      0, 0, 0, 0,  0x12, 0x34, 0x56, 0x78,  // no pages, a nonce
                                      0, 0, 0, 0,                           // the file had no pages before
                                      0, 0, 2, 0,  0, 0, 0x10, 0};          // 512-byte sectors, 4096-byte pages
    // The header takes the first 28 bytes of a journal one sector of 512 bytes long; the rest
    // stays zero.
    std::copy(header, header + sizeof header, journal.begin());
    WriteBytes(folder / "store.sqlite-journal", journal);
    RecordingLog log;
    SqliteStore::Opened opened = SqliteStore::Open(file, &log);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.notice, "");
    EXPECT_TRUE(FilesBeside(folder.path()).empty()) << "nothing moved aside";
    opened.store->SetString("currentLanguage", "Greek");
    opened.store.reset();
    EXPECT_EQ(OpenOk(file)->GetString("currentLanguage"), "Greek");

    // A folder of its own keeps this second file away from the journal and the store of the first
    // part. The same zeros now lead to the other outcome.
    const std::filesystem::path other = folder / "other" / "store.sqlite";
    std::filesystem::create_directories(other.parent_path());
    WriteBytes(other, std::string(3 * 4096, '\0'));
    SqliteStore::Opened unjournalled = SqliteStore::Open(other);
    ASSERT_TRUE(unjournalled.store);
    EXPECT_NE(unjournalled.notice.find("it is not an SQLite database"), std::string::npos) << unjournalled.notice;
}

// The file is sound SQLite but has neither the app's mark nor its table, so being readable is not
// enough to be taken over. The comparison of bytes shows that nothing was added to it before the
// move.
TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsMovedAsideUntouched) {
    {
        RawDb other(file);
        other.Exec("CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('someone');");
    }
    const std::string before = ReadBytes(file);
    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_NE(opened.notice, "");
    const auto moved = FilesBeside(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), before);
}

// The mark alone does not make a file the app's store: the table of entries must also have the
// expected columns.
TEST_F(SqliteStoreTest, StoreWithChangedTableIsMovedAside) {
    {
        RawDb other(file);
        // The app's mark, but not its table.
        other.Exec("CREATE TABLE entries (name TEXT, data BLOB); PRAGMA application_id = 1383294069;");
    }
    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_NE(opened.notice, "");
    EXPECT_EQ(FilesBeside(folder.path()).size(), 1u);
}

TEST_F(SqliteStoreTest, TwoDamagedFilesInARowGetDistinctNames) {
    WriteBytes(file, "first damaged file, not SQLite at all");
    ASSERT_TRUE(SqliteStore::Open(file).store);
    WriteBytes(file, "second damaged file, also not SQLite");
    SqliteStore::Opened second = SqliteStore::Open(file);
    ASSERT_TRUE(second.store);

    const auto moved = FilesBeside(folder.path());
    ASSERT_EQ(moved.size(), 2u);
    // Which of the two sorts first depends on the names they were given, so the contents are
    // compared as a set.
    const std::set<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damaged file, not SQLite at all",
                                                "second damaged file, also not SQLite"}));
}

// A rollback journal left beside a new store of the same name could be played back into it, so it
// has to leave together with its file.
TEST_F(SqliteStoreTest, JournalOfAMovedFileGoesWithIt) {
    WriteBytes(file, "garbage that is not a database");
    const std::filesystem::path journal = file.string() + "-journal";
    WriteBytes(journal, "a journal that belongs to the garbage");

    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    // Written before the folder is listed, to show that using the new store neither needs nor
    // changes the journal that was moved.
    opened.store->SetInt("x", 1);
    const auto moved = FilesBeside(folder.path());
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(ReadBytes(moved[0]), "garbage that is not a database");
    // The list is sorted and a name comes before the same name with a suffix, so the store is
    // first and its journal second. The journal keeps its pairing through the shared new name.
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-journal");
    EXPECT_EQ(ReadBytes(moved[1]), "a journal that belongs to the garbage");
}

// A journal that cannot be moved (here a file the system refuses to rename)
// must not stay beside a new store, which would take it in: the damaged store
// stays too, nothing is made, and one line says why.
TEST_F(SqliteStoreTest, AJournalThatCannotBeMovedKeepsTheDamagedStoreInPlace) {
    WriteBytes(file, "garbage that is not a database");
    const std::filesystem::path journal = file.string() + "-journal";
    WriteBytes(journal, "a journal that belongs to the garbage");
    const int fd = open(journal.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    // The comma expression sets the flag and then yields true, so the chain goes on to the second
    // call. Setting the flag takes a privilege that ordinary users lack and a file system that
    // knows it; otherwise the test is skipped.
    const bool fixed = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= FS_IMMUTABLE_FL, true) &&
                       ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (!fixed) {
        close(fd);
        GTEST_SKIP() << "this file system or user cannot make a file unrenamable";
    }
    SqliteStore::Opened opened = SqliteStore::Open(file);
    // Cleared right after the opening and before the checks, since a file with this flag cannot be
    // deleted and the temporary folder could not be cleaned up.
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);

    EXPECT_FALSE(opened.store);
    // The whole line is compared: why the store cannot be read, which rename failed and why, and
    // that everything is where it was.
    EXPECT_EQ(opened.error, "The store " + file.string() +
                                " cannot be read (it is not an SQLite database) and cannot be moved aside: cannot rename " +
                                journal.string() + ": " + std::strerror(EPERM) + "; nothing was moved");
    EXPECT_EQ(ReadBytes(file), "garbage that is not a database");
    EXPECT_EQ(ReadBytes(journal), "a journal that belongs to the garbage");
    EXPECT_TRUE(FilesBeside(folder.path()).size() == 1u) << "only the journal is beside the store";
}

TEST_F(SqliteStoreTest, FolderInTheWayIsMovedAside) {
    // A folder cannot be opened as a database, but it can be renamed like a file, and what is
    // inside goes with it.
    std::filesystem::create_directory(file);
    WriteBytes(file / "inside", "kept");
    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    const auto moved = FilesBeside(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0] / "inside"), "kept");
}

TEST_F(SqliteStoreTest, StoreThatCannotBeCreatedIsReportedInOneLine) {
    WriteBytes(folder / "plain-file", "x");
    // The parent of this path is an ordinary file, so no store can be made there whatever rights
    // the user has. A folder without write permission would not stop root.
    SqliteStore::Opened opened = SqliteStore::Open(folder / "plain-file" / "store.sqlite");
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error, "");
    EXPECT_EQ(opened.error.find('\n'), std::string::npos);
    EXPECT_EQ(ReadBytes(folder / "plain-file"), "x");
}

// A lock says nothing about the state of the file. Treating it as damage would take the store away
// from the program that is using it, so the opening ends in an error and moves nothing.
TEST_F(SqliteStoreTest, LockedStoreIsReportedAndLeftInPlace) {
    OpenOk(file)->SetInt("kept", 1);
    const std::string before = ReadBytes(file);
    {
        RawDb other(file);
        // An exclusive lock that keeps out readers too, whatever the journal mode.
        other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");

        SqliteStore::Opened opened = SqliteStore::Open(file);
        EXPECT_FALSE(opened.store);
        EXPECT_NE(opened.error, "");
        EXPECT_TRUE(FilesBeside(folder.path()).empty()) << "nothing moved aside";
        other.Exec("ROLLBACK");
    }
    EXPECT_EQ(ReadBytes(file), before);
    // With the lock gone the same file opens again and still holds its value.
    EXPECT_EQ(OpenOk(file)->GetInt("kept", 0), 1);
}

TEST_F(SqliteStoreTest, FailedWriteIsKeptForTheRunAndSavedLater) {
    RecordingLog log;
    auto store = OpenOk(file, &log);
    {
        RawDb other(file);
        // The store is already open when the lock is taken, so here it is a write that fails and
        // not the opening.
        other.Exec("BEGIN EXCLUSIVE");
        store->SetInt("NumOfGamesPlayed", 3);
        // The value comes from the changes kept in memory, as the file has not received it.
        EXPECT_EQ(store->GetInt("NumOfGamesPlayed", 0), 3);
        EXPECT_TRUE(store->HasKey("NumOfGamesPlayed"));
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].level, LogLevel::Error);
        other.Exec("ROLLBACK");
    }
    // The next set after the lock has gone writes the kept change along with its own.
    store->SetString("currentLanguage", "German");
    // A second connection reads the value, so it must have reached the file and not just the first
    // store's memory.
    EXPECT_EQ(OpenOk(file)->GetInt("NumOfGamesPlayed", 0), 3);
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.records[1].level, LogLevel::Warning);
    // The two changes are the number of games kept during the lock and the language whose set
    // brought the store back.
    EXPECT_NE(log.records[1].message.find("can be written again: 2 changes kept meanwhile now saved"), std::string::npos)
        << log.records[1].message;
}

TEST(SqliteStoreInMemory, WorksWithoutAFile) {
    auto store = SqliteStore::OpenInMemory();
    ASSERT_TRUE(store);
    // The store works like the others but reports that nothing outlives it, so a caller can tell
    // that the changes will be lost.
    EXPECT_FALSE(store->persistent());
    store->SetInt("a", 1);
    store->SetString("b", "two");
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_EQ(store->GetString("b"), "two");
}

}  // namespace
}  // namespace residue
