#include "host/services/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "host/services/AnswerEventTable.h"
#include "host/services/FileSetAside.h"
#include "platform/OneLine.h"

namespace residue {

namespace {

// Marks a database as this app's store ("Rsdu"), so that another program's
// SQLite file is recognised as foreign rather than written into.
constexpr int kApplicationId = 0x52736475;
// 1: the table of entries; 2: and the table of answer events, which a store
// of version 1 gains when it is opened; 3: the events say whether a hint was
// given, a column a store of version 2 gains when it is opened.
constexpr int kSchemaVersion = 3;

// The one table of a store, exactly as every store of this app was made.
constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// One transaction, so that a half-made store never exists on disk.
const std::string kCreateSchema =
    std::string("BEGIN IMMEDIATE;") + kCreateTable + ";" + kCreateAnswerEventTable + ";"
    "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
    "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
    "COMMIT;";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

// What a look at an existing database found.
// Newer: a store of this app written by a later version, whose format this one
// may not know: it is used for reading only.
enum class Verdict { Usable, Newer, Empty, Foreign, Damaged, Unavailable };

struct Inspection {
    Verdict verdict = Verdict::Unavailable;
    std::string reason;
};

std::string ErrorText(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* message = sqlite3_errmsg(db);
        if (message && text != message) text += std::string(" (") + message + ")";
    }
    return text;
}

bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a query that yields one integer; returns the SQLite result code.
int QueryInt(sqlite3* db, const char* sql, long long& out) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        out = sqlite3_column_int64(raw, 0);
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        out = 0;
        code = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return code;
}

Inspection Fail(sqlite3* db, int code) {
    return {IsDamageCode(code) ? Verdict::Damaged : Verdict::Unavailable, ErrorText(db, code)};
}

// The first line of an integrity_check report that is not a "*** in database ***" heading.
std::string FirstProblem(std::string_view report) {
    while (!report.empty()) {
        const std::size_t end = std::min(report.find('\n'), report.size());
        const std::string_view line = report.substr(0, end);
        if (!line.empty() && !line.starts_with("***")) return std::string(line);
        report.remove_prefix(std::min(end + 1, report.size()));
    }
    return "";
}

constexpr int kSchemaDiffers = -1;

// SQLITE_OK when the schema is the table of kCreateTable, with or without the
// table of answer events (as this version or an earlier one made it), and
// nothing else; kSchemaDiffers when it is not, or
// the SQLite error met while reading it.
int CheckSchema(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &raw, nullptr);
    if (code != SQLITE_OK) return code;
    int entries = 0;
    int events = 0;
    bool same = true;
    auto column = [raw](int i) {
        const unsigned char* text = sqlite3_column_text(raw, i);
        return std::string(text ? reinterpret_cast<const char*>(text) : "");
    };
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const bool isEntries = column(1) == "entries" && column(3) == kCreateTable;
        const bool isEvents = column(1) == "answer_events" && (column(3) == kCreateAnswerEventTable ||
                                                                column(3) == kCreateAnswerEventTableWithoutHints);
        entries += isEntries ? 1 : 0;
        events += isEvents ? 1 : 0;
        same = same && column(0) == "table" && column(1) == column(2) && (isEntries || isEvents);
    }
    sqlite3_finalize(raw);
    if (code != SQLITE_DONE) return code;
    return entries == 1 && events <= 1 && same ? SQLITE_OK : kSchemaDiffers;
}

