#pragma once

// A file of the app's making brought in from outside, such as another
// device's progress export: the host reads the file and opens the store; the
// app reads the text and merges it, so the host never needs to know its meaning.

#include <functional>
#include <string>
#include <string_view>

namespace residue {

class KeyValueStore;

struct TextImporter {
    // "" when the whole text can be merged, otherwise one line naming the first bad row.
    std::function<std::string(std::string_view text)> check;
    // Merges a checked text into the store; says in a few words what changed.
    std::function<std::string(std::string_view text, KeyValueStore& store)> merge;
};

}  // namespace residue
