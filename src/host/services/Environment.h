#pragma once

// Reading environment variables through a function, so that code which
// depends on them (store location, system language) can be tested with a
// made-up environment.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace residue {

// The value of a variable, or nothing when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
EnvLookup ProcessEnvironment();

}  // namespace residue
