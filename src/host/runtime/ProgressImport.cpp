/*
 * Merges an exported progress file into the store. The file is read whole and checked before the
 * store is opened, and the merge then runs in one transaction. Each failure comes back as a
 * one-line reason, which the command-line entry logs before returning 1.
 */
#include "host/runtime/ProgressImport.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/runtime/CommandLine.h"
#include "host/services/Environment.h"
#include "host/services/SqliteStore.h"
#include "host/services/StderrLog.h"
#include "host/services/StoreFolderMove.h"
#include "host/services/StoreLocation.h"
#include "platform/OneLine.h"

namespace residue {

namespace {

// An export of years of answers is a few megabytes; anything far larger is not one.
constexpr std::uintmax_t kMostBytes = 256u * 1024u * 1024u;

// The file's text, or "" with `reason` set.
std::string ReadWholeFile(const std::filesystem::path& file, std::string& reason) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        reason = std::filesystem::exists(file, error) ? "it is not a regular file" : "there is no such file";
        return "";
    }
    // When the size can't be read, file_size returns the largest value, so that case is refused
    // here too.
    if (std::filesystem::file_size(file, error) > kMostBytes) {
        reason = "it is larger than any progress export";
        return "";
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file sets no reason; whether it is acceptable is left to the importer's check.
    if (in.bad() || !in.is_open()) reason = "it cannot be read";
    return text;
}

}  // namespace

Result<std::string> ImportProgress(const std::filesystem::path& storeFile, const std::filesystem::path& source,
                                   const TextImporter& importer) {
    const std::string shown = source.string();
    std::string reason;
    const std::string text = ReadWholeFile(source, reason);
    if (!reason.empty()) return Failure(OneLine("Cannot import the progress from " + shown + ": " + reason));
    // Checked before the store is opened, so a file the importer rejects never touches it.
    if (const std::string problem = importer.check(text); !problem.empty())
        return Failure(OneLine("Cannot import " + shown + ": " + problem + "; nothing was changed"));

    SqliteStore::Opened opened = SqliteStore::Open(storeFile, &HostLog());
    if (!opened.store) return Failure(OneLine("Cannot import " + shown + ": " + opened.error));
    if (!opened.notice.empty()) HostLog().Warning(opened.notice);
    std::string merged;
    // The merge reads and writes through the open store inside the transaction, and its summary is
    // kept outside the lambda for the closing message.
    const Result<> merging = opened.store->RunInTransaction([&] { merged = importer.merge(text, *opened.store); });
    if (!merging)
        return Failure(OneLine("Cannot import " + shown + ": the store " + storeFile.string() +
                               " could not be written (" + merging.error() + "); nothing was changed"));
    return OneLine("Imported " + shown + ": " + merged + ".");
}

// options.importProgress must be set, as it is dereferenced unchecked.
int RunProgressImport(const CommandLine& options, const TextImporter& importer) {
    // The import writes, so the store is first moved to its current folder, and the location
    // returned by the move is the one used from here on.
    const StoreLocation location = MoveStoreIntoItsFolder(
        StoreLocation::Resolve(options.dataDir ? options.dataDir->string() : std::string(), ProcessEnvironment()),
        HostLog());
    // The folder has to exist before SQLite can create a store file in it, as on a first run.
    if (const Result<> folder = location.CreateFolder(); !folder) {
        HostLog().Error(folder.error());
        return 1;
    }
    const Result<std::string> imported = ImportProgress(location.file(), *options.importProgress, importer);
    if (!imported) {
        HostLog().Error(imported.error());
        return 1;
    }
    std::printf("%s\n", imported->c_str());
    return 0;
}

}  // namespace residue
