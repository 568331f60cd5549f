#pragma once

// When the window's next frame is due on screen. Frames are shown one
// interval apart, the way a display's refresh paces them; a frame that
// overran its slot by less than an interval leaves the next one where it
// was (the pace holds), and after a longer stall the slots start afresh from
// the late frame rather than rushing several frames out to catch up. A
// frame shown before its slot (one that answered input) is followed an
// interval after it was shown.

#include <chrono>

namespace residue {

inline std::chrono::steady_clock::time_point NextFrameSlot(std::chrono::steady_clock::time_point slot,
                                                           std::chrono::steady_clock::time_point shown,
                                                           std::chrono::steady_clock::duration interval) {
    slot = (shown < slot ? shown : slot) + interval;
    return slot < shown ? shown + interval : slot;
}

}  // namespace residue
