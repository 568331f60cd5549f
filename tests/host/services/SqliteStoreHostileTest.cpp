// The store against files that are not what they seem: links, look-alike
// schemas, stores made with the older rollback journal, huge values and odd keys.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "host/services/SqliteStore.h"

namespace residue {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A plain SQLite connection for building and inspecting files without the store's own code. The
// destructor closes it, so tests put it in an inner scope when the file must be complete and
// unlocked before the store opens it.
struct RawDb {
    explicit RawDb(const std::filesystem::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db); }
    void Exec(const std::string& sql) {
        // A failed ASSERT returns from Exec alone, so the calling test goes on with its next
        // statement and is marked as failed.
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << sqlite3_errmsg(db);
    }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        std::string out;
        // No row and a NULL value both give an empty string, so callers should compare with text
        // that is not empty.
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return out;
    }
    sqlite3* db = nullptr;
};

// A file made from this statement has to open without a notice in
// StoreMadeWithARollbackJournalKeepsWorking, so it must stay in step with the table the store
// accepts. The look-alike cases are variations of it.
constexpr const char* kAppTable = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// The same number is written out in StoreWithChangedTableIsMovedAside in SqliteStoreTest.cpp, so a
// change has to be made in both places.
constexpr int kAppId = 1383294069;

// A store as the app made it before it used write-ahead logging.
void MakeRollbackStore(const std::filesystem::path& file, const std::string& rows) {
    RawDb db(file);
    // No journal mode is set, so the file keeps SQLite's default rollback journal. The rows go in
    // last, once the table exists.
    db.Exec(std::string(kAppTable) + "; PRAGMA application_id = " + std::to_string(kAppId) +
            "; PRAGMA user_version = 1; " + rows);
}

// Counts the entries directly in the folder, subfolders as one each, without looking inside them.
std::size_t EntriesOf(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

class HostileStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path data = folder / "data";
    // These three members build on one another, so their order matters. The store gets a folder of
    // its own, which lets tests wipe it or count its files without touching link targets kept
    // beside it.
    std::filesystem::path file = data / "store.sqlite";
    void SetUp() override { std::filesystem::create_directories(data); }
};

// A look-alike with the app's id and table name but something more: each
// would make writes fail or act differently, so each is set aside whole.
TEST_F(HostileStoreTest, SchemaThatIsNotExactlyTheAppsIsSetAside) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a check on values", "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL "
                              "CHECK (typeof(value) = 'integer')) WITHOUT ROWID;"},
        {"a trigger", std::string(kAppTable) + "; CREATE TRIGGER no BEFORE INSERT ON entries BEGIN "
                                               "SELECT RAISE(ABORT, 'no'); END;"},
        {"another table", std::string(kAppTable) + "; CREATE TABLE extra (x);"},
        {"an index", std::string(kAppTable) + "; CREATE INDEX by_value ON entries (value);"},
        {"a rowid table", "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"},
    };
    for (const auto& [what, sql] : cases) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        {
            RawDb db(file);
            // The app's id is added so that the file is not turned away merely as another
            // program's database; it has to be judged by its schema.
            db.Exec(sql + " PRAGMA application_id = " + std::to_string(kAppId) + ";");
        }
        // Read after the raw connection has closed, so these are the final bytes that the moved
        // file must still have.
        const std::string before = ReadBytes(file);
        SqliteStore::Opened opened = SqliteStore::Open(file);
        ASSERT_TRUE(opened.store) << what << ": " << opened.error;
        EXPECT_NE(opened.notice.find("missing or different"), std::string::npos) << what << ": " << opened.notice;
        opened.store->SetInt("isSoundEnabled", 0);
        EXPECT_EQ(opened.store->GetInt("isSoundEnabled", 1), 0) << what;
        opened.store.reset();
        // The first store was closed just above, so this value can only come from the file. The
        // temporary store lives until the end of the statement.
        EXPECT_EQ(SqliteStore::Open(file).store->GetInt("isSoundEnabled", 1), 0) << what << ": the write was kept";
        bool kept = false;
        // The name given to the moved file is not assumed. The loop looks for any other file with
        // the same bytes, so it also proves that the look-alike was not altered.
        for (const auto& entry : std::filesystem::directory_iterator(data))
            kept = kept || (entry.path() != file && ReadBytes(entry.path()) == before);
        EXPECT_TRUE(kept) << what << ": the look-alike was moved aside with its bytes";
    }
}

TEST_F(HostileStoreTest, StoreMadeWithARollbackJournalKeepsWorking) {
    MakeRollbackStore(file, "INSERT INTO entries VALUES ('currentLanguage', 'German'), ('isSoundEnabled', 0);");
    {
        SqliteStore::Opened opened = SqliteStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        // An empty notice means the old store was accepted where it stood, with nothing moved
        // aside.
        EXPECT_EQ(opened.notice, "");
        EXPECT_EQ(opened.store->GetString("currentLanguage"), "German");
        EXPECT_EQ(opened.store->GetInt("isSoundEnabled", 1), 0);
        opened.store->SetInt("NumOfGamesPlayed", 4);
    }
    RawDb db(file);
    // Write-ahead mode is recorded in the database file itself, so a fresh connection sees it.
    // This shows that opening the store converted the file.
    EXPECT_EQ(db.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(db.Text("SELECT value FROM entries WHERE key = 'NumOfGamesPlayed'"), "4");
    EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
}

TEST_F(HostileStoreTest, RollbackJournalCanStillBeChosen) {
    {
        SqliteStore::Opened opened = SqliteStore::Open(file, nullptr, {StoreJournal::Rollback});
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("k", "v");
    }
    RawDb db(file);
    // SQLite calls its default rollback mode "delete", because the journal is deleted at the end
    // of each transaction.
    EXPECT_EQ(db.Text("PRAGMA journal_mode"), "delete");
}

TEST_F(HostileStoreTest, LinkToAStoreOfThisAppIsFollowed) {
    const std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path real = elsewhere / "real.sqlite";
    // The temporary store closes at the end of this statement, so the real file is complete before
    // the link to it is made.
    SqliteStore::Open(real).store->SetString("currentLanguage", "French");
    std::filesystem::create_symlink(real, file);

    SqliteStore::Opened opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.notice, "");
    EXPECT_EQ(opened.store->GetString("currentLanguage"), "French");
    opened.store->SetInt("isSoundEnabled", 0);
    // Closing first makes sure the value read through the real path below comes from the file and
    // not from this connection.
    opened.store.reset();
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(SqliteStore::Open(real).store->GetInt("isSoundEnabled", 1), 0) << "written through the link";
}

