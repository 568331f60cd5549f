#pragma once

// The typed answer as text: what a keystroke adds or takes away, and how
// the field draws it. Typed text is outside input: it is kept to a sensible
// length and cleaned of control characters, and drawn so that nothing in it
// can act as a rich-text tag.

#include <string>
#include <string_view>

namespace residue {

// Longer than any answer; what is typed past it is dropped.
inline constexpr std::size_t kTypedTextMaxCharacters = 48;

// The text with `typed` added: control characters (a line break, a tab) left
// out, damaged UTF-8 left out, and nothing past the maximum length.
std::string AppendTyped(std::string_view text, std::string_view typed);

// The text without its last character (a whole UTF-8 sequence).
std::string EraseLastCharacter(std::string_view text);

// Text for a rich-text label that shows exactly these characters: a "<"
// is followed by an invisible word joiner, so no tag can form.
std::string WithoutTags(std::string_view text);

}  // namespace residue
