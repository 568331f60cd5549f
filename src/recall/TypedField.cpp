#include "recall/TypedField.h"

#include "recall/TextFolding.h"

namespace residue {

namespace {

constexpr std::string_view kWordJoiner = "\u2060";

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD; }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The offset of the character after the one at `at`, and of the one before it.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuationByte(text[at])) ++at;
    return at;
}
std::size_t PreviousCharacter(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuationByte(text[at])) --at;
    return at;
}

bool IsMarkAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return false;
    const std::u32string decoded = DecodeUtf8(text.substr(at, NextCharacter(text, at) - at));
    return !decoded.empty() && IsCombiningMark(decoded.front());
}

// After a letter, over the marks that sit on it.
std::size_t PastMarks(std::string_view text, std::size_t at) {
    while (IsMarkAt(text, at)) at = NextCharacter(text, at);
    return at;
}

// A caret inside a character, or past the end, is put at that character's start.
std::size_t OnBoundary(std::string_view text, std::size_t caret) {
    if (caret >= text.size()) return text.size();
    while (caret > 0 && IsContinuationByte(text[caret])) --caret;
    return caret;
}

}  // namespace

std::string AppendTyped(std::string_view text, std::string_view typed) {
    return InsertAtCaret({std::string(text), text.size()}, typed).text;
}

TypedLine InsertAtCaret(const TypedLine& line, std::string_view typed) {
    const std::size_t caret = OnBoundary(line.text, line.caret);
    std::size_t count = DecodeUtf8(line.text).size();
    std::string inserted;
    for (char32_t c : DecodeUtf8(typed)) {
        if (IsControl(c)) continue;
        if (count >= kTypedTextMaxCharacters) break;
        inserted += EncodeUtf8(std::u32string_view(&c, 1));
        ++count;
    }
    return {line.text.substr(0, caret) + inserted + line.text.substr(caret), caret + inserted.size()};
}

TypedLine EraseBeforeCaret(const TypedLine& line) {
    const std::size_t caret = OnBoundary(line.text, line.caret);
    if (caret == 0) return {line.text, 0};
    const std::size_t from = PreviousCharacter(line.text, caret);
    return {line.text.substr(0, from) + line.text.substr(caret), from};
}

TypedLine EraseAfterCaret(const TypedLine& line) {
    const std::size_t caret = OnBoundary(line.text, line.caret);
    if (caret >= line.text.size()) return {line.text, caret};
    const std::size_t to = PastMarks(line.text, NextCharacter(line.text, caret));
    return {line.text.substr(0, caret) + line.text.substr(to), caret};
}

TypedLine CaretForward(const TypedLine& line) {
    const std::size_t caret = OnBoundary(line.text, line.caret);
    return {line.text, PastMarks(line.text, NextCharacter(line.text, caret))};
}

TypedLine CaretBack(const TypedLine& line) {
    std::size_t caret = OnBoundary(line.text, line.caret);
    caret = PreviousCharacter(line.text, caret);
    // Onto the letter the marks sit on, not between them.
    while (caret > 0 && IsMarkAt(line.text, caret)) caret = PreviousCharacter(line.text, caret);
    return {line.text, caret};
}

bool RunsRightToLeft(std::string_view text) {
    for (char32_t c : DecodeUtf8(text))
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
    return false;
}

std::string ShapedWithCaret(std::string_view before, std::string_view after,
                            const std::function<std::string(std::string_view)>& shape, std::string_view caret) {
    // An invisible mark stands for the caret while the line is shaped and
    // reordered, and the caret is drawn where it lands: a joiner between two
    // letters that join, a non-joiner where they do not (so that neither
    // changes its form), whichever leaves the shaped letters as they are.
    const std::string plain = shape(std::string(before) + std::string(after));
    for (const std::string_view mark : {std::string_view("\u200D"), std::string_view("\u200C")}) {
        std::string shaped = shape(std::string(before) + std::string(mark) + std::string(after));
        const std::size_t at = shaped.find(mark);
        if (at == std::string::npos) continue;
        if (shaped.substr(0, at) + shaped.substr(at + mark.size()) != plain) continue;
        return WithoutTags(shaped.substr(0, at)) + std::string(caret) + WithoutTags(shaped.substr(at + mark.size()));
    }
    // A shaper that drops both marks: the caret at the line's end in its direction.
    const std::string shown = WithoutTags(plain);
    if (after.empty()) return RunsRightToLeft(before) ? std::string(caret) + shown : shown + std::string(caret);
    return RunsRightToLeft(after) ? shown + std::string(caret) : std::string(caret) + shown;
}

std::string WithoutTags(std::string_view text) {
    std::string shown;
    for (char c : text) {
        shown += c;
        if (c == '<') shown += kWordJoiner;
    }
    return shown;
}

}  // namespace residue
