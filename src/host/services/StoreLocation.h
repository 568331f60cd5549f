#pragma once

// Where the key-value store and the app's other kept files live on disk.

#include <filesystem>
#include <string>
#include <string_view>

#include "host/Result.h"
#include "host/services/Environment.h"

namespace residue {

class StoreLocation {
public:
    static constexpr std::string_view kFileName = "store.sqlite";
    // The store's own folder under the data folder, which no install writes to.
    static constexpr std::string_view kFolderName = "org.residue.aminoacids";
    // Where earlier versions kept the store: the folder an install into
    // ~/.local fills with the program's own files.
    static constexpr std::string_view kOlderFolderName = "residue";

    // `--data-dir DIR` when given (non-empty), else $XDG_DATA_HOME/org.residue.aminoacids
    // when absolute, else ~/.local/share/org.residue.aminoacids with the home folder
    // from an absolute $HOME or the user's account; the file in it is store.sqlite.
    static StoreLocation Resolve(std::string_view dataDirFlag, const EnvLookup& env);

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path folder() const { return file_.parent_path(); }
    // The store of earlier versions, residue/store.sqlite beside the store's
    // folder; empty with --data-dir, where nothing was ever kept elsewhere.
    const std::filesystem::path& olderFile() const { return olderFile_; }
    // Where the window's size and place are kept: $XDG_STATE_HOME/org.residue.aminoacids
    // (~/.local/state/...), or the --data-dir folder.
    const std::filesystem::path& stateFolder() const { return stateFolder_; }

    // The same location with the older file as its store, for a run that reads it there.
    StoreLocation AtOlderFile() const;

    // Creates the folder (and its parents) when missing, but never a missing
    // home folder. A failure is one line saying what could not be created and why.
    Result<> CreateFolder() const;

private:
    explicit StoreLocation(std::filesystem::path file) : file_(std::move(file)) {}
    std::filesystem::path file_;
    std::filesystem::path olderFile_;
    std::filesystem::path stateFolder_;
    std::filesystem::path home_;  // the home folder the location lies in, when it comes from it
};

}  // namespace residue
