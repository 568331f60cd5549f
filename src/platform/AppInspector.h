#pragma once

// What a host may read of the app's state for automation: the script driver's
// expectations and dumps. The app implements it on the object the factory
// returns; a host finds it with dynamic_cast and does without it when absent.
// (Starting the demonstration from the command line is DemoLauncher.h.)

#include <map>
#include <string>

namespace residue {

class AppInspector {
public:
    virtual ~AppInspector() = default;
    // The number of the screen shown now (the app's own screen numbering).
    virtual int CurrentScreen() const = 0;
    // The app's input gates by name, each "true" or "false" (or another short value).
    virtual std::map<std::string, std::string> Gates() const = 0;
    // Further facts of the app's state a test may read (names of its own choosing).
    virtual std::map<std::string, std::string> Facts() const { return {}; }
};

}  // namespace residue
