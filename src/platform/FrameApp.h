#pragma once

// What a host runs: an app that starts once and then updates once per frame.

#include <limits>

namespace residue {

// What the frames to come must do for the app, as it stands after an update:
// whether something moves from frame to frame, and else in how many seconds
// of frame time the next timed step is due (infinity: none; only input can
// change anything). A host that can wait may sleep until then.
struct FrameDemand {
    bool everyFrame = true;
    double secondsToNextStep = std::numeric_limits<double>::infinity();
};

class FrameApp {
public:
    virtual ~FrameApp() = default;
    // Called once, after the scene is loaded and before the first frame.
    virtual void Start() = 0;
    // Called once per frame, after input has been delivered.
    virtual void Update() = 0;
    // Asked after Update; by default every frame is wanted.
    virtual FrameDemand Demand() const { return {}; }
    // Whether anyone can see the app (a window minimised or hidden cannot be
    // seen). Unseen, the idle animations hold still and want no frames; timed
    // sequences and the quiz clock go on in time all the same.
    virtual void SetSeen(bool /*seen*/) {}
    // Seconds that passed while the host slept because nothing moved, beyond
    // the next frame's own frame time; called before that frame's input.
    // Waits for seconds count them, so that the quiz clock keeps its time.
    virtual void TimePassed(double /*seconds*/) {}
};

}  // namespace residue
