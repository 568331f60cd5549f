#pragma once

// The address opener of runs without a window: a headless run must never
// start a browser or a store app, so each address is noted and logged instead,
// and counts as opened (the run goes on as if a handler had taken it).

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/Services.h"

namespace residue {

class RecordingOpener final : public AddressOpener {
public:
    // The most recent addresses kept; a long run keeps no more.
    static constexpr std::size_t kKept = 64;

    explicit RecordingOpener(Log& log) : log_(log) {}
    OpenOutcome Open(std::string_view address) override;

    const std::deque<std::string>& addresses() const { return addresses_; }

private:
    Log& log_;
    std::deque<std::string> addresses_;
};

}  // namespace residue
