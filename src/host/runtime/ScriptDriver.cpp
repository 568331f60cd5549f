#include "host/runtime/ScriptDriver.h"

#include <cmath>
#include <fstream>

#include "host/runtime/SceneDump.h"
#include "platform/OneLine.h"
#include "platform/SceneGeometry.h"
#include "platform/Visibility.h"

namespace residue {

namespace {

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
    return labels.empty() ? nullptr : labels.front();
}

bool EnsureParentFolder(const std::filesystem::path& path, std::string& error) {
    const std::filesystem::path parent = path.parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) { error = "cannot create folder " + parent.string() + ": " + ec.message(); return false; }
    return true;
}

}  // namespace

long long ScriptDriver::FramesFor(float seconds) const {
    const float frameTime = target_->clock().DeltaTime();
    if (frameTime <= 0.0f) return 0;
    return std::llround(static_cast<double>(seconds) / frameTime);
}

std::optional<ScriptFailure> ScriptDriver::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (target_->StopRequested()) return ScriptFailure{command.line, "stopped before this line"};
        if (std::optional<std::string> error = Execute(command)) return ScriptFailure{command.line, std::move(*error)};
    }
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Execute(const ScriptCommand& command) {
    std::string error;
    switch (command.op) {
        case ScriptOp::Tap: {
            SceneObject* object = Find(command.name, error);
            if (!object) return error;
            return Tap(WorldCentre(*object));
        }
        case ScriptOp::TapFact: return TapFact(command.name);
        case ScriptOp::TapAt: return Tap({command.x, command.y});
        case ScriptOp::Drag: return Drag(command);
        case ScriptOp::Back:
            target_->Frame([this] { target_->PressBack(); });
            return std::nullopt;
        case ScriptOp::Key: {
            const std::optional<NamedKey> key = KeyFromName(command.name);
            if (!key) return "no key is named " + Quoted(command.name);
            target_->Frame([&] { target_->PressKey(*key); });
            return std::nullopt;
        }
        case ScriptOp::Type: return Type(command.text, "type");
        case ScriptOp::TypeFact: {
            const AppInspector* inspector = target_->inspector();
            if (!inspector) return std::string("type-fact: this app tells no facts");
            const std::map<std::string, std::string> facts = inspector->Facts();
            const auto it = facts.find(command.name);
            if (it == facts.end()) return "type-fact: the app has no fact " + Quoted(command.name) + " now";
            if (it->second.empty()) return "type-fact: the fact " + Quoted(command.name) + " is empty";
            return Type(it->second, "type-fact");
        }
        case ScriptOp::Compose: return Compose(command.text);
        case ScriptOp::Wait: return Wait(command.seconds);
        case ScriptOp::Frames: return RunFrames(command.count);
        case ScriptOp::Screenshot: {
            const std::filesystem::path path(command.name);
            if (!EnsureParentFolder(path, error) || !target_->SaveScreenshot(path, error))
                return "screenshot " + command.name + ": " + error;
            return std::nullopt;
        }
        case ScriptOp::ExpectScreen: return ExpectScreen(command.count);
        case ScriptOp::ExpectText: return ExpectText(command);
        case ScriptOp::ExpectVisible: return ExpectShown(command, true);
        case ScriptOp::ExpectHidden: return ExpectShown(command, false);
        case ScriptOp::Dump: return Dump(command.name);
    }
    return "unhandled command";
}

SceneObject* ScriptDriver::Find(const std::string& name, std::string& error) const {
    SceneObject* object = target_->scene().Find(name);
    if (!object) error = "no object named " + Quoted(name) + " in the scene";
    return object;
}