Inspection Inspect(sqlite3* db) {
    long long objects = 0;
    if (int code = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects); code != SQLITE_OK)
        return Fail(db, code);
    long long applicationId = 0;
    if (int code = QueryInt(db, "PRAGMA application_id", applicationId); code != SQLITE_OK)
        return Fail(db, code);
    if (objects == 0 && applicationId == 0) return {Verdict::Empty, ""};
    if (applicationId != kApplicationId) return {Verdict::Foreign, "it is not a store of this app"};
    long long version = 0;
    if (int code = QueryInt(db, "PRAGMA user_version", version); code != SQLITE_OK) return Fail(db, code);
    const bool newer = version > kSchemaVersion;

    // The schema must be exactly the app's: an added constraint, trigger,
    // index or view would make writes fail or behave differently. A newer
    // version may have added to it: that store is only read.
    if (int code = newer ? SQLITE_OK : CheckSchema(db); code != SQLITE_OK) {
        if (code == kSchemaDiffers) return {Verdict::Foreign, "its table of entries is missing or different"};
        return Fail(db, code);
    }

    // The full check, not the quick one: only it finds rows out of key order,
    // which make look-ups miss keys the table holds (a value set and then read
    // back as absent). The store is small: it costs well under a millisecond
    // for the entries of every pair and a few milliseconds for 50,000 answer
    // events (residue_bench_store). It answers "ok", or lists problems: the
    // first says enough.
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
    if (code != SQLITE_OK) return Fail(db, code);
    std::string result;
    while (result.empty() && (code = sqlite3_step(raw)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        result = FirstProblem(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(raw);
    if (code != SQLITE_ROW && code != SQLITE_DONE) return Fail(db, code);
    if (result != "ok") return {Verdict::Damaged, "it is damaged: " + result};
    if (newer) return {Verdict::Newer, std::to_string(version)};
    return {Verdict::Usable, ""};
}

// Whether the file is empty or starts as every SQLite database does. Checked
// before SQLite sees the file: given a journal beside a file that is no
// database, SQLite would discard that journal while trying to roll it back.
bool LooksLikeSqlite(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // missing, or unreadable: SQLite reports which
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char start[16] = {};
    in.read(start, sizeof start);
    const std::streamsize got = in.gcount();
    return got == 0 || (got == 16 && std::equal(start, start + 16, kHeader));
}

// Whether the file is what a power loss leaves of a store being made: its
// first bytes never reached the disk (zeros), and its rollback journal says
// the file had no pages when the transaction that made it began. SQLite's
// rollback of that journal gives the empty file back, and the store is made
// again; no record could have been in it.
bool WasBeingMade(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char start[100] = {};
    in.read(start, sizeof start);
    if (in.gcount() != static_cast<std::streamsize>(sizeof start) ||
        std::any_of(start, start + sizeof start, [](char c) { return c != 0; }))
        return false;
    std::ifstream journal(file.string() + "-journal", std::ios::binary);
    static constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    unsigned char header[20] = {};
    journal.read(reinterpret_cast<char*>(header), sizeof header);
    if (journal.gcount() != static_cast<std::streamsize>(sizeof header) ||
        !std::equal(kJournalMagic, kJournalMagic + 8, header))
        return false;
    // The page count the file had before, big-endian, after the magic, the record count and the nonce.
    return header[16] == 0 && header[17] == 0 && header[18] == 0 && header[19] == 0;
}

// Opens the file read-write (creating it) with the settings every connection
// uses. Links are never followed here: the caller passes a resolved path.
int OpenConnection(const std::filesystem::path& file, int busyTimeoutMs, Db& out) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    out.reset(raw);
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // Full syncs: a committed set survives a crash or power loss.
    return sqlite3_exec(raw, "PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
}

// The URI of a file opened as one nothing changes; the characters a URI gives
// a meaning of its own are escaped, so any path stays the same file.
std::string UnchangeableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Opens the file for reading only; nothing about it changes. A store closed
// cleanly has no write-ahead log beside it: it is then read as a file nothing
// changes, since a reader of a log-mode store would otherwise leave a log and
// an index beside it.
int OpenReadOnlyConnection(const std::filesystem::path& file, Db& out) {
    sqlite3* raw = nullptr;
    std::error_code error;
    const bool logBeside = std::filesystem::exists(file.string() + "-wal", error);
    const std::string name = logBeside ? file.string() : UnchangeableUri(file);
    const int code = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | (logBeside ? 0 : SQLITE_OPEN_URI), nullptr);
    out.reset(raw);
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return SQLITE_OK;
}

// Opens a store in a folder that cannot be written, to read it: a store with a
// write-ahead log needs its index file beside it even to read, which cannot
// be made there, so the file is opened as one that nothing changes.
int OpenUnchangeable(const std::filesystem::path& file, Db& out) {
    sqlite3* raw = nullptr;
    const std::string uri = UnchangeableUri(file);
    const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                     nullptr);
    out.reset(raw);
    if (code == SQLITE_OK) sqlite3_extended_result_codes(raw, 1);
    return code;
}

bool IsReadable(Verdict verdict) { return verdict == Verdict::Usable || verdict == Verdict::Newer; }

