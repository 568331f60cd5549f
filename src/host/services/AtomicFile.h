#pragma once

// Writing a whole file so that it is either there complete or not changed at
// all: the bytes go to a temporary file in the same folder, which then takes
// the file's name in one rename. A full disk or any other failure leaves the
// old file (if any) as it was and no temporary file behind.

#include <cstddef>
#include <filesystem>
#include <string>

namespace residue {

// "" when written, otherwise one line saying why not.
std::string WriteFileAtomically(const std::filesystem::path& file, const void* bytes, std::size_t size);

}  // namespace residue
