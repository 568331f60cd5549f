#pragma once

// Everything the app is given by its host, in one bundle passed at start-up.

#include "platform/Scene.h"
#include "platform/Services.h"

namespace residue {

struct Platform {
    Scene& scene;
    FrameClock& clock;
    Audio& audio;
    KeyValueStore& store;
    Device& device;
    AddressOpener& opener;
    ScreenCapture& screenshots;
    Log& log;
    RandomSource& random;
    ArabicShaper& shaper;
};

}  // namespace residue