// Opens the file for reading only, with the locks other connections take, so
// that another instance writing it meanwhile is never read half done.
int OpenReadOnlyFile(const std::filesystem::path& file, Db& out) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    out.reset(raw);
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return SQLITE_OK;
}

bool FolderIsWritable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return access(folder.c_str(), W_OK) == 0;
}

// Puts the store in the journal mode asked for; returns "" or why it could not.
// Set only once the file is known to be this store: on another file it could
// rewrite the header. Write-ahead logging syncs one file per set instead of
// three; a clean close folds the log back, so the store is one file between runs.
Result<> UseJournal(sqlite3* db, StoreJournal journal) {
    const char* wanted = journal == StoreJournal::WriteAhead ? "wal" : "delete";
    const std::string sql = std::string("PRAGMA journal_mode = ") + wanted;
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    if (code != SQLITE_OK) return Failure(ErrorText(db, code));
    std::string mode;
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        mode = text ? reinterpret_cast<const char*>(text) : "";
        code = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    if (code != SQLITE_OK) return Failure(ErrorText(db, code));
    if (mode != wanted) return Failure("it stays in journal mode \"" + mode + "\"");
    return {};
}

// Whether a file starts as a store of this app does: the SQLite header with
// the app's id in it (offset 68, big-endian). Only read, never opened by SQLite.
bool HeaderIsThisStore(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[72] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    if (!std::equal(kMagic, kMagic + 16, reinterpret_cast<const char*>(header))) return false;
    const std::uint32_t id = (std::uint32_t{header[68]} << 24) | (std::uint32_t{header[69]} << 16) |
                             (std::uint32_t{header[70]} << 8) | std::uint32_t{header[71]};
    return id == static_cast<std::uint32_t>(kApplicationId);
}

// Where the store is opened: the link's target when the path is a link to a
// store of this app, otherwise the path with its folder resolved. `reason` is
// set when the path is a link to anything else: that link is then set aside
// like a foreign file, and what it points at is never opened or written.
std::filesystem::path ResolveStorePath(const std::filesystem::path& file, std::string& reason) {
    std::error_code error;
    if (std::filesystem::is_symlink(file, error)) {
        const std::filesystem::path target = std::filesystem::canonical(file, error);
        if (error) {
            reason = "it is a link to nothing";
        } else if (!std::filesystem::is_regular_file(target, error) || !HeaderIsThisStore(target)) {
            reason = "it is a link to " + target.string() + ", which is not a store of this app";
        } else {
            return target;
        }
        return file;
    }
    const std::filesystem::path folder = std::filesystem::canonical(
        file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), error);
    return error ? file : folder / file.filename();
}

// Moves the file and any journal left beside it out of the way. A journal
// must go with its database: left behind it would be rolled into the new
// store. So when one cannot be moved, none is, and no new store is made.
Result<std::filesystem::path> SetAsideWithJournals(const std::filesystem::path& file) {
    return MoveAsideWithCompanions(file, "unreadable", {"-journal", "-wal", "-shm"});
}

std::int32_t Int32Column(sqlite3_stmt* statement, bool& fits) {
    const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    fits = value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<std::int32_t>(value) : 0;
}

}  // namespace

bool LooksLikeSqliteFile(const std::filesystem::path& file) { return LooksLikeSqlite(file); }

void SqliteStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path file, Log* log)
    : db_(db), file_(std::move(file)), log_(log) {}

SqliteStore::~SqliteStore() {
    select_.reset();
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    sqlite3_close_v2(db_);
}

