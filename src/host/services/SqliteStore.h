#pragma once

// The key-value store on SQLite: one table, one row per key.
//
// A key holds one value of one type. The value column has no declared type,
// so SQLite keeps each value as it was bound: an INTEGER for SetInt, TEXT for
// SetString, and setting a key with the other type replaces the row. A read of
// the other type treats the key as absent for that type: GetInt of a key that
// holds a string returns the default, GetString of a key that holds an integer
// returns the default (or ""). HasKey is true for either type.
//
// Every set and every Update is its own transaction, begun with BEGIN
// IMMEDIATE (so that another connection cannot write between its reads and
// its writes) and committed with synchronous=FULL before it returns, through a
// write-ahead log (a store made with a rollback journal is switched over when
// opened).
//
// Should a write fail (disk full, read-only file, another instance holding the
// file for longer than kBusyTimeoutMs), the change is kept, in order with any
// others that failed: the run reads the values it wrote from memory, the
// failure is logged once, and the next write, SavePending or the host's retry
// runs the kept changes again, in one transaction, on what the file then
// holds. A kept answer is then added to a history another instance has
// written meanwhile, and a kept best result is compared with the best stored
// meanwhile, instead of writing either over. While changes are kept, a new
// write does not wait for the lock: the host's retry does.
//
// How a change reaches the file, for a record beside the key-value pairs that
// must be written in the same transaction (another table of this store): the
// change runs on a TransactionView inside BEGIN IMMEDIATE ... COMMIT, on this
// store's one connection, so an operation the view offers for that table is
// in the same transaction; the PendingView keeps what the change wrote for
// this run's reads when the transaction fails, and the change itself is run
// again on a TransactionView later. Both views (in the .cpp) get the new
// operation.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/Result.h"
#include "host/services/PendingWrites.h"
#include "platform/Services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace residue {

enum class StoreJournal { WriteAhead, Rollback };

// How long a connection waits for another one to finish, in milliseconds.
inline constexpr int kBusyTimeoutMs = 2000;

struct SqliteStoreOptions {
    StoreJournal journal = StoreJournal::WriteAhead;
    // The wait while opening; a quick retry passes 0 so that it never stalls a frame.
    int busyTimeoutMs = kBusyTimeoutMs;
};

// Whether the file is empty or starts as every SQLite database does (missing
// or unreadable files count as such: opening them says what is wrong). Only
// then may SQLite be given a journal beside the file, which it would otherwise
// discard while trying to roll it back.
bool LooksLikeSqliteFile(const std::filesystem::path& file);

class SqliteStore final : public KeyValueStore, public PendingWrites {
public:
    struct Opened {
        std::unique_ptr<SqliteStore> store;  // null when no store could be made at the path
        std::string notice;                  // one line when something about the file needs saying
        std::string error;                   // one line when `store` is null
    };

    // Opens the store file, creating it when absent. A file that is not this
    // store (not SQLite, damaged, another schema, a link to anything but a
    // store of this app) is moved aside under a new name beside it, never
    // deleted, and a new store is made in its place; `notice` then says where
    // the old file went. A link to a store of this app is followed. A store
    // that is busy, unreadable for lack of permission or cannot be created
    // gives `error`. `log` (may be null) receives write failures later on.
    static Opened Open(const std::filesystem::path& file, Log* log = nullptr, SqliteStoreOptions options = {});

    // Opens an existing store file for reading only: nothing is created,
    // moved or written, and the file's bytes stay as they are. A missing
    // file, a file that is not this store, a damaged or unreadable one gives
    // `error`; an empty SQLite file is an empty store.
    static Opened OpenReadOnly(const std::filesystem::path& file);

    // A store held in memory only, for a run in which no file can be used.
    static std::unique_ptr<SqliteStore> OpenInMemory(Log* log = nullptr);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void AppendAnswerEvent(const AnswerEvent& event) override;
    std::vector<AnswerEvent> AnswerEvents(std::int64_t fromUtcMs) const override;
    void Update(Change change) override;

    std::size_t PendingCount() const override { return pending_.size(); }
    Result<> SavePending(int waitMs) override;

    // Runs `work` (which sets values and appends events through this store) as
    // one transaction: all of it is kept, or, should any write or the commit
    // fail, none of it, not even in memory; a failure says why.
    Result<> RunInTransaction(const std::function<void()>& work);

    // A store in memory holding every value of this one, for a run that must
    // leave this store as it is; null when memory has run out or the copy failed.
    std::unique_ptr<SqliteStore> CopyInMemory() const;

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return !file_.empty(); }

private:
    using Value = std::variant<std::int32_t, std::string>;
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqliteStore(sqlite3* db, std::filesystem::path file, Log* log);
    static Opened OpenFile(const std::filesystem::path& file, Log* log, const SqliteStoreOptions& options);
    class TransactionView;
    class PendingView;

    // Prepares the kept statements; returns an SQLite result code.
    int Prepare();
    // The value this run wrote last (kept or stored), or nothing when absent or unreadable.
    std::optional<Value> Read(std::string_view key) const;
    // The value in the file, or nothing when absent or unreadable.
    std::optional<Value> ReadFile(std::string_view key) const;
    bool FileHasKey(std::string_view key) const;
    // Runs the kept upsert once, inside the open transaction, or says why it failed.
    Result<> Upsert(std::string_view key, const Value& value);
    // Runs one of the kept transaction statements, or says why it failed.
    Result<> Step(const Statement& statement);
    // Runs `run` on a TransactionView inside BEGIN IMMEDIATE ... COMMIT,
    // waiting at most `waitMs` for the lock; a failure says why it was not
    // committed (and nothing of it was written).
    Result<> Transact(int waitMs, const std::function<void(KeyValueStore&)>& run);
    // Runs every kept change in one transaction (after which none is kept any
    // more); a failure says why not (and nothing of them was written).
    Result<> CommitPending(int waitMs);
    void ReportFailure(std::string_view what, std::string_view key, std::string_view reason) const;

    sqlite3* db_;
    std::filesystem::path file_;
    Log* log_;
    Statement select_;
    Statement upsert_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    // Changes whose transaction failed, in order, to be run again.
    std::vector<Change> pending_;
    std::size_t kept_ = 0;  // how many of them have failed once
    // The view of the transaction being run, while one is.
    TransactionView* open_ = nullptr;
    // What those changes wrote, so that the run still sees it.
    std::map<std::string, Value, std::less<>> unsaved_;
    std::vector<AnswerEvent> unsavedEvents_;
    mutable bool failureReported_ = false;
    bool readOnly_ = false;  // opened on a file that cannot be written
};

}  // namespace residue
