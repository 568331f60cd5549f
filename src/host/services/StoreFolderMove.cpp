#include "host/services/StoreFolderMove.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <system_error>

#include "host/services/FileSetAside.h"
#include "host/services/SqliteStore.h"

namespace residue {

namespace {

// The files SQLite keeps beside a store: a rollback journal, or a
// write-ahead log and its index. A store moved without them would lose what
// they hold; one moved beside someone else's would take theirs in.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Whether anything, even a link to nothing, has this name.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error) return error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
    return std::filesystem::exists(status);
}

bool HasCompanions(const std::filesystem::path& file) {
    for (const char* suffix : kCompanions)
        if (Exists(file.string() + suffix)) return true;
    return false;
}

// Opens the store once and closes it again: SQLite rolls back a journal that
// a crash left, and the last connection to close folds the write-ahead log
// into the file and removes it and its index. While another program has the
// store open, the log stays.
void FoldJournals(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// The folder's entries on disk, so that a rename outlives a power loss.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Holds the store's folder for one move at a time: two starts at the same
// moment move the store once, and the second finds it moved.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) close(fd_);  // closing lets go of the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// A link whose target is written relative to its own folder points elsewhere from another folder.
bool IsRelativeLink(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) return false;
    return std::filesystem::read_symlink(file, error).is_relative();
}

}  // namespace

StoreLocation MoveStoreIntoItsFolder(const StoreLocation& location, Log& log) {
    const std::filesystem::path& older = location.olderFile();
    if (older.empty() || Exists(location.file()) || !Exists(older)) return location;
    auto stay = [&](const std::string& why) {
        log.Warning("The store " + older.string() + " stays where it is for this run (" + why + "); it moves to " +
                    location.folder().string() + " at a later start.");
        return location.AtOlderFile();
    };
    if (IsRelativeLink(older)) return stay("it is a link to a place relative to its folder");
    if (const Result<> folder = location.CreateFolder(); !folder) return stay(folder.error());

    const FolderLock lock(location.folder());
    if (Exists(location.file()) || !Exists(older)) return location;  // another start moved it meanwhile
    // A link moves alone: its store's journals lie beside the store it points to.
    std::error_code linkError;
    if (!std::filesystem::is_symlink(older, linkError) && HasCompanions(older)) {
        if (LooksLikeSqliteFile(older)) FoldJournals(older);
        if (HasCompanions(older)) return stay("another program has it open, or its journal cannot be folded into it");
    }
    // Journals without a store in the new folder belong to no store of ours:
    // SQLite would roll them into the one moved in.
    for (const char* suffix : kCompanions) {
        const std::filesystem::path stray = location.file().string() + suffix;
        if (Exists(stray) && !MoveAsideUnique(stray, "without-store"))
            return stay("a journal without a store, " + stray.string() + ", cannot be moved aside");
    }
    if (const int error = RenameNoReplace(older, location.file()); error != 0) {
        if (error == EEXIST) return location;
        return stay(std::strerror(error));
    }
    SyncFolder(location.folder());
    SyncFolder(older.parent_path());
    log.Debug("Moved the store from " + older.string() + " to " + location.file().string());
    return location;
}

std::filesystem::path StoreFileToRead(const StoreLocation& location) {
    const std::filesystem::path& older = location.olderFile();
    if (older.empty() || Exists(location.file()) || !Exists(older)) return location.file();
    return older;
}

}  // namespace residue
