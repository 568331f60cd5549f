#pragma once

// How the host gets its app: main() links the app library and hands the
// runtime these two functions, so the host library itself depends on the
// platform interfaces only.

#include <functional>
#include <memory>
#include <string>

#include "platform/FrameApp.h"
#include "platform/Platform.h"

namespace residue {

struct AppMaker {
    std::function<std::unique_ptr<FrameApp>(Platform&)> create;
    // After Start: why the app cannot run ("" when it runs). The app has logged it already.
    std::function<std::string(const FrameApp&)> startError;
};

}  // namespace residue
