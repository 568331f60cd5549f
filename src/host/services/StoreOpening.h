#pragma once

// Opening the app's store for a run: the file at its location when possible,
// otherwise a store in memory so that the app still runs. When the file itself
// could not be used (locked by another program, a full disk), the run keeps
// trying it at every change and moves over to it once it can.

#include <memory>
#include <string>
#include <vector>

#include "host/services/StoreLocation.h"
#include "platform/Services.h"

namespace residue {

struct OpenedStore {
    // Null only when not even a store in memory could be made (no memory left).
    std::unique_ptr<KeyValueStore> store;
    // Whether the store was on disk when opened.
    bool persistent = false;
    // The lines that were logged: a warning when an unreadable file was moved
    // aside, an error when the file could not be used at all.
    std::vector<std::string> messages;
};

OpenedStore OpenStore(const StoreLocation& location, Log& log);

}  // namespace residue
