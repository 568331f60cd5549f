#pragma once

// Saves what a store kept for later (PendingWrites): while the run goes on,
// every kRetryInterval and without waiting for a lock, so that a frame never
// stalls on it; and once more as the run ends, waiting up to kExitWait for
// another writer, so that the run's last answer is not lost because the store
// was busy at that moment. What still cannot be saved then is said in one line.

#include <chrono>
#include <string>

#include "host/services/PendingWrites.h"
#include "platform/Services.h"

namespace residue {

class PendingWriteRetry {
public:
    static constexpr std::chrono::milliseconds kRetryInterval{1000};
    static constexpr int kExitWaitMs = 5000;

    // `store` may be null (a store that keeps nothing for later).
    PendingWriteRetry(PendingWrites* store, std::string storeName, Log& log, int exitWaitMs = kExitWaitMs);

    // Call once per frame.
    void Tick();
    // Call once, as the run ends.
    void BeforeExit();

private:
    using Clock = std::chrono::steady_clock;

    PendingWrites* store_;
    std::string storeName_;
    Log& log_;
    int exitWaitMs_;
    Clock::time_point nextTry_;
};

}  // namespace residue
