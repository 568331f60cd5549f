/*
 * Keeps one deadline on the steady clock that Tick checks before each attempt, while BeforeExit
 * ignores it and logs a failure.
 */
#include "host/services/PendingWriteRetry.h"

#include <utility>

namespace residue {

PendingWriteRetry::PendingWriteRetry(PendingWrites* store, std::string storeName, Log& log, int exitWaitMs)
    : store_(store), storeName_(std::move(storeName)), log_(log), exitWaitMs_(exitWaitMs),
      nextTry_(Clock::now() + kRetryInterval) {}

void PendingWriteRetry::Tick() {
    if (!store_ || store_->PendingCount() == 0) return;
    const Clock::time_point now = Clock::now();
    if (now < nextTry_) return;
    // Set from now rather than from the missed deadline, so a long stall causes one attempt, not a
    // burst: due at 1.0 s, ticked at 3.4 s, next at 4.4 s.
    nextTry_ = now + kRetryInterval;
    (void)store_->SavePending(0);  // what fails is tried again at the next interval
}

void PendingWriteRetry::BeforeExit() {
    if (!store_) return;
    const std::size_t count = store_->PendingCount();
    if (count == 0) return;
    const Result<> saved = store_->SavePending(exitWaitMs_);
    if (saved) return;
    log_.Error(std::to_string(count) + (count == 1 ? " change" : " changes") + " of this run could not be saved in the store " +
               storeName_ + " before the end: " + saved.error());
}

}  // namespace residue
