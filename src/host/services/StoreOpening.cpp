#include "host/services/StoreOpening.h"

#include <stdexcept>

namespace residue {

OpenedStore OpenStore(const StoreLocation& location, Log& log) {
    OpenedStore result;
    std::string error = location.CreateFolder();
    if (error.empty()) {
        SqliteStore::Opened opened = SqliteStore::Open(location.file(), &log);
        if (!opened.notice.empty()) {
            log.Warning(opened.notice);
            result.messages.push_back(opened.notice);
        }
        if (opened.store) {
            result.store = std::move(opened.store);
            return result;
        }
        error = opened.error;
    }
    error += "; nothing will be kept after this run.";
    log.Error(error);
    result.messages.push_back(error);
    result.store = SqliteStore::OpenInMemory(&log);
    // An in-memory database fails only when memory itself has run out.
    if (!result.store) throw std::runtime_error("cannot create a store in memory");
    return result;
}

}  // namespace residue