// The link is set aside like a foreign file; what it points at is never
// created, written, truncated or moved.
TEST_F(HostileStoreTest, LinkToAnythingElseLeavesItsTargetAlone) {
    struct Case {
        const char* what;
        std::string content;  // of the target; "<none>" for a dangling link, "<dir>" for a folder
    };
    const std::vector<Case> cases = {
        {"a dangling link", "<none>"},
        {"a link to an empty file", ""},
        {"a link to a text file", "precious notes\n"},
        {"a link to a folder", "<dir>"},
    };
    for (const Case& c : cases) {
        // Removing the data folder deletes the link of the previous case and not what it points
        // at, so the target needs its own removal.
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(folder / "target");
        std::filesystem::create_directories(data);
        const std::filesystem::path target = folder / "target";
        // The two marker strings choose the kind of target. An empty content is not a marker: it
        // creates a real file of zero bytes, which at the store's own path would be accepted as a
        // new store.
        if (c.content == "<dir>") std::filesystem::create_directory(target);
        else if (c.content != "<none>") WriteBytes(target, c.content);
        std::filesystem::create_symlink(target, file);

        SqliteStore::Opened opened = SqliteStore::Open(file);
        ASSERT_TRUE(opened.store) << c.what << ": " << opened.error;
        EXPECT_NE(opened.notice.find("link"), std::string::npos) << c.what << ": " << opened.notice;
        opened.store->SetString("currentLanguage", "Dutch");
        opened.store.reset();

        // Creating a file through a dangling link would make its target appear, so the target's
        // continued absence shows that the link was not followed.
        if (c.content == "<none>") EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
        else if (c.content == "<dir>") EXPECT_TRUE(std::filesystem::is_empty(target)) << c.what;
        else EXPECT_EQ(ReadBytes(target), c.content) << c.what;
        EXPECT_FALSE(std::filesystem::is_symlink(file)) << c.what << ": a real store took the link's place";
        EXPECT_EQ(SqliteStore::Open(file).store->GetString("currentLanguage"), "Dutch") << c.what;
        // The check uses symlink_status, which looks at the entry itself; following the link would
        // report the target's type, or nothing for the dangling case.
        std::size_t links = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            if (std::filesystem::is_symlink(entry.symlink_status())) ++links;
        EXPECT_EQ(links, 1u) << c.what << ": the link itself was kept beside the store";
    }
}

TEST_F(HostileStoreTest, FolderReachedThroughALinkIsFine) {
    // Here the link is a parent folder and the store file is an ordinary one, so none of the
    // handling for linked store files may apply.
    std::filesystem::create_directory_symlink(data, folder / "linked");
    SqliteStore::Opened opened = SqliteStore::Open(folder / "linked" / "store.sqlite");
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.notice, "");
    opened.store->SetInt("x", 1);
    opened.store.reset();
    EXPECT_EQ(SqliteStore::Open(file).store->GetInt("x", 0), 1);
}

TEST_F(HostileStoreTest, HugeValuesAndKeysWithControlBytesRoundTrip) {
    const std::string huge(10 * 1024 * 1024, 'h');
    // The length 12 covers the first part exactly. With the zero byte and "end" the key has 16
    // bytes, and the last 4 are lost if it is treated as a C string.
    const std::string controlKey = std::string("key\x01\x1b[31m\n\t\x7f", 12) + std::string(1, '\0') + "end";
    {
        auto store = SqliteStore::Open(file).store;
        ASSERT_TRUE(store);
        store->SetString("Name:Structure:Ala:Ans", huge);
        store->SetString(controlKey, "odd");
        // A key of one zero byte has length 1 and would become the empty key if it were cut at the
        // zero.
        store->SetInt(std::string(1, '\0'), 7);
    }
    auto store = SqliteStore::Open(file).store;
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Name:Structure:Ala:Ans").size(), huge.size());
    EXPECT_EQ(store->GetString("Name:Structure:Ala:Ans"), huge);
    EXPECT_EQ(store->GetString(controlKey), "odd");
    EXPECT_FALSE(store->HasKey("key")) << "a key is not cut at its first odd byte";
    EXPECT_EQ(store->GetInt(std::string(1, '\0'), 0), 7);
    // The second store is still open here, which is why the write-ahead log and its index exist
    // beside the database.
    EXPECT_EQ(EntriesOf(data), 3u) << "the store and its open log and index, nothing else";
}

}  // namespace
}  // namespace residue
