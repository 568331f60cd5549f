/*
 * Turns script text into commands, checking as much as can be known before the app runs.
 * ParseScript cuts the source into lines and passes them to ParseScriptLine, which splits a line
 * into words, looks the first up in the Commands table, checks the number of arguments and
 * converts them into the fields of one ScriptCommand. The first bad line ends the parse with its
 * number, so a caller gets the whole script or none of it. Lines do not depend on one another.
 */
#include "host/runtime/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <map>

#include "host/runtime/KeyMapping.h"
#include "platform/OneLine.h"

namespace residue {

namespace {

// Bounds that keep every command's frame count and positions finite and
// sensible: a day of simulated time, a hundred million frames, and positions
// within a thousand canvases of the centre.
constexpr float kMaxSeconds = 86400.0f;
constexpr long long kMaxFrames = 100'000'000;
constexpr float kMaxCoordinate = 1'000'000.0f;

// Counting '\r' as a space lets files with CRLF line ends parse like those with plain LF.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into words; '#' outside quotes at the start of a word ends the line.
Result<std::vector<std::string>> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            // Tells a closing quote from the end of the line; a backslash as the last character
            // also leaves the loop with this still false.
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') { closed = true; break; }
                if (c != '\\') { word += c; continue; }
                if (i >= line.size()) break;
                const char e = line[i++];
                if (e == 'n') word += '\n';
                else if (e == '"' || e == '\\') word += e;
                else return Failure(std::string("unknown escape \\") + e + " in a quoted word");
            }
            if (!closed) return Failure("a quoted word is not closed");
            // Without this, "a"b would split into two words although no space stands between them.
            if (i < line.size() && !IsSpace(line[i])) return Failure("a quoted word must be followed by a space");
        } else {
            while (i < line.size() && !IsSpace(line[i])) {
                if (line[i] == '"') return Failure("a quote inside a word");
                word += line[i++];
            }
        }
        // A quoted "" arrives here as an empty word and is kept, so it counts as an argument;
        // compose "" relies on that.
        words.push_back(std::move(word));
    }
    return words;
}

// The number must fill the whole word: 1.5x stops at the x and is refused. from_chars ignores the
// locale, takes no leading plus, and does accept inf and nan, which is why the value must also be
// finite.
std::optional<float> ParseFloat(const std::string& word) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Refuses 1.5, where parsing stops at the point, and numbers too large for long long, which set
// the error code.
std::optional<long long> ParseInteger(const std::string& word) {
    long long value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// One row of the command table; arguments counts the words after the command, and usage is shown
// when that count is wrong.
struct Syntax {
    ScriptOp op;
    const char* usage;
    std::size_t arguments;
};

// A new command needs a row here, a case in ParseScriptLine for its arguments and a case in
// ScriptDriver::Execute. A ScriptOp missing from this table cannot be reached from a script.
const std::map<std::string, Syntax, std::less<>>& Commands() {
    static const std::map<std::string, Syntax, std::less<>> table = {
        {"tap", {ScriptOp::Tap, "tap NAME", 1}},
        {"tap-fact", {ScriptOp::TapFact, "tap-fact FACT", 1}},
        {"tap-at", {ScriptOp::TapAt, "tap-at X Y", 2}},
        {"drag", {ScriptOp::Drag, "drag NAME DX DY SECONDS", 4}},
        {"back", {ScriptOp::Back, "back", 0}},
        {"key", {ScriptOp::Key, "key NAME", 1}},
        {"key-fact", {ScriptOp::KeyFact, "key-fact FACT", 1}},
        {"type", {ScriptOp::Type, "type TEXT", 1}},
        {"type-fact", {ScriptOp::TypeFact, "type-fact FACT", 1}},
        {"compose", {ScriptOp::Compose, "compose TEXT", 1}},
        {"wait", {ScriptOp::Wait, "wait SECONDS", 1}},
        {"frames", {ScriptOp::Frames, "frames N", 1}},
        {"screenshot", {ScriptOp::Screenshot, "screenshot PATH", 1}},
        {"expect-screen", {ScriptOp::ExpectScreen, "expect-screen N", 1}},
        {"expect-text", {ScriptOp::ExpectText, "expect-text NAME \"TEXT\"", 2}},
        {"expect-visible", {ScriptOp::ExpectVisible, "expect-visible NAME", 1}},
        {"expect-hidden", {ScriptOp::ExpectHidden, "expect-hidden NAME", 1}},
        {"dump", {ScriptOp::Dump, "dump PATH", 1}},
    };
    return table;
}

}  // namespace

