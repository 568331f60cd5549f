/*
 * Plays parsed commands against a ScriptTarget: taps, keys, text and drags go in as a frame's
 * input, waits run frames with no input, and expectations read the scene or the app's inspector
 * and fail with a message. Run takes the commands in order and hands them to Execute, which picks
 * the handler; a failure comes back with its command's line. The driver holds only a pointer to
 * its target, so whatever one command leaves for the next lives in the app, the scene and the
 * clock. The target must outlive the driver.
 */
#include "host/runtime/ScriptDriver.h"

#include <cmath>
#include <fstream>

#include "host/runtime/SceneDump.h"
#include "platform/OneLine.h"
#include "platform/SceneGeometry.h"
#include "platform/Visibility.h"

namespace residue {

namespace {

// Puts text into a message the way a script would quote it: say "hi" becomes "say \"hi\"", and a
// line break becomes \n so the message stays on one line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : Excerpt(text)) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') { out += "\\n"; continue; }
        out += c;
    }
    return out + "\"";
}

// The label an expectation reads: the object's own, else the first shown under it.
const TextLabel* LabelOf(const SceneObject& object) {
    if (object.text()) return object.text();
    const std::vector<TextLabel*> labels = object.TextsInChildren(false);
    // Null when neither the object nor anything under it has a label; ExpectText turns that into a
    // failure.
    return labels.empty() ? nullptr : labels.front();
}

Result<> EnsureParentFolder(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    // A bare file name such as shot.png has no parent, so there is no folder to create.
    if (parent.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) return Failure("cannot create folder " + parent.string() + ": " + ec.message());
    return {};
}

}  // namespace

// Rounds to the nearest whole frame: 0.5 s at 1/60 s a frame gives 30. A clock whose frame time is
// zero gives 0 instead of a division by zero.
long long ScriptDriver::FramesFor(float seconds) const {
    const float frameTime = target_->clock().DeltaTime();
    if (frameTime <= 0.0f) return 0;
    return std::llround(static_cast<double>(seconds) / frameTime);
}

Result<void, ScriptFailure> ScriptDriver::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        // Drag, RunFrames and Wait return early without a failure when a stop is requested, so
        // this check is what keeps the next command from running and reports its line.
        if (target_->StopRequested()) return Failure(ScriptFailure{command.line, "stopped before this line"});
        if (Result<> done = Execute(command); !done)
            return Failure(ScriptFailure{command.line, std::move(done).error()});
    }
    return {};
}

Result<> ScriptDriver::Execute(const ScriptCommand& command) {
    switch (command.op) {
        case ScriptOp::Tap: {
            const Result<SceneObject*> object = Find(command.name);
            if (!object) return Failure(object.error());
            return Tap(WorldCentre(**object));
        }
        case ScriptOp::TapFact: return TapFact(command.name);
        case ScriptOp::TapAt: return Tap({command.x, command.y});
        case ScriptOp::Drag: return Drag(command);
        case ScriptOp::Back:
            // Input goes through Frame because the target takes a key only while a frame's input
            // is delivered; the app's update then follows in that same frame.
            target_->Frame([this] { target_->PressBack(); });
            return {};
        case ScriptOp::Key: {
            const std::optional<NamedKey> key = KeyFromName(command.name);
            if (!key) return Failure("no key is named " + Quoted(command.name));
            target_->Frame([&] { target_->PressKey(*key); });
            return {};
        }
        case ScriptOp::KeyFact: {
            const Result<std::string> value = FactValue(command.name, "key-fact");
            if (!value) return Failure(value.error());
            const std::optional<NamedKey> key = KeyFromName(*value);
            // The key's name is known only once the app has told the fact, so a bad one is found
            // here and not by the parser, and the message shows both the fact and its value.
            if (!key) return Failure("key-fact: the fact " + Quoted(command.name) + " names no key: " + Quoted(*value));
            target_->Frame([&] { target_->PressKey(*key); });
            return {};
        }
        case ScriptOp::Type: return Type(command.text, "type");
        case ScriptOp::TypeFact: {
            const Result<std::string> value = FactValue(command.name, "type-fact");
            if (!value) return Failure(value.error());
            // The parser refuses an empty TEXT for type; a fact's text can only be checked when
            // the command runs.
            if (value->empty()) return Failure("type-fact: the fact " + Quoted(command.name) + " is empty");
            return Type(*value, "type-fact");
        }
        case ScriptOp::Compose: return Compose(command.text);
        case ScriptOp::Wait: return Wait(command.seconds);
        case ScriptOp::Frames: return RunFrames(command.count);
        case ScriptOp::Screenshot: {
            const std::filesystem::path path(command.name);
            Result<> saved = EnsureParentFolder(path);
            // Saves only when the folder is there; reusing the one result gives both kinds of
            // failure the same prefix.
            if (saved) saved = target_->SaveScreenshot(path);
            if (!saved) return Failure("screenshot " + command.name + ": " + saved.error());
            return {};
        }
        case ScriptOp::ExpectScreen: return ExpectScreen(command.count);
        case ScriptOp::ExpectText: return ExpectText(command);
        case ScriptOp::ExpectVisible: return ExpectShown(command, true);
        case ScriptOp::ExpectHidden: return ExpectShown(command, false);
        case ScriptOp::Dump: return Dump(command.name);
    }
    return Failure("unhandled command");
}

Result<SceneObject*> ScriptDriver::Find(const std::string& name) const {
    SceneObject* object = target_->scene().Find(name);
    if (!object) return Failure("no object named " + Quoted(name) + " in the scene");
    return object;
}

// The lambda writes the answer through a reference, so it can be read only after Frame has run the
// input. The frame has passed even when no field took the text.
Result<> ScriptDriver::Type(const std::string& text, const char* command) {
    bool taken = false;
    target_->Frame([&] { taken = target_->TypeText(text); });
    if (!taken) return Failure(std::string(command) + ": no text field waits for typing");
    return {};
}

