#pragma once

// What a command-line run of the export or the import ends with: the exit
// status and the one line it shows, as the tests compare them.

#include <string>

#include "host/Result.h"

namespace residue {

struct RunOutcome {
    int status = 0;
    std::string line;
};

inline RunOutcome OutcomeOf(const Result<std::string>& said) {
    return said ? RunOutcome{0, *said} : RunOutcome{1, said.error()};
}

}  // namespace residue
