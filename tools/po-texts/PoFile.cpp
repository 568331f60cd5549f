/*
 * Turns PO text into a list of entries in one pass over its lines and throws a PoError at the
 * first damage it meets. ReadPoFile loads the whole file and hands it to ParsePo, which runs one
 * Reader over it. The Reader sorts lines by how they begin: keywords fill the open entry, quoted
 * lines extend the string last begun, and comments are saved for the entry that follows. An entry
 * is checked and stored when the next one opens, a comment follows it or the text ends, so errors
 * about a whole entry surface later than its lines but name its first one.
 */
#include "PoFile.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace residue::po {

namespace {

// Decodes each sequence to its code point and judges that, since well-formed bytes alone do not
// make valid UTF-8.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0u) == 0xC0u) {
            length = 2, code = lead & 0x1Fu;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3, code = lead & 0x0Fu;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4, code = lead & 0x07u;
        } else {
            // Reached by a continuation byte with no lead before it, 0x80 to 0xBF, and by 0xF8 and
            // above.
            return false;
        }
        // The sequence must fit into the text before its bytes are read: a lone 0xC3 asks for two
        // bytes and has one.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by length, so its first two places are fillers. The bytes C0 AF
        // decode to 0x2F, below the 0x80 that two bytes start at, and are refused.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// Gives -1 for a character that is no hexadecimal digit, which callers use as the end of the
// number.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// A field of the header entry's "Name: value" lines; empty when absent.
std::string HeaderFieldOf(const PoEntry& header, std::string_view name) {
    // Needs an entry with at least one string, as finished entries have; front() on an empty
    // vector is undefined.
    std::istringstream lines(header.strings.front());
    std::string line;
    while (std::getline(lines, line)) {
        // The colon must follow the name directly, so "Content" does not find "Content-Type". The
        // comparison is case-sensitive and the first matching line wins.
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ':') {
            return std::string(TrimLeft(std::string_view(line).substr(name.size() + 1)));
        }
    }
    return {};
}

// Holds the state of one pass: the open entry, what comments have announced for the next one, and
// the entries finished so far. An instance serves for one Read, which moves the result out.
class Reader {
public:
    // Keeps a view of the text, so the caller's text must outlive the reader.
    Reader(std::string_view text, std::string path) : text_(text) { file_.path = std::move(path); }

