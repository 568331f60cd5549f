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
// Every set is its own transaction, committed with synchronous=FULL before it
// returns, through a write-ahead log (a store made with a rollback journal is
// switched over when opened). Should a write fail (disk full, read-only file, another instance
// holding the file), the value is kept in memory so the rest of the run sees
// it, the failure is logged once, and the next successful write saves it too.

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

class SqliteStore final : public KeyValueStore {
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

    // Runs `work` (which sets values and appends events through this store) as
    // one transaction: all of it is kept, or, should any write or the commit
    // fail, none of it. Returns "" when committed, otherwise the reason.
    std::string RunInTransaction(const std::function<void()>& work);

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
    // Prepares the kept statements; returns an SQLite result code.
    int Prepare();
    // The stored value, or nothing when absent or unreadable.
    std::optional<Value> Read(std::string_view key) const;
    void Write(std::string_view key, const Value& value);
    std::string Commit(std::string_view key, const Value& value);
    void FlushUnsaved();
    void ReportFailure(std::string_view what, std::string_view key, std::string_view reason) const;

    sqlite3* db_;
    std::filesystem::path file_;
    Log* log_;
    Statement select_;
    Statement upsert_;
    // Values whose write failed, so that the run still sees them.
    std::map<std::string, Value, std::less<>> unsaved_;
    std::vector<AnswerEvent> unsavedEvents_;
    mutable bool failureReported_ = false;
};

}  // namespace residue