Result<std::optional<ScriptCommand>> ParseScriptLine(std::string_view line, int lineNumber) {
    const Result<std::vector<std::string>> split = SplitWords(line);
    if (!split) return Failure(split.error());
    const std::vector<std::string>& w = *split;
    if (w.empty()) return std::nullopt;

    const auto it = Commands().find(w[0]);
    if (it == Commands().end()) return Failure("unknown command \"" + Excerpt(w[0]) + "\"");
    const Syntax& syntax = it->second;
    // The count must match exactly, which also keeps the fixed indexes below within the words:
    // drag Card 10 0 0.5 has five words and four arguments, so w[4] exists.
    if (w.size() - 1 != syntax.arguments) return Failure(std::string("expected: ") + syntax.usage);

    ScriptCommand c;
    c.op = syntax.op;
    std::string error;  // why an argument is wrong
    c.line = lineNumber;
    // This helper and those after it return false with the reason in error, so a chain joined by
    // && stops at the first wrong argument and reports that one.
    auto number = [&](std::size_t index, const char* what, float& out) {
        const std::optional<float> v = ParseFloat(w[index]);
        if (!v) { error = std::string(what) + " must be a number, not \"" + Excerpt(w[index]) + "\""; return false; }
        out = *v;
        return true;
    };
    auto coordinate = [&](std::size_t index, const char* what, float& out) {
        if (!number(index, what, out)) return false;
        // The limits themselves are allowed. The message spells them out, so it has to change
        // together with the constant.
        if (std::abs(out) > kMaxCoordinate) {
            error = std::string(what) + " must lie between -1000000 and 1000000";
            return false;
        }
        return true;
    };
    auto seconds = [&](std::size_t index) {
        if (!number(index, "SECONDS", c.seconds)) return false;
        if (c.seconds < 0.0f) { error = "SECONDS must not be negative"; return false; }
        if (c.seconds > kMaxSeconds) { error = "SECONDS must be at most 86400 (a day)"; return false; }
        return true;
    };
    // Checks only that the word is a whole number; a range, where there is one, is up to the case
    // that calls it.
    auto integer = [&](std::size_t index, const char* what) {
        const std::optional<long long> v = ParseInteger(w[index]);
        if (!v) {
            error = std::string(what) + " must be a whole number, not \"" + Excerpt(w[index]) + "\"";
            return false;
        }
        c.count = *v;
        return true;
    };
    // Stores into name whatever the word stands for, be it an object, a fact, a key or a path.
    auto nonEmpty = [&](std::size_t index, const char* what) {
        if (w[index].empty()) { error = std::string(what) + " must not be empty"; return false; }
        c.name = w[index];
        return true;
    };

    bool ok = true;
    switch (c.op) {
        case ScriptOp::Tap:
        case ScriptOp::ExpectVisible:
        case ScriptOp::ExpectHidden: ok = nonEmpty(1, "NAME"); break;
        case ScriptOp::TapFact:
        case ScriptOp::KeyFact:
        case ScriptOp::TypeFact: ok = nonEmpty(1, "FACT"); break;
        case ScriptOp::Type:
            ok = !w[1].empty();
            if (!ok) error = "TEXT must not be empty";
            c.text = w[1];
            break;
        // Empty text is allowed here, unlike for type, because an empty composition is how a
        // script ends one.
        case ScriptOp::Compose: c.text = w[1]; break;
        case ScriptOp::Screenshot:
        case ScriptOp::Dump: ok = nonEmpty(1, "PATH"); break;
        case ScriptOp::TapAt: ok = coordinate(1, "X", c.x) && coordinate(2, "Y", c.y); break;
        case ScriptOp::Drag:
            ok = nonEmpty(1, "NAME") && coordinate(2, "DX", c.x) && coordinate(3, "DY", c.y) && seconds(4);
            break;
        case ScriptOp::Back: break;
        case ScriptOp::Key:
            ok = nonEmpty(1, "NAME");
            // Looking the key up now reports a wrong name before the script has run anything. The
            // result is dropped; the driver looks the name up again.
            if (ok && !KeyFromName(c.name)) {
                error = "no key is named \"" + c.name + "\" (SDL's key names: Return, Space, Tab, Shift+Tab, Left, 1...)";
                ok = false;
            }
            break;
        case ScriptOp::Wait: ok = seconds(1); break;
        case ScriptOp::Frames:
            ok = integer(1, "N");
            if (ok && c.count < 0) { error = "N must not be negative"; ok = false; }
            if (ok && c.count > kMaxFrames) { error = "N must be at most 100000000"; ok = false; }
            break;
        // No range is checked: a number that is no screen of the app parses and then fails as an
        // expectation.
        case ScriptOp::ExpectScreen: ok = integer(1, "N"); break;
        case ScriptOp::ExpectText:
            ok = nonEmpty(1, "NAME");
            // May be empty, which expects a label without text.
            c.text = w[2];
            break;
    }
    if (!ok) return Failure(std::move(error));
    return c;
}

Result<std::vector<ScriptCommand>, ScriptError> ParseScript(std::string_view source) {
    std::vector<ScriptCommand> commands;
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is no command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    std::size_t start = 0;
    // With <=, a final line without a line break is read too: in "back\nwait 1", 11 characters
    // long, the lines start at 0 and 5, and the next start, 12, ends the loop. A source that ends
    // in a line break yields one more, blank line.
    while (start <= source.size()) {
        const std::size_t end = std::min(source.find('\n', start), source.size());
        ++lineNumber;
        Result<std::optional<ScriptCommand>> parsed = ParseScriptLine(source.substr(start, end - start), lineNumber);
        if (!parsed) return Failure(ScriptError{lineNumber, std::move(parsed).error()});
        // Blank and comment lines parse to nothing and add no command, but they have been counted,
        // so later line numbers still match the file.
        if (*parsed) commands.push_back(std::move(**parsed));
        start = end + 1;
    }
    return commands;
}

}  // namespace residue
