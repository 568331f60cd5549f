#pragma once

// The host's entry to the app: the controller and its localisation component,
// made together and started in the order the app needs.

#include <memory>
#include <string>

#include "platform/FrameApp.h"
#include "platform/Platform.h"

namespace residue {

std::unique_ptr<FrameApp> CreateGameApp(Platform& platform);

// After Start: one line saying why the app cannot run on this scene (every
// missing object, sprite, clip, colour or handler), or "" when it runs.
std::string GameAppStartError(const FrameApp& app);

}  // namespace residue
