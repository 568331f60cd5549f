#pragma once

// Where the key-value store lives on disk.

#include <filesystem>
#include <string>
#include <string_view>

#include "host/services/Environment.h"

namespace residue {

class StoreLocation {
public:
    static constexpr std::string_view kFileName = "store.sqlite";

    // `--data-dir DIR` when given (non-empty), else $XDG_DATA_HOME/residue
    // when absolute, else ~/.local/share/residue with the home folder from an
    // absolute $HOME or the user's account; the file in it is store.sqlite.
    static StoreLocation Resolve(std::string_view dataDirFlag, const EnvLookup& env);

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path folder() const { return file_.parent_path(); }

    // Creates the folder (and its parents) when missing, but never a missing
    // home folder. Returns "" on success, otherwise one line saying what could
    // not be created and why.
    std::string CreateFolder() const;

private:
    explicit StoreLocation(std::filesystem::path file) : file_(std::move(file)) {}
    std::filesystem::path file_;
    std::filesystem::path home_;  // the home folder the location lies in, when it comes from it
};

}  // namespace residue
