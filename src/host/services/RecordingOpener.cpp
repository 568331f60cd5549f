/*
 * Opens nothing: the address joins a queue that drops its oldest at 64, and success is returned.
 */
#include "host/services/RecordingOpener.h"

namespace residue {

OpenOutcome RecordingOpener::Open(std::string_view address) {
    if (addresses_.size() == kKept) addresses_.pop_front();
    addresses_.emplace_back(address);
    log_.Debug("Headless run: not opening " + std::string(address));
    return {true, {}};
}

}  // namespace residue
