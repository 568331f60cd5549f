#pragma once

// The typed answer as text with a caret: what a keystroke adds or takes away
// where the caret stands, how the caret moves, and how the field draws it.
// Typed text is outside input: it is kept to a sensible length and cleaned of
// control characters, and drawn so that nothing in it can act as a rich-text
// tag.

#include <functional>
#include <string>
#include <string_view>

namespace residue {

// The caret as the field draws it, in the app's colour; typed text can never
// form it (WithoutTags), so it can be told from what was typed.
inline constexpr std::string_view kTypedCaret = "<color=#13837F>|</color>";

// Longer than any answer; what is typed past it is dropped.
inline constexpr std::size_t kTypedTextMaxCharacters = 48;

// The text typed so far and the caret in it, as a byte offset at the start
// of a character (or the text's end).
struct TypedLine {
    std::string text;
    std::size_t caret = 0;
    friend bool operator==(const TypedLine&, const TypedLine&) = default;
};

// The text with `typed` added: control characters (a line break, a tab) left
// out, damaged UTF-8 left out, and nothing past the maximum length.
std::string AppendTyped(std::string_view text, std::string_view typed);

// `typed`, cleaned as AppendTyped cleans it, put in at the caret, which then
// stands after it.
TypedLine InsertAtCaret(const TypedLine& line, std::string_view typed);
// Backspace: the character before the caret goes (a mark alone before its letter).
TypedLine EraseBeforeCaret(const TypedLine& line);
// Delete: the character after the caret goes, with the marks on it.
TypedLine EraseAfterCaret(const TypedLine& line);
// The caret a character on (a letter with its marks), or back; it stops at the ends.
TypedLine CaretForward(const TypedLine& line);
TypedLine CaretBack(const TypedLine& line);

// Text for a rich-text label that shows exactly these characters: a "<"
// is followed by an invisible word joiner, so no tag can form.
std::string WithoutTags(std::string_view text);

// Whether the text holds a letter of a script written right to left (Arabic,
// Hebrew): it is then shown right to left, and Left moves its caret on.
bool RunsRightToLeft(std::string_view text);

// A line shaped for display (`shape` turns logical text into drawn order,
// joined), with `caret` drawn where the caret stands between `before` and
// `after`, the letters on either side keeping the forms they have without
// it. Every piece comes back through WithoutTags but the caret.
std::string ShapedWithCaret(std::string_view before, std::string_view after,
                            const std::function<std::string(std::string_view)>& shape, std::string_view caret);

}  // namespace residue
