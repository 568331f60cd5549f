#pragma once

// Runs a parsed script against a headless app, frame by frame in simulated
// time. A failed expectation stops the run; the caller prints the message as
// "SCRIPT:LINE: message" and exits non-zero.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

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
    // Draws the scene now and saves it as a PNG; false with a reason when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& path, std::string& error) = 0;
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
    std::optional<ScriptFailure> Run(const std::vector<ScriptCommand>& commands);
    // One command; an error message when it fails.
    std::optional<std::string> Execute(const ScriptCommand& command);

    // Frames that `seconds` of simulated time take at the clock's frame time.
    long long FramesFor(float seconds) const;

private:
    std::optional<std::string> Tap(Vec2 point);
    std::optional<std::string> TapFact(const std::string& fact);
    std::optional<std::string> Type(const std::string& text, const char* command);
    std::optional<std::string> Compose(const std::string& composition);
    std::optional<std::string> Drag(const ScriptCommand& command);
    std::optional<std::string> RunFrames(long long count);
    std::optional<std::string> Wait(float seconds);
    std::optional<std::string> ExpectScreen(long long screen);
    std::optional<std::string> ExpectText(const ScriptCommand& command);
    std::optional<std::string> ExpectShown(const ScriptCommand& command, bool visible);
    std::optional<std::string> Dump(const std::string& path);
    // The named object, or an error message.
    SceneObject* Find(const std::string& name, std::string& error) const;

    ScriptTarget* target_;
};

}  // namespace residue