int SqliteStore::Prepare() {
    auto prepare = [this](const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return code;
    };
    int code = prepare("SELECT value FROM entries WHERE key = ?1", select_);
    if (code == SQLITE_OK)
        code = prepare("INSERT INTO entries (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       upsert_);
    // IMMEDIATE takes the write lock at once: no other connection can write
    // between the change's reads and its writes.
    if (code == SQLITE_OK) code = prepare("BEGIN IMMEDIATE", begin_);
    if (code == SQLITE_OK) code = prepare("COMMIT", commit_);
    if (code == SQLITE_OK) code = prepare("ROLLBACK", rollback_);
    return code;
}

SqliteStore::Opened SqliteStore::OpenFile(const std::filesystem::path& file, Log* log, const SqliteStoreOptions& options) {
    Opened opened;
    std::string reason;
    std::error_code fsError;
    Db db;
    int code = SQLITE_OK;
    const std::filesystem::path path = ResolveStorePath(file, reason);

    if (!reason.empty()) {
        // set aside below
    } else if (std::filesystem::exists(path, fsError) && !std::filesystem::is_regular_file(path, fsError)) {
        reason = "it is not a regular file";
    } else if (!LooksLikeSqlite(path) && !WasBeingMade(path)) {
        reason = "it is not an SQLite database";
    } else {
        code = OpenConnection(path, options.busyTimeoutMs, db);
        Inspection inspection = code == SQLITE_OK ? Inspect(db.get()) : Fail(db.get(), code);
        switch (inspection.verdict) {
            case Verdict::Usable: break;
            case Verdict::Newer:
                // Written by a later version: read, never written, so that
                // nothing it keeps is turned back into this version's form.
                code = OpenReadOnlyFile(path, db);
                if (code != SQLITE_OK) {
                    opened.error = "Cannot open the store " + file.string() + ": " + ErrorText(db.get(), code);
                    return opened;
                }
                opened.notice = "The store " + file.string() + " was written by a newer version of this app (store version " +
                                inspection.reason + ", this one knows " + std::to_string(kSchemaVersion) +
                                "): it is only read, and changes made in this run will not be kept.";
                break;
            case Verdict::Empty:
                code = sqlite3_exec(db.get(), kCreateSchema.c_str(), nullptr, nullptr, nullptr);
                if (code != SQLITE_OK) {
                    opened.error = "Cannot create the store " + file.string() + ": " + ErrorText(db.get(), code);
                    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
                    return opened;
                }
                break;
            case Verdict::Foreign:
            case Verdict::Damaged: reason = inspection.reason; break;
            case Verdict::Unavailable: {
                // Not for a busy store: read without locks it could be caught mid-write.
                Db readOnly;
                if (!FolderIsWritable(path) && std::filesystem::is_regular_file(path, fsError) &&
                    OpenUnchangeable(path, readOnly) == SQLITE_OK && IsReadable(Inspect(readOnly.get()).verdict)) {
                    db = std::move(readOnly);
                    break;
                }
                opened.error = "Cannot open the store " + file.string() + ": " + inspection.reason;
                return opened;
            }
        }
    }

    if (!reason.empty()) {
        db.reset();
        const Result<std::filesystem::path> aside = SetAsideWithJournals(file);
        if (!aside) {
            opened.error = "The store " + file.string() + " cannot be read (" + reason +
                           ") and cannot be moved aside: " + aside.error();
            return opened;
        }
        opened.notice = "The store " + file.string() + " could not be read (" + reason + "); it was moved to " +
                        aside->string() + " and a new store was started.";
        code = OpenConnection(path, options.busyTimeoutMs, db);
        if (code == SQLITE_OK) code = sqlite3_exec(db.get(), kCreateSchema.c_str(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            opened.error = "Cannot create the store " + file.string() + ": " + ErrorText(db.get(), code);
            return opened;
        }
    }

    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
    // A store that cannot change its journal now (a full disk, a read-only
    // file) works as well in the one it has: nothing worth a line to the user.
    if (!readOnly) (void)UseJournal(db.get(), options.journal);

    // A store made before answers were kept with their time gains their
    // table, and one made before hints their column; its entries and rows stay
    // as they are. Should that fail (another instance holds the file), the
    // next start tries again and this run keeps its events in memory.
    if (!readOnly && !HasCurrentAnswerEventTable(db.get()))
        (void)EnsureAnswerEventTable(db.get(), "PRAGMA user_version = " + std::to_string(kSchemaVersion));
    if (readOnly && opened.notice.empty())
        opened.notice = "The store " + file.string() + " is read-only: changes made in this run will not be kept.";

    std::unique_ptr<SqliteStore> store(new SqliteStore(db.release(), file, log));
    sqlite3_busy_timeout(store->db_, kBusyTimeoutMs);
    // The notice has said so: each failed write need not say it again.
    store->failureReported_ = readOnly;
    store->readOnly_ = readOnly;
    code = store->Prepare();
    if (code != SQLITE_OK) {
        opened.error = "Cannot use the store " + file.string() + ": " + ErrorText(store->db_, code);
        return opened;
    }
    opened.store = std::move(store);
    return opened;
}

SqliteStore::Opened SqliteStore::Open(const std::filesystem::path& file, Log* log, SqliteStoreOptions options) {
    Opened opened = OpenFile(file, log, options);
    opened.notice = OneLine(std::move(opened.notice));
    opened.error = OneLine(std::move(opened.error));
    return opened;
}

SqliteStore::Opened SqliteStore::OpenReadOnly(const std::filesystem::path& file) {
    Opened opened;
    const auto fail = [&](const std::string& reason) {
        opened.error = OneLine("Cannot read the store " + file.string() + ": " + reason);
        return std::move(opened);
    };
    std::error_code fsError;
    if (!std::filesystem::exists(file, fsError)) return fail("there is no such file");
    if (!std::filesystem::is_regular_file(file, fsError)) return fail("it is not a regular file");
    if (!LooksLikeSqlite(file)) return fail("it is not an SQLite database");
    Db db;
    int code = OpenReadOnlyConnection(file, db);
    const Inspection inspection = code == SQLITE_OK ? Inspect(db.get()) : Fail(db.get(), code);
    switch (inspection.verdict) {
        case Verdict::Usable:
        case Verdict::Newer: break;
        case Verdict::Empty: {
            // Nothing was ever stored: an empty store, held in memory so that the file is not touched.
            opened.store = OpenInMemory();
            if (!opened.store) return fail("no memory for an empty store");
            return opened;
        }
        case Verdict::Foreign:
        case Verdict::Damaged:
        case Verdict::Unavailable: return fail(inspection.reason);
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db.release(), file, nullptr));
    code = store->Prepare();
    if (code != SQLITE_OK) return fail(ErrorText(store->db_, code));
    opened.store = std::move(store);
    return opened;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInMemory(Log* log) {
    Db db;
    int code = OpenConnection(":memory:", kBusyTimeoutMs, db);
    if (code == SQLITE_OK) code = sqlite3_exec(db.get(), kCreateSchema.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return nullptr;
    std::unique_ptr<SqliteStore> store(new SqliteStore(db.release(), {}, log));
    if (store->Prepare() != SQLITE_OK) return nullptr;
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::CopyInMemory() const {
    Db db;
    if (OpenConnection(":memory:", kBusyTimeoutMs, db) != SQLITE_OK) return nullptr;
    // The online backup reads the file and writes only the copy.
    sqlite3_backup* backup = sqlite3_backup_init(db.get(), "main", db_, "main");
    if (!backup) return nullptr;
    const int stepped = sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK || stepped != SQLITE_DONE) return nullptr;
    std::unique_ptr<SqliteStore> copy(new SqliteStore(db.release(), {}, log_));
    if (copy->Prepare() != SQLITE_OK) return nullptr;
    // Values this run could not save belong to the copy too.
    for (const auto& [key, value] : unsaved_) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) copy->SetInt(key, *number);
        else copy->SetString(key, std::get<std::string>(value));
    }
    for (const AnswerEvent& event : unsavedEvents_) copy->AppendAnswerEvent(event);
    return copy;
}

// The view a change runs on inside its transaction: reads and writes go to
// the file, on this connection, within BEGIN IMMEDIATE ... COMMIT.
class SqliteStore::TransactionView final : public KeyValueStore {
public:
    TransactionView(SqliteStore& store, Result<>& outcome) : store_(store), outcome_(outcome) {}

    bool HasKey(std::string_view key) const override { return store_.FileHasKey(key); }
    std::string GetString(std::string_view key) const override { return GetString(key, ""); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        const std::optional<Value> value = store_.ReadFile(key);
        if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
        return std::string(defaultValue);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        const std::optional<Value> value = store_.ReadFile(key);
        if (value && std::holds_alternative<std::int32_t>(*value)) return std::get<std::int32_t>(*value);
        return defaultValue;
    }
    void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
    void SetInt(std::string_view key, std::int32_t value) override { Write(key, value); }
    void AppendAnswerEvent(const AnswerEvent& event) override {
        if (!outcome_) return;
        outcome_ = EnsureAnswerEventTable(store_.db_, "PRAGMA user_version = " + std::to_string(kSchemaVersion));
        if (outcome_) outcome_ = InsertAnswerEvent(store_.db_, event);
    }
    std::vector<AnswerEvent> AnswerEvents(std::int64_t fromUtcMs) const override {
        std::string error;
        std::vector<AnswerEvent> events = SelectAnswerEvents(store_.db_, fromUtcMs, error);
        if (!error.empty()) store_.ReportFailure("read", "the answer events", error);
        return events;
    }
    void Update(Change change) override { change(*this); }

private:
    void Write(std::string_view key, const Value& value) {
        // After a failed write the transaction is rolled back whole: nothing more is worth writing.
        if (outcome_) outcome_ = store_.Upsert(key, value);
    }

    SqliteStore& store_;
    Result<>& outcome_;  // the first failure, when one happened
};

// The view a change runs on when its transaction failed: it reads what the
// run sees and writes into memory, so that the rest of the run sees the
// change while it waits to be run again on the file.
class SqliteStore::PendingView final : public KeyValueStore {
public:
    explicit PendingView(SqliteStore& store) : store_(store) {}

    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    std::string GetString(std::string_view key) const override { return store_.GetString(key); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return store_.GetString(key, defaultValue);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        return store_.GetInt(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
    void SetInt(std::string_view key, std::int32_t value) override { Write(key, value); }
    void AppendAnswerEvent(const AnswerEvent& event) override {
        if (firstKey_.empty()) firstKey_ = "an answer event";
        store_.unsavedEvents_.push_back(event);
    }
    std::vector<AnswerEvent> AnswerEvents(std::int64_t fromUtcMs) const override {
        return store_.AnswerEvents(fromUtcMs);
    }
    void Update(Change change) override { change(*this); }

    // The first key the change wrote, for the line that reports the failure.
    const std::string& firstKey() const { return firstKey_; }

private:
    void Write(std::string_view key, Value value) {
        if (firstKey_.empty()) firstKey_ = std::string(key);
        store_.unsaved_.insert_or_assign(std::string(key), std::move(value));
    }

    SqliteStore& store_;
    std::string firstKey_;
};

std::optional<SqliteStore::Value> SqliteStore::Read(std::string_view key) const {
    if (auto found = unsaved_.find(key); found != unsaved_.end()) return found->second;
    return ReadFile(key);
}

std::optional<SqliteStore::Value> SqliteStore::ReadFile(std::string_view key) const {
    sqlite3_stmt* statement = select_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Value> result;
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER: {
                bool fits = false;
                const std::int32_t value = Int32Column(statement, fits);
                if (fits) result = value;
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                result = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
                break;
            }
            default:
                // A real number or a blob was not written by this app: the key
                // exists but holds neither an integer nor a string.
                break;
        }
    } else if (code != SQLITE_DONE) {
        ReportFailure("read", key, ErrorText(db_, code));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}

bool SqliteStore::FileHasKey(std::string_view key) const {
    sqlite3_stmt* statement = select_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) ReportFailure("read", key, ErrorText(db_, code));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_ROW;
}

bool SqliteStore::HasKey(std::string_view key) const { return unsaved_.contains(key) || FileHasKey(key); }

std::string SqliteStore::GetString(std::string_view key) const { return GetString(key, ""); }

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::optional<Value> value = Read(key);
    if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
    return std::string(defaultValue);
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::optional<Value> value = Read(key);
    if (value && std::holds_alternative<std::int32_t>(*value)) return std::get<std::int32_t>(*value);
    return defaultValue;
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Update([key = std::string(key), value = std::string(value)](KeyValueStore& store) { store.SetString(key, value); });
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    Update([key = std::string(key), value](KeyValueStore& store) { store.SetInt(key, value); });
}

