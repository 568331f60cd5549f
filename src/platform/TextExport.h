#pragma once

// A file the app makes out of the store for the host to write, such as the
// progress export: the host opens the store and writes the text where it is
// asked to, and never needs to know what the text means.

#include <functional>
#include <string>

namespace residue {

class KeyValueStore;

struct ExportedText {
    std::string text;
    // What the text holds, in a few words for the line that reports it
    // ("3 answer histories and 2 best results").
    std::string contents;
};

// Makes the text from a store it only reads. main() hands the app's maker to the host.
using TextExporter = std::function<ExportedText(const KeyValueStore&)>;

}  // namespace residue
