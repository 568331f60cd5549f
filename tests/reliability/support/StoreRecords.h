#pragma once

// The app's store as the reliability tests read it: every record of a store
// file (its entries and its answer events), checked with integrity_check first; a copy of the store's files to
// read without changing them; the hex of the store trace; how far two sets of
// records differ.

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace residue::reliability {

// A record as the store holds it, by key: its type and its text ("i" or "s", then the value).
using StoreRecords = std::map<std::string, std::string>;

inline std::string Unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Reads every record; nothing when the store cannot be read or is damaged.
inline std::optional<StoreRecords> ReadStoreRecords(const std::filesystem::path& file, std::string& problem) {
    StoreRecords state;
    if (!std::filesystem::exists(file)) return state;  // killed before the store was made
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    auto query = [&](const char* sql, auto row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db);
            return false;
        }
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE) problem = sqlite3_errmsg(db);
        return code == SQLITE_DONE;
    };
    std::string integrity;
    bool ok = query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    if (ok && integrity != "ok") {
        problem = "integrity_check: " + integrity;
        ok = false;
    }
    bool hasTable = false;
    if (ok) query("SELECT 1 FROM sqlite_schema WHERE name = 'entries'", [&](sqlite3_stmt*) { hasTable = true; });
    if (ok && hasTable)
        ok = query("SELECT key, typeof(value), value FROM entries", [&](sqlite3_stmt* s) {
            const std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            const std::string value(reinterpret_cast<const char*>(sqlite3_column_blob(s, 2)), sqlite3_column_bytes(s, 2));
            state[key] = (type == "integer" ? "i" : "s") + value;
        });
    // Answer events as the trace writes them (StoreTrace.h): "event:MS:Q:A:Code" -> "eRIGHT,MS,ROUND,OPTIONS".
    bool hasEvents = false;
    if (ok) query("SELECT 1 FROM sqlite_schema WHERE name = 'answer_events'", [&](sqlite3_stmt*) { hasEvents = true; });
    if (ok && hasEvents)
        ok = query("SELECT utc_ms, question_type, answer_type, amino_acid, correct, response_ms, round_kind, options "
                   "FROM answer_events",
                   [&](sqlite3_stmt* s) {
                       const auto text = [s](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i))); };
                       state["event:" + text(0) + ":" + text(1) + ":" + text(2) + ":" + text(3)] =
                           "e" + text(4) + "," + text(5) + "," + text(6) + "," + text(7);
                   });
    sqlite3_close(db);
    if (!ok) return std::nullopt;
    return state;
}

// The store files of a data folder, copied as they are, so that reading them
// changes nothing the app will see; gives the copy of the store file.
inline std::filesystem::path CopyStoreFiles(const std::filesystem::path& data, const std::filesystem::path& scratch) {
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = data / (std::string("store.sqlite") + suffix);
        if (std::filesystem::exists(from)) std::filesystem::copy_file(from, scratch / from.filename());
    }
    return scratch / "store.sqlite";
}

// How many records one set has that the other lacks or holds otherwise.
inline int Differences(const StoreRecords& a, const StoreRecords& b) {
    int count = 0;
    for (const auto& [key, value] : a) {
        const auto found = b.find(key);
        if (found == b.end() || found->second != value) ++count;
    }
    for (const auto& [key, value] : b)
        if (!a.contains(key)) ++count;
    return count;
}

}  // namespace residue::reliability
