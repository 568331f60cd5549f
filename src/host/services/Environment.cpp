/*
 * Looks a variable up anew at each call; one set to an empty text still counts as set.
 */
#include "host/services/Environment.h"

#include <cstdlib>

namespace residue {

EnvLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise.
        const std::string key(name);
        if (const char* value = std::getenv(key.c_str())) return std::string(value);
        return std::nullopt;
    };
}

}  // namespace residue
