/*
 * Tries the folder first, then the file, and falls back to memory when either fails. A folder that
 * cannot be made gives a plain in-memory store for the run; a file that cannot be opened gives a
 * RetryingStore that holds a way to reopen it.
 */
#include "host/services/StoreOpening.h"


#include "host/services/RetryingStore.h"
#include "host/services/SqliteStore.h"

namespace residue {

OpenedStore OpenStore(const StoreLocation& location, Log& log) {
    OpenedStore result;
    std::string error;
    if (const Result<> folder = location.CreateFolder(); !folder) {
        error = folder.error() + "; nothing will be kept after this run.";
        log.Error(error);
        result.messages.push_back(error);
        // An in-memory database fails only when memory itself has run out: the store stays null.
        result.store = SqliteStore::OpenInMemory(&log);
        return result;
    }

    SqliteStore::Opened opened = SqliteStore::Open(location.file(), &log);
    if (!opened.notice.empty()) {
        log.Warning(opened.notice);
        result.messages.push_back(opened.notice);
    }
    if (opened.store) {
        result.store = std::move(opened.store);
        result.persistent = true;
        return result;
    }
    error = opened.error + "; changes are kept in memory until it can be used.";
    log.Error(error);
    result.messages.push_back(error);
    const std::filesystem::path file = location.file();
    // Kept by the store after this call returns, so the path is copied; the log is held by
    // reference and must outlive the store.
    auto reopen = [file, &log]() -> std::unique_ptr<KeyValueStore> {
        SqliteStoreOptions quick;
        // No waiting on a locked file: a retry happens during a change and would hold up the app.
        quick.busyTimeoutMs = 0;
        SqliteStore::Opened again = SqliteStore::Open(file, &log, quick);
        if (again.store && !again.notice.empty()) log.Warning(again.notice);
        return std::move(again.store);
    };
    result.store = std::make_unique<RetryingStore>(std::move(reopen), log, file.string());
    return result;
}

}  // namespace residue