Result<> SqliteStore::Upsert(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = upsert_.get();
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(statement);
    Result<> done = code == SQLITE_DONE ? Result<>() : Failure(ErrorText(db_, code));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

Result<> SqliteStore::Step(const Statement& statement) {
    const int code = sqlite3_step(statement.get());
    Result<> done = code == SQLITE_DONE ? Result<>() : Failure(ErrorText(db_, code));
    sqlite3_reset(statement.get());
    return done;
}

Result<> SqliteStore::Transact(int waitMs, const std::function<void(KeyValueStore&)>& run) {
    sqlite3_busy_timeout(db_, waitMs);
    Result<> outcome = Step(begin_);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (!outcome) return outcome;
    TransactionView view(*this, outcome);
    // Writes made on the store itself meanwhile, rather than on the view, go into the transaction too.
    open_ = &view;
    try {
        run(view);
    } catch (...) {
        open_ = nullptr;
        (void)Step(rollback_);
        throw;
    }
    open_ = nullptr;
    // A commit that fails (a full disk) leaves the transaction open: it is rolled back.
    if (outcome) outcome = Step(commit_);
    if (!outcome && sqlite3_get_autocommit(db_) == 0) (void)Step(rollback_);
    return outcome;
}

Result<> SqliteStore::CommitPending(int waitMs) {
    if (pending_.empty()) return {};
    // Every kept change, oldest first, then the newest: each reads what the
    // ones before it wrote, as they would have had each been saved at once.
    // After a failed write the view writes nothing more, and all is rolled back.
    if (Result<> committed = Transact(waitMs, [this](KeyValueStore& view) {
            for (const Change& change : pending_) change(view);
        });
        !committed)
        return committed;
    const std::size_t saved = pending_.size();
    pending_.clear();
    unsaved_.clear();
    unsavedEvents_.clear();
    if (kept_ > 0 && log_)
        log_->Warning("The store " + file_.string() + " can be written again: " + std::to_string(saved) +
                      (saved == 1 ? " change" : " changes") + " kept meanwhile now saved");
    kept_ = 0;
    failureReported_ = false;
    return {};
}

Result<> SqliteStore::RunInTransaction(const std::function<void()>& work) {
    // Changes kept from before go first, so that the file sees every change in order.
    if (Result<> kept = CommitPending(kBusyTimeoutMs); !kept) return kept;
    // Nothing of the work is kept when it fails, not even in memory: it is not pending.
    return Transact(kBusyTimeoutMs, [&work](KeyValueStore&) { work(); });
}

void SqliteStore::AppendAnswerEvent(const AnswerEvent& event) {
    Update([event](KeyValueStore& store) { store.AppendAnswerEvent(event); });
}

std::vector<AnswerEvent> SqliteStore::AnswerEvents(std::int64_t fromUtcMs) const {
    std::string error;
    std::vector<AnswerEvent> events = SelectAnswerEvents(db_, fromUtcMs, error);
    if (!error.empty()) ReportFailure("read", "the answer events", error);
    if (unsavedEvents_.empty()) return events;
    for (const AnswerEvent& event : unsavedEvents_)
        if (event.utcMs >= fromUtcMs) events.push_back(event);
    std::stable_sort(events.begin(), events.end(), EventComesBefore);
    events.erase(std::unique(events.begin(), events.end(),
                             [](const AnswerEvent& a, const AnswerEvent& b) { return a.Identity() == b.Identity(); }),
                 events.end());
    return events;
}

void SqliteStore::Update(Change change) {
    // Called from inside a change (on this store rather than on its view): part of that transaction.
    if (open_) {
        change(*open_);
        return;
    }
    // A store that can only be read (as the notice at its opening said) keeps
    // the run's changes in memory only: trying them again would never succeed.
    if (readOnly_) {
        PendingView view(*this);
        change(view);
        return;
    }
    pending_.push_back(std::move(change));
    // While earlier changes are kept the file is known to be out of reach: a
    // new change does not hold the frame up waiting for it.
    const int waitMs = pending_.size() == 1 ? kBusyTimeoutMs : 0;
    const Result<> committed = CommitPending(waitMs);
    if (committed) return;
    kept_ = pending_.size();
    PendingView view(*this);
    pending_.back()(view);
    ReportFailure("save", view.firstKey(), committed.error());
}

Result<> SqliteStore::SavePending(int waitMs) { return CommitPending(waitMs); }

void SqliteStore::ReportFailure(std::string_view what, std::string_view key, std::string_view reason) const {
    if (failureReported_ || !log_) return;
    failureReported_ = true;
    std::string line = "Could not " + std::string(what) + " \"" + std::string(key) + "\" in the store" +
                       (file_.empty() ? std::string() : " " + file_.string()) + ": " + std::string(reason);
    if (what == "save") line += "; it is kept, and saved once the store can be written";
    log_->Error(line);
}

}  // namespace residue
