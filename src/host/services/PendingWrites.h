#pragma once

// A store that can hold changes it could not save yet (another program held
// the file for longer than a frame may wait, the disk was full): the run goes
// on with them in memory, and the host tries them again now and then and once
// more before it exits.

#include <cstddef>
#include <string>

#include "host/Result.h"

namespace residue {

class PendingWrites {
public:
    virtual ~PendingWrites() = default;
    // How many changes wait to be saved.
    virtual std::size_t PendingCount() const = 0;
    // Tries to save every waiting change, waiting at most `waitMs` for another
    // writer to finish; a failure says why some are still waiting.
    virtual Result<> SavePending(int waitMs) = 0;
};

}  // namespace residue
