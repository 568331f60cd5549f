#pragma once

// Starting the app's demonstration from the command line, as its own tools
// panel would. The app implements it on the object the factory returns; a
// host finds it with dynamic_cast, and without it there is no demonstration.

namespace residue {

enum class DemoMode { Screenshots, Recording };

class DemoLauncher {
public:
    virtual ~DemoLauncher() = default;
    // Starts the demonstration; false when this build cannot run it.
    virtual bool StartDemo(DemoMode mode) = 0;
    // Whether the demonstration has played every step it has (a headless run ends then).
    virtual bool DemoFinished() const = 0;
};

}  // namespace residue
