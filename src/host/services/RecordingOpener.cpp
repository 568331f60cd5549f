/*
 * Notes each address in a bounded queue, dropping the oldest first, and logs it.
 */
#include "host/services/RecordingOpener.h"

namespace residue {

void RecordingOpener::Open(std::string_view address) {
    if (addresses_.size() == kKept) addresses_.pop_front();
    addresses_.emplace_back(address);
    log_.Debug("Headless run: not opening " + std::string(address));
}

}  // namespace residue
