#pragma once

// Every message the app and its host report is one line: line breaks, tabs and
// other control characters inside it are written escaped (\n, \t, \r, \xNN),
// so a path or a stored text can never split a record or forge another one.

#include <string>
#include <string_view>

namespace residue {

std::string OneLine(std::string_view message);

}  // namespace residue