std::optional<std::string> ScriptDriver::Type(const std::string& text, const char* command) {
    bool taken = false;
    target_->Frame([&] { taken = target_->TypeText(text); });
    if (!taken) return std::string(command) + ": no text field waits for typing";
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Compose(const std::string& composition) {
    bool taken = false;
    target_->Frame([&] { taken = target_->ComposeText(composition); });
    if (!taken) return std::string("compose: no text field waits for typing");
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Tap(Vec2 point) {
    // Down in one frame and up in the next, as a quick finger would.
    target_->Frame([&] { target_->pointer().Down(point); });
    target_->Frame([&] { target_->pointer().Up(point); });
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::TapFact(const std::string& fact) {
    const AppInspector* inspector = target_->inspector();
    if (!inspector) return std::string("tap-fact: this app tells no facts");
    const std::map<std::string, std::string> facts = inspector->Facts();
    const auto it = facts.find(fact);
    if (it == facts.end()) return "tap-fact: the app has no fact " + Quoted(fact) + " now";
    std::string error;
    SceneObject* object = Find(it->second, error);
    if (!object) return "tap-fact: " + error;
    return Tap(WorldCentre(*object));
}

std::optional<std::string> ScriptDriver::Drag(const ScriptCommand& command) {
    std::string error;
    SceneObject* object = Find(command.name, error);
    if (!object) return error;
    const Vec2 start = WorldCentre(*object);
    const Vec2 delta{command.x, command.y};
    // Down now, then even steps over the drag's time, released with the last step.
    const long long steps = std::max(1LL, FramesFor(command.seconds));
    target_->Frame([&] { target_->pointer().Down(start); });
    for (long long k = 1; k <= steps && !target_->StopRequested(); ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const Vec2 point = start + delta * t;
        target_->Frame([&] {
            target_->pointer().Move(point);
            if (k == steps) target_->pointer().Up(point);
        });
    }
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::RunFrames(long long count) {
    for (long long i = 0; i < count && !target_->StopRequested(); ++i) target_->Frame([] {});
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Wait(float seconds) {
    if (target_->SteadyFrames()) return RunFrames(FramesFor(seconds));
    // Frames of varied length: as many as come nearest to the time asked for.
    double waited = 0.0;
    while (!target_->StopRequested() && waited + 0.5 * target_->clock().DeltaTime() < seconds) {
        target_->Frame([] {});
        waited += target_->clock().DeltaTime();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::ExpectScreen(long long screen) {
    const AppInspector* inspector = target_->inspector();
    if (!inspector) return std::string("expect-screen: this app does not tell its screen");
    const int current = inspector->CurrentScreen();
    if (current == screen) return std::nullopt;
    return "expect-screen: expected screen " + std::to_string(screen) + ", the app shows screen " +
           std::to_string(current);
}

std::optional<std::string> ScriptDriver::ExpectText(const ScriptCommand& command) {
    std::string error;
    SceneObject* object = Find(command.name, error);
    if (!object) return "expect-text: " + error;
    const TextLabel* label = LabelOf(*object);
    if (!label) return "expect-text: " + command.name + " has no text label";
    if (label->text() == command.text) return std::nullopt;
    return "expect-text " + command.name + ": expected " + Quoted(command.text) + ", found " + Quoted(label->text());
}

std::optional<std::string> ScriptDriver::ExpectShown(const ScriptCommand& command, bool visible) {
    std::string error;
    SceneObject* object = Find(command.name, error);
    const char* verb = visible ? "expect-visible" : "expect-hidden";
    if (!object) return std::string(verb) + ": " + error;
    const Visibility seen = CheckVisibility(*object);
    if (seen.visible == visible) return std::nullopt;
    if (visible) return std::string(verb) + " " + command.name + ": it is hidden (" + seen.reason + ")";
    return std::string(verb) + " " + command.name + ": it is visible";
}

std::optional<std::string> ScriptDriver::Dump(const std::string& path) {
    std::string error;
    const std::filesystem::path file(path);
    if (!EnsureParentFolder(file, error)) return "dump " + path + ": " + error;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const FrameClock& clock = target_->clock();
    out << DumpScene(target_->scene(), target_->inspector(), clock.FrameCount(), clock.RealTime());
    out.close();
    if (!out) return "dump " + path + ": cannot write the file";
    return std::nullopt;
}

}  // namespace residue
