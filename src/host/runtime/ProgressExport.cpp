#include "host/runtime/ProgressExport.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "host/runtime/CommandLine.h"
#include "host/services/AtomicFile.h"
#include "host/services/Environment.h"
#include "host/services/SqliteStore.h"
#include "host/services/StderrLog.h"
#include "host/services/StoreFolderMove.h"
#include "host/services/StoreLocation.h"
#include "platform/OneLine.h"

namespace residue {

namespace {

// The files of a store: the file itself and what SQLite keeps beside it.
constexpr const char* kStoreSuffixes[] = {"", "-wal", "-shm", "-journal"};

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string WriteToStream(std::FILE* out, const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0)
        return errno != 0 ? std::strerror(errno) : "it could not be written";
    return "";
}

}  // namespace

bool IsPartOfStore(const std::filesystem::path& storeFile, const std::filesystem::path& destination) {
    const std::filesystem::path target = FollowLinks(destination);
    // The same file under another name or through a hard link.
    if (const std::optional<FileIdentity> written = IdentityOf(target)) {
        for (const char* suffix : kStoreSuffixes)
            if (IdentityOf(storeFile.string() + suffix) == written) return true;
    }
    // A name in the store's folder that SQLite would take for one of the
    // store's files, whether or not that file is there now.
    const std::optional<FileIdentity> folder = IdentityOf(FolderOf(target));
    if (!folder || IdentityOf(FolderOf(storeFile)) != folder) return false;
    for (const char* suffix : kStoreSuffixes)
        if (target.filename() == storeFile.filename().string() + suffix) return true;
    return false;
}

Result<std::string> ExportProgress(const std::filesystem::path& storeFile, const std::filesystem::path& destination,
                                   const TextExporter& exporter, std::FILE* standardOutput) {
    const bool toStandardOutput = destination == kStandardOutputName;
    const std::string shownName = toStandardOutput ? std::string("standard output") : destination.string();
    if (!toStandardOutput && IsPartOfStore(storeFile, destination))
        return Failure(OneLine("Cannot write the progress to " + shownName + ": it is the store " + storeFile.string() +
                               " or a file of it, which the export only reads"));

    std::error_code error;
    // A store that cannot even be looked at is reported by the opening, not taken as missing.
    const bool hasStore = std::filesystem::exists(storeFile, error) || error;
    std::unique_ptr<KeyValueStore> store;
    if (hasStore) {
        SqliteStore::Opened opened = SqliteStore::OpenReadOnly(storeFile);
        if (!opened.store) return Failure("Cannot export the progress: " + opened.error);
        store = std::move(opened.store);
    } else {
        store = SqliteStore::OpenInMemory();
        if (!store) return Failure("Cannot export the progress: no memory for an empty store");
    }
    const ExportedText exported = exporter(*store);
    store.reset();

    std::string reason;
    if (toStandardOutput) {
        reason = WriteToStream(standardOutput, exported.text);
    } else {
        AtomicFileWriter file(destination);
        file.Write(exported.text.data(), exported.text.size());
        if (!file.Commit()) reason = file.reason();
    }
    if (!reason.empty()) return Failure(OneLine("Cannot write the progress to " + shownName + ": " + reason));
    // Standard output carries the text itself: nothing else is said.
    if (toStandardOutput) return std::string();
    if (!hasStore)
        return OneLine("Nothing is stored at " + storeFile.string() + " yet: " + shownName + " holds the header only.");
    return OneLine("Wrote " + exported.contents + " to " + shownName + ".");
}

int RunProgressExport(const CommandLine& options, const TextExporter& exporter) {
    const StoreLocation location = StoreLocation::Resolve(
        options.dataDir ? options.dataDir->string() : std::string(), ProcessEnvironment());
    // Only read: a store still in the older folder is read there, not moved.
    const Result<std::string> written = ExportProgress(StoreFileToRead(location), *options.exportProgress, exporter);
    if (!written) {
        HostLog().Error(written.error());
        return 1;
    }
    if (!written->empty()) std::printf("%s\n", written->c_str());
    return 0;
}

}  // namespace residue