Result<> ScriptDriver::Compose(const std::string& composition) {
    bool taken = false;
    target_->Frame([&] { taken = target_->ComposeText(composition); });
    if (!taken) return Failure("compose: no text field waits for typing");
    return {};
}

Result<> ScriptDriver::Tap(Vec2 point) {
    // Down in one frame and up in the next, as a quick finger would.
    target_->Frame([&] { target_->pointer().Down(point); });
    // The point was fixed before the first frame, so the finger goes up where it went down even if
    // the object moved in between.
    target_->Frame([&] { target_->pointer().Up(point); });
    return {};
}

// Asks the inspector anew at each call, so the value is the one that holds after the frames run so
// far. The command's name only opens the failure message, as several commands share this lookup.
Result<std::string> ScriptDriver::FactValue(const std::string& fact, const char* command) const {
    const AppInspector* inspector = target_->inspector();
    if (!inspector) return Failure(std::string(command) + ": this app tells no facts");
    const std::map<std::string, std::string> facts = inspector->Facts();
    const auto it = facts.find(fact);
    if (it == facts.end()) return Failure(std::string(command) + ": the app has no fact " + Quoted(fact) + " now");
    return it->second;
}

// Two lookups in a row: the fact gives an object's name, and the name gives the object to tap.
Result<> ScriptDriver::TapFact(const std::string& fact) {
    const Result<std::string> value = FactValue(fact, "tap-fact");
    if (!value) return Failure(value.error());
    const Result<SceneObject*> object = Find(*value);
    if (!object) return Failure("tap-fact: " + object.error());
    return Tap(WorldCentre(**object));
}

Result<> ScriptDriver::Drag(const ScriptCommand& command) {
    const Result<SceneObject*> object = Find(command.name);
    if (!object) return Failure(object.error());
    const Vec2 start = WorldCentre(**object);
    const Vec2 delta{command.x, command.y};
    // Down now, then even steps over the drag's time, released with the last step.
    const long long steps = std::max(1LL, FramesFor(command.seconds));
    target_->Frame([&] { target_->pointer().Down(start); });
    for (long long k = 1; k <= steps && !target_->StopRequested(); ++k) {
        // Each point is worked out from the start, not from the point before, so rounding does not
        // add up; at the last step t is exactly 1.
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const Vec2 point = start + delta * t;
        target_->Frame([&] {
            target_->pointer().Move(point);
            // The release comes after the move to the same point and in the same frame, so the
            // drag ends at its full distance.
            if (k == steps) target_->pointer().Up(point);
        });
    }
    return {};
}

Result<> ScriptDriver::RunFrames(long long count) {
    for (long long i = 0; i < count && !target_->StopRequested(); ++i) target_->Frame([] {});
    return {};
}

Result<> ScriptDriver::Wait(float seconds) {
    if (target_->SteadyFrames()) return RunFrames(FramesFor(seconds));
    // Frames of varied length: as many as come nearest to the time asked for.
    double waited = 0.0;
    // Another frame runs only while its middle, judged by the last frame's length, falls before
    // the time asked for. For 0.1 s with frames of 0.03 s, the check sees 0.015, 0.045, 0.075 and
    // then 0.105, so three frames run.
    while (!target_->StopRequested() && waited + 0.5 * target_->clock().DeltaTime() < seconds) {
        target_->Frame([] {});
        // Read after the frame, when the clock holds the length that frame really had.
        waited += target_->clock().DeltaTime();
    }
    return {};
}

Result<> ScriptDriver::ExpectScreen(long long screen) {
    const AppInspector* inspector = target_->inspector();
    if (!inspector) return Failure("expect-screen: this app does not tell its screen");
    const int current = inspector->CurrentScreen();
    if (current == screen) return {};
    return Failure("expect-screen: expected screen " + std::to_string(screen) + ", the app shows screen " +
                   std::to_string(current));
}

Result<> ScriptDriver::ExpectText(const ScriptCommand& command) {
    const Result<SceneObject*> object = Find(command.name);
    if (!object) return Failure("expect-text: " + object.error());
    const TextLabel* label = LabelOf(**object);
    if (!label) return Failure("expect-text: " + command.name + " has no text label");
    if (label->text() == command.text) return {};
    return Failure("expect-text " + command.name + ": expected " + Quoted(command.text) + ", found " +
                   Quoted(label->text()));
}

// A missing object fails both expectations, so a misspelt name does not pass as hidden.
Result<> ScriptDriver::ExpectShown(const ScriptCommand& command, bool visible) {
    const Result<SceneObject*> object = Find(command.name);
    const char* verb = visible ? "expect-visible" : "expect-hidden";
    if (!object) return Failure(std::string(verb) + ": " + object.error());
    const Visibility seen = CheckVisibility(**object);
    if (seen.visible == visible) return {};
    if (visible) return Failure(std::string(verb) + " " + command.name + ": it is hidden (" + seen.reason + ")");
    return Failure(std::string(verb) + " " + command.name + ": it is visible");
}

Result<> ScriptDriver::Dump(const std::string& path) {
    const std::filesystem::path file(path);
    if (const Result<> folder = EnsureParentFolder(file); !folder)
        return Failure("dump " + path + ": " + folder.error());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const FrameClock& clock = target_->clock();
    out << DumpScene(target_->scene(), target_->inspector(), clock.FrameCount(), clock.RealTime());
    // Closing flushes what is still buffered, so the check below sees late write errors as well as
    // a file that never opened.
    out.close();
    if (!out) return Failure("dump " + path + ": cannot write the file");
    return {};
}

}  // namespace residue
