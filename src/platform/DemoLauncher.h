#pragma once

// Starting the app's demonstration from the command line, as its own tools
// panel would. The app implements it on the object the factory returns; a
// host finds it with dynamic_cast, and without it there is no demonstration.

namespace residue {

enum class DemoMode { Screenshots, Recording };

class DemoLauncher {
public:
    virtual ~DemoLauncher() = default;
    // Starts the demonstration over the first `languages` languages of the
    // app's table (all of them when the number is larger); false when this
    // build cannot run it.
    virtual bool StartDemo(DemoMode mode, int languages) = 0;
    // Whether a demonstration is playing now (it writes records the learner never made).
    virtual bool DemoRunning() const = 0;
    // Whether the demonstration has played every step it has (a headless run ends then).
    virtual bool DemoFinished() const = 0;
    // Shows the tools panel, whose controls start the demonstration.
    virtual void ShowDemoTools() = 0;
};

}  // namespace residue
