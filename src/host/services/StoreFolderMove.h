#pragma once

// Bringing a store kept by an earlier version in the older residue/ folder
// (which an install into ~/.local shares with the program's files) into the
// store's own folder: once, with one rename, and never half. The store's
// journals are folded into it first, so that the file moves alone; while
// another program has it open, or when the rename cannot be made, the store
// stays where it is and is read there.

#include <filesystem>

#include "host/services/StoreLocation.h"
#include "platform/Services.h"

namespace residue {

// The location a run opens its store at: `location` itself, with an older
// store moved into it when only the older folder held one, or the older file
// when it could not be moved (said in one warning line).
StoreLocation MoveStoreIntoItsFolder(const StoreLocation& location, Log& log);

// The file that holds the store for a reader that changes nothing: the
// store's own file when it exists, the older file when only that one does.
std::filesystem::path StoreFileToRead(const StoreLocation& location);

}  // namespace residue