    PoFile Read() {
        std::size_t start = 0;
        // With <= the end itself counts as the start of a line. After a final newline this reads
        // one more blank line, which changes no entry.
        while (start <= text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(start, end - start);
            // Files with CRLF line ends leave a '\r' here, which would otherwise count as text
            // after the closing quote.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber_;
            ReadLine(line);
            if (end == text_.size()) break;
            start = end + 1;
        }
        // No later line ends the last entry, so it is checked and stored here.
        FinishEntry();
        return std::move(file_);
    }

private:
    // Takes the line explicitly for errors that concern a whole entry; the overload below uses the
    // line being read.
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw PoError(file_.path + ":" + std::to_string(line) + ": " + message);
    }
    [[noreturn]] void Fail(const std::string& message) const { Fail(lineNumber_, message); }

    // Line numbers start at 1, so 0 can stand for no entry.
    bool EntryStarted() const { return entry_.line != 0; }
    // True from the first msgstr on, though an entry with plural forms may still take more.
    bool EntryComplete() const { return !entry_.strings.empty(); }

    void ReadLine(std::string_view line) {
        line = TrimLeft(line);
        if (line.empty()) {
            // A blank line ends the string but not the entry: a msgstr may still follow its msgid
            // after one.
            target_ = nullptr;
            return;
        }
        if (line.front() == '#') {
            ReadComment(line);
            return;
        }
        if (line.front() == '"') {
            if (target_ == nullptr) Fail("a string continues no keyword");
            *target_ += ReadString(line);
            return;
        }
        // A quote ends the keyword as well, so no blank is needed before the string.
        const std::size_t keywordEnd = line.find_first_of(" \t\"");
        const std::string_view keyword = line.substr(0, keywordEnd);
        const std::string_view rest = keywordEnd == std::string_view::npos ? std::string_view{} : line.substr(keywordEnd);
        if (keyword == "msgctxt") {
            OpenEntry();
            if (entry_.context) Fail("a second msgctxt in one entry");
            entry_.context = ReadString(rest);
            // target_ points into entry_, so it is set anew after each change that could move the
            // string, such as the push_back calls below.
            target_ = &*entry_.context;
        } else if (keyword == "msgid") {
            OpenEntry();
            entry_.id = ReadString(rest);
            // The header's id is empty, so an empty id cannot tell whether a msgid was read.
            haveId_ = true;
            target_ = &entry_.id;
        } else if (keyword == "msgid_plural") {
            if (!haveId_ || EntryComplete() || entry_.idPlural) Fail("msgid_plural must follow the entry's msgid");
            entry_.idPlural = ReadString(rest);
            target_ = &*entry_.idPlural;
        } else if (keyword == "msgstr") {
            if (!haveId_) Fail("msgstr without a msgid");
            if (entry_.idPlural) Fail("an entry with msgid_plural takes msgstr[0], msgstr[1] ...");
            if (EntryComplete()) Fail("a second msgstr in one entry");
            entry_.strings.push_back(ReadString(rest));
            target_ = &entry_.strings.back();
        } else if (keyword.starts_with("msgstr[")) {
            if (!haveId_ || !entry_.idPlural) Fail("msgstr[N] without a msgid_plural");
            // The index must equal the number of strings so far, which enforces msgstr[0],
            // msgstr[1] and so on without gaps or repeats.
            const std::string expected = "msgstr[" + std::to_string(entry_.strings.size()) + "]";
            if (keyword != expected) Fail("expected " + expected + ", found " + std::string(keyword));
            entry_.strings.push_back(ReadString(rest));
            target_ = &entry_.strings.back();
        } else {
            Fail("unknown keyword '" + std::string(keyword) + "'");
        }
    }

    void ReadComment(std::string_view line) {
        target_ = nullptr;
        // Obsolete entries are kept by the tools for reuse, never used.
        if (line.starts_with("#~")) return;
        // A comment belongs to the next entry: it ends the one before.
        if (EntryStarted() && !EntryComplete()) Fail(entry_.line, "entry without a msgstr");
        // The entry before must be stored first, so that the flags and comments gathered from here
        // on go to the next one.
        FinishEntry();
        // A lone "#" counts as a translator's comment with empty text.
        const char kind = line.size() > 1 ? line[1] : ' ';
        if (kind == ',') {
            std::string_view flags = line.substr(2);
            while (!flags.empty()) {
                const std::size_t comma = flags.find(',');
                // For " fuzzy, c-format" the first round gives "fuzzy" and leaves " c-format".
                // Without a further comma substr takes the rest, and the loop ends.
                std::string_view flag = TrimLeft(flags.substr(0, comma));
                while (!flag.empty() && (flag.back() == ' ' || flag.back() == '\t')) flag.remove_suffix(1);
                if (flag == "fuzzy") pendingFuzzy_ = true;
                flags = comma == std::string_view::npos ? std::string_view{} : flags.substr(comma + 1);
            }
        } else if (kind != '.' && kind != ':' && kind != '|') {
            std::string_view comment = line.substr(1);
            if (!comment.empty() && comment.front() == ' ') comment.remove_prefix(1);
            pendingComments_.emplace_back(comment);
        }
    }

    // msgctxt or msgid: ends a complete entry before it and opens the next,
    // unless its own msgctxt opened it already.
    void OpenEntry() {
        if (EntryComplete()) FinishEntry();
        // Two msgids in a row, or a msgctxt after a msgid, leave the first without a translation,
        // so its line is the one reported.
        if (haveId_) Fail(entry_.line, "entry without a msgstr");
        if (EntryStarted()) return;
        entry_.line = lineNumber_;
        // exchange takes the flag and clears it in one step, so it marks one entry and not those
        // after it. The comments go the same way.
        entry_.fuzzy = std::exchange(pendingFuzzy_, false);
        entry_.translatorComments = std::exchange(pendingComments_, {});
    }

    void FinishEntry() {
        // Makes the call harmless between entries, so comments and the end of the text need not
        // ask first.
        if (!EntryStarted()) return;
        if (!EntryComplete()) Fail(entry_.line, "entry without a msgstr");
        // The check waits for the joined strings because one character's bytes may be spread over
        // several escapes or continued lines.
        for (const std::string* text : Texts(entry_)) {
            if (!IsValidUtf8(*text)) Fail(entry_.line, "a string that is not valid UTF-8");
        }
        // The context is part of the key, so one id may occur under several contexts. A missing
        // context and an empty one differ.
        const auto key = std::make_pair(entry_.context, entry_.id);
        if (const auto [it, inserted] = firstLines_.emplace(key, entry_.line); !inserted) {
            Fail(entry_.line, "duplicate entry (first at line " + std::to_string(it->second) + ")");
        }
        if (entry_.IsHeader()) CheckCharset(entry_);
        file_.entries.push_back(std::move(entry_));
        // Resets the moved-from entry, line included, so that EntryStarted is false again.
        entry_ = PoEntry{};
        haveId_ = false;
        target_ = nullptr;
    }

    // The pointers lead into the entry and hold only while it is neither changed nor moved.
    static std::vector<const std::string*> Texts(const PoEntry& entry) {
        std::vector<const std::string*> texts{&entry.id};
        if (entry.context) texts.push_back(&*entry.context);
        if (entry.idPlural) texts.push_back(&*entry.idPlural);
        for (const std::string& text : entry.strings) texts.push_back(&text);
        return texts;
    }

    void CheckCharset(const PoEntry& header) const {
        const std::string type = HeaderFieldOf(header, "Content-Type");
        const std::size_t at = type.find("charset=");
        if (at == std::string::npos) return;
        // 8 is the length of "charset=". The value ends at a semicolon or blank and is compared in
        // capitals, so "utf-8" passes.
        std::string charset = type.substr(at + 8);
        charset = charset.substr(0, charset.find_first_of("; \t"));
        for (char& c : charset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (charset != "UTF-8") Fail(header.line, "the header declares charset " + charset + ", not UTF-8");
    }

    // The quoted strings of one line, joined (the tools write one a line, the
    // format allows several), and nothing after them but blanks or a comment.
    std::string ReadString(std::string_view text) const {
        text = TrimLeft(text);
        if (text.empty() || text.front() != '"') Fail("expected a quoted string");
        std::string value;
        while (!text.empty() && text.front() == '"') {
            // ReadQuoted appends to value and returns how much it used, so "A" "B" gives AB.
            text = TrimLeft(text.substr(ReadQuoted(text, value)));
        }
        if (!text.empty() && text.front() != '#') Fail("text after the closing quote");
        return value;
    }

    // Appends the string that opens text (at its quote) to value; returns the
    // length it took, closing quote included.
    std::size_t ReadQuoted(std::string_view text, std::string& value) const {
        // Starts after the opening quote. The loop has no condition because it ends by returning
        // at the closing quote or by failing.
        for (std::size_t i = 1;; ++i) {
            if (i >= text.size()) Fail("a string without its closing quote");
            const char c = text[i];
            if (c == '"') return i + 1;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (++i >= text.size()) Fail("a string without its closing quote");
            const char e = text[i];
            switch (e) {
                case 'n': value += '\n'; break;
                case 't': value += '\t'; break;
                case 'r': value += '\r'; break;
                case 'a': value += '\a'; break;
                case 'b': value += '\b'; break;
                case 'f': value += '\f'; break;
                case 'v': value += '\v'; break;
                case '"': case '\\': case '\'': case '?': value += e; break;
                case 'x': {
                    // As in C, every hexadecimal digit that follows belongs to it.
                    unsigned code = 0;
                    int digits = 0;
                    while (i + 1 < text.size() && HexValue(text[i + 1]) >= 0) {
                        code = code * 16 + static_cast<unsigned>(HexValue(text[++i]));
                        // Checked after each digit, so the number cannot overflow however many
                        // follow: \x4a1 goes from 0x4A to 0x4A1 and fails.
                        if (code > 0xFF) Fail("a hexadecimal escape past \\xff");
                        ++digits;
                    }
                    if (digits == 0) Fail("\\x without hexadecimal digits");
                    value += static_cast<char>(code);
                    break;
                }
                default: {
                    if (!IsOctal(e)) Fail(std::string("unknown escape \\") + e);
                    int code = e - '0', digits = 1;
                    // Octal escapes stop after three digits: \1234 is 1, 10, then 83, the letter
                    // S, and the 4 stays ordinary text.
                    while (i + 1 < text.size() && IsOctal(text[i + 1]) && digits < 3) {
                        code = code * 8 + (text[++i] - '0');
                        ++digits;
                    }
                    // Three octal digits reach 511, so \400, which is 256, does not fit a byte.
                    if (code > 0xFF) Fail("an octal escape past \\377");
                    value += static_cast<char>(code);
                }
            }
        }
    }

    std::string_view text_;
    PoFile file_;
    int lineNumber_ = 0;
    PoEntry entry_;
    bool haveId_ = false;
    std::string* target_ = nullptr;  // the string a continuation line adds to
    bool pendingFuzzy_ = false;
    std::vector<std::string> pendingComments_;
    // Maps context and id to the line where the pair first appeared, for the duplicate message.
    std::map<std::pair<std::optional<std::string>, std::string>, int> firstLines_;
};

}  // namespace

std::string PoFile::HeaderField(std::string_view name) const {
    for (const PoEntry& entry : entries) {
        // A parsed file has at most one header, as a second one would be a duplicate entry.
        if (entry.IsHeader()) return HeaderFieldOf(entry, name);
    }
    return {};
}

// The result owns its strings, so the text may go once this returns.
PoFile ParsePo(std::string_view text, std::string path) { return Reader(text, std::move(path)).Read(); }

PoFile ReadPoFile(const std::string& path) {
    // Binary mode keeps the bytes as they are; the reader removes '\r' itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PoError(path + ": cannot be read");
    std::ostringstream content;
    content << in.rdbuf();
    // Opening can succeed where reading fails. An empty file sets a fail bit on content, not on
    // in, and so gives no entries instead of an error.
    if (in.bad()) throw PoError(path + ": cannot be read");
    return ParsePo(content.str(), path);
}

}  // namespace residue::po
