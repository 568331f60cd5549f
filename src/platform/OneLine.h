#pragma once

// Every message the app and its host report is one line: line breaks, tabs and
// other control characters inside it are written escaped (\n, \t, \r, \xNN),
// so a path or a stored text can never split a record or forge another one.

#include <string>
#include <string_view>

namespace residue {

std::string OneLine(std::string_view message);

// How much of an outside value a message quotes: about a line's worth.
inline constexpr std::size_t kExcerptBytes = 200;

// The value whole when it is short; otherwise its first kExcerptBytes or so,
// cut where no character is split, and how much was left out:
// "1 2 3 4 ... (and 1048376 more bytes)". A 1 MB value read from a file makes
// a readable line, not a 1 MB one.
std::string Excerpt(std::string_view value);

}  // namespace residue
