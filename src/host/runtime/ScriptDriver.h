#pragma once

// Runs a parsed script against a headless app, frame by frame in simulated
// time. A failed expectation stops the run; the caller prints the message as
// "SCRIPT:LINE: message" and exits non-zero.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/Result.h"
#include "host/runtime/KeyMapping.h"
#include "host/runtime/PointerInput.h"
#include "host/runtime/ScriptParser.h"
#include "platform/AppInspector.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace residue {

// What the driver needs of a host.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual Scene& scene() = 0;
    virtual PointerInput& pointer() = 0;
    virtual const FrameClock& clock() const = 0;
    // One frame: the clock moves on, `input` is delivered, then the app updates.
    virtual void Frame(const std::function<void()>& input) = 0;
    // The back key is down in the current frame (called from a frame's input).
    virtual void PressBack() = 0;
    // A key goes down in the current frame, as on the window's keyboard (called from a frame's input).
    virtual void PressKey(const NamedKey& key) = 0;
    // Typed text for the app, when it wants text; false when no field waits for it.
    virtual bool TypeText(const std::string& text) {
        (void)text;
        return false;
    }
    virtual bool ComposeText(const std::string& composition) {
        (void)composition;
        return false;
    }
    // Draws the scene now and saves it as a PNG, or says why it cannot.
    virtual Result<> SaveScreenshot(const std::filesystem::path& path) = 0;
    // Null when the app exposes no state.
    virtual const AppInspector* inspector() const = 0;
    // Whether the run is to end now (a stop signal); checked between frames.
    virtual bool StopRequested() const { return false; }
    // Whether every frame lasts the same time; a wait then counts frames, else simulated time.
    virtual bool SteadyFrames() const { return true; }
};

struct ScriptFailure {
    int line = 0;
    std::string message;
};

class ScriptDriver {
public:
    explicit ScriptDriver(ScriptTarget& target) : target_(&target) {}

    // Runs the commands in order; the first failure stops the run.
    Result<void, ScriptFailure> Run(const std::vector<ScriptCommand>& commands);
    // One command; a failure says why it failed.
    Result<> Execute(const ScriptCommand& command);

    // Frames that `seconds` of simulated time take at the clock's frame time.
    long long FramesFor(float seconds) const;

private:
    Result<> Tap(Vec2 point);
    Result<> TapFact(const std::string& fact);
    // The app's fact of that name now, or why there is none (as `command` says it).
    Result<std::string> FactValue(const std::string& fact, const char* command) const;
    Result<> Type(const std::string& text, const char* command);
    Result<> Compose(const std::string& composition);
    Result<> Drag(const ScriptCommand& command);
    Result<> RunFrames(long long count);
    Result<> Wait(float seconds);
    Result<> ExpectScreen(long long screen);
    Result<> ExpectText(const ScriptCommand& command);
    Result<> ExpectShown(const ScriptCommand& command, bool visible);
    Result<> Dump(const std::string& path);
    // The named object, or why there is none.
    Result<SceneObject*> Find(const std::string& name) const;

    ScriptTarget* target_;
};

}  // namespace residue
