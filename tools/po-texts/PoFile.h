#pragma once

// A gettext PO file read into its entries: what the language table's texts are
// generated from. The reader takes the format as the gettext tools write it
// (comments, msgctxt, msgid, msgid_plural, msgstr and msgstr[N], strings
// continued on the following lines, C escapes) and turns anything else into a
// PoError that names the file and line.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace residue::po {

// "FILE:LINE: what is wrong", one line.
class PoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PoEntry {
    int line = 0;  // of the entry's first keyword
    std::optional<std::string> context;
    std::string id;
    std::optional<std::string> idPlural;
    // msgstr, or msgstr[0], msgstr[1] ... of an entry with plural forms.
    std::vector<std::string> strings;
    bool fuzzy = false;
    // The translator's comments ("# text"), without the "# ".
    std::vector<std::string> translatorComments;

    bool IsHeader() const { return !context && id.empty(); }
};

struct PoFile {
    std::string path;
    // Every entry in file order, the header among them; obsolete entries
    // ("#~") are left out, as the gettext tools leave them out of a catalogue.
    std::vector<PoEntry> entries;

    // The value of a header field ("Language", "Content-Type"); empty when absent.
    std::string HeaderField(std::string_view name) const;
};

// Reads PO text; path names the file in error messages. Every string must be
// valid UTF-8 and the header, when there is one, must declare charset=UTF-8.
PoFile ParsePo(std::string_view text, std::string path);

// Reads the file at path; a file that cannot be read is a PoError too.
PoFile ReadPoFile(const std::string& path);

}  // namespace residue::po
