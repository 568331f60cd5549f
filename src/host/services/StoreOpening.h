#pragma once

// Opening the app's store for a run: the file at its location when possible,
// otherwise a store in memory so that the app still runs.

#include <memory>
#include <string>
#include <vector>

#include "host/services/SqliteStore.h"
#include "host/services/StoreLocation.h"

namespace residue {

struct OpenedStore {
    std::unique_ptr<SqliteStore> store;  // never null
    // The lines that were logged: a warning when an unreadable file was moved
    // aside, an error when the file could not be used at all.
    std::vector<std::string> messages;
};

OpenedStore OpenStore(const StoreLocation& location, Log& log);

}  // namespace residue
