#pragma once

// What a host runs: an app that starts once and then updates once per frame.

namespace residue {

class FrameApp {
public:
    virtual ~FrameApp() = default;
    // Called once, after the scene is loaded and before the first frame.
    virtual void Start() = 0;
    // Called once per frame, after input has been delivered.
    virtual void Update() = 0;
};

}  // namespace residue
