#include "host/runtime/HeadlessHost.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/services/StderrLog.h"

#include <SDL.h>

#include "host/render/LayeredPicture.h"
#include "host/runtime/AssetCheck.h"
#include "host/runtime/KeyDelivery.h"
#include "host/runtime/StartTime.h"
#include "host/runtime/StopSignals.h"

namespace residue {

std::string ReadScriptFile(const std::filesystem::path& file, std::string& text) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) return "it is a folder";
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::filesystem::exists(file, error) ? "permission denied or unreadable" : "no such file";
    // Read at most one byte more than a script may hold: /dev/zero or a
    // runaway generator ends in a message, not in exhausted memory.
    text.resize(kMaxScriptBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return "it cannot be read";
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) return "it is larger than 4 MiB";
    return "";
}

void UseHeadlessDrivers() {
    // Overwrite whatever the environment says: a headless run must never need a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

namespace {
// As the window does: pictures of screens not shown yet, a little each frame.
constexpr double kPrepareBudgetSeconds = 0.003;
}  // namespace

struct HeadlessHost::StatsPicture {
    StatsPicture(AppSession& session, PixelSize size)
        : picture(session.assetFolder().string(), session.log()),
          surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        picture.SetIconSets(SceneIconSets(session.scene()));
    }
    ~StatsPicture() { SDL_FreeSurface(surface); }
    LayeredPicture picture;
    SDL_Surface* surface;
};

HeadlessHost::HeadlessHost() = default;
HeadlessHost::~HeadlessHost() = default;

std::unique_ptr<HeadlessHost> HeadlessHost::Create(const CommandLine& options, const AppMaker& maker,
                                                   int& exitStatus) {
    // Before SDL starts: it installs handlers of its own only where none are.
    CatchStopSignals();
    std::unique_ptr<HeadlessHost> host(new HeadlessHost());
    if (options.stats) host->stats_.SetProgramStart(ProgramStartTime());
    host->size_ = options.size.value_or(kDefaultHeadlessSize);
    // A script that cannot be read or has a bad line is a bad command line.
    if (options.script && !host->LoadScript(*options.script)) {
        exitStatus = 2;
        return nullptr;
    }
    if (options.frameTimes && !host->LoadFrameTimes(*options.frameTimes)) {
        exitStatus = 2;
        return nullptr;
    }
    AppSession::Created created = AppSession::Create(options, maker, host->clock_, host->size_);
    if (!created.session) {
        exitStatus = created.exitStatus;
        return nullptr;
    }
    host->session_ = std::move(created.session);
    host->pointer_ = std::make_unique<PointerInput>(host->session_->scene());
    if (KeyboardInput* keyboard = host->session_->keyboard()) host->pointer_->SetOnPress([keyboard] { keyboard->PointerPressed(); });
    if (options.stats) host->statsPicture_ = std::make_unique<StatsPicture>(*host->session_, host->size_);
    return host;
}

void HeadlessHost::Frame(const std::function<void()>& input) {
    // The work the session does between frames (the sound device begins to
    // open after the first) is done once another frame follows, so a run of
    // one frame does not open a device only to close it at once.
    if (framesRun_++ > 0) session_->AfterFrame();
    const double start = ThreadCpuSeconds();
    clock_.Tick();
    session_->device().SetBackKeyDown(false);
    input();
    session_->app().Update();
    if (!session_->StartDemoWhenDue(clock_.RealTime())) demoFailed_ = true;
    if (statsPicture_) DrawForStats(ThreadCpuSeconds() - start);
}

void HeadlessHost::DrawForStats(double updateSeconds) {
    const double start = ThreadCpuSeconds();
    bool presented = false;
    if (statsPicture_->surface) {
        presented = !statsPicture_->picture.Update(scene(), ViewOf(statsPicture_->surface)).empty();
        statsPicture_->picture.PrepareHidden(kPrepareBudgetSeconds);
    }
    stats_.Add(updateSeconds, ThreadCpuSeconds() - start, presented, FrameStats::Clock::now());
}

void HeadlessHost::PressKey(const NamedKey& key) {
    // The full-screen key has no window to fill here.
    TextInput* text = session_->textInput();
    if (const std::optional<KeyMeaning> meaning = MeaningOfKey(key.key, key.modifiers, false, WantsText(text)))
        DeliverKey(*meaning, session_->device(), session_->keyboard(), text);
}

bool HeadlessHost::TypeText(const std::string& text) {
    TextInput* input = session_->textInput();
    if (!WantsText(input)) return false;
    input->TypeText(text);
    return true;
}

bool HeadlessHost::ComposeText(const std::string& composition) {
    TextInput* input = session_->textInput();
    if (!WantsText(input)) return false;
    input->ComposeText(composition);
    return true;
}

Result<> HeadlessHost::SaveScreenshot(const std::filesystem::path& path) {
    if (!scriptCapture_) {
        // Text is first drawn here: without its fonts the picture would show boxes.
        if (Result<> fonts = CheckFonts(); !fonts) return fonts;
        scriptCapture_ = std::make_unique<PngScreenCapture>(session_->scene(), session_->assetFolder().string(), "/",
                                                            size_.width, size_.height, session_->log());
        scriptCapture_->SetIconSets(SceneIconSets(session_->scene()));
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec) return Failure(ec.message());
    if (scriptCapture_->Save(absolute.relative_path().string())) return {};
    return Failure("the picture could not be saved (the log says why)");
}

namespace {

// A script's fault as the line it is on: "file:line: what".
std::string ScriptLine(const std::string& scriptName, int line, const std::string& message) {
    return scriptName + ":" + std::to_string(line) + ": " + message;
}

}  // namespace

int HeadlessHost::Run(const CommandLine& options) {
    int status = options.script ? RunScript() : options.frames ? RunFrames(*options.frames) : RunDemo();
    if (statsPicture_) std::fputs(stats_.Report().c_str(), stdout);
    // Said once the run is over, when the demonstration has given the learner's store back.
    if (const Result<> saved = session_->EveryScreenshotSaved(); !saved) {
        session_->log().Error(saved.error());
        if (status == 0) status = 1;
    }
    return status;
}

bool HeadlessHost::LoadScript(const std::filesystem::path& file) {
    scriptName_ = file.string();
    std::string text;
    if (const std::string problem = ReadScriptFile(file, text); !problem.empty()) {
        HostLog().Error("cannot read the script " + scriptName_ + ": " + problem);
        return false;
    }
    Result<std::vector<ScriptCommand>, ScriptError> parsed = ParseScript(text);
    if (!parsed) {
        HostLog().Error(ScriptLine(scriptName_, parsed.error().line, parsed.error().message));
        return false;
    }
    script_ = std::move(parsed).value();
    return true;
}

bool HeadlessHost::LoadFrameTimes(const std::string& spec) {
    ParsedFrameTimes parsed = ParseFrameTimesSpec(spec);
    if (!parsed.times && parsed.error.empty()) {
        // Not a pattern: a file of intervals.
        std::string text;
        if (const std::string problem = ReadScriptFile(spec, text); !problem.empty()) {
            HostLog().Error("cannot read the frame times " + spec + ": " + problem);
            return false;
        }
        parsed = ParseFrameTimesList(text);
    }
    if (!parsed.times) {
        HostLog().Error("the frame times " + spec + " cannot be used: " + parsed.error);
        return false;
    }
    clock_.SetFrameTimes(std::move(*parsed.times));
    steadyFrames_ = false;
    return true;
}

bool HeadlessHost::StopRequested() const { return StopSignal() != 0; }

int HeadlessHost::Stopped(const std::string& where) {
    const int signal = StopSignal();
    session_->log().Warning(std::string("Stopped by ") + StopSignalName(signal) + where);
    return 128 + signal;
}

int HeadlessHost::RunScript() {
    ScriptDriver driver(*this);
    const Result<void, ScriptFailure> ran = driver.Run(script_);
    if (StopRequested())
        return Stopped(" at " + scriptName_ + ":" +
                       std::to_string(!ran ? ran.error().line : script_.empty() ? 0 : script_.back().line));
    if (!ran) {
        HostLog().Error(ScriptLine(scriptName_, ran.error().line, ran.error().message));
        return 1;
    }
    return 0;
}

int HeadlessHost::RunFrames(long long frames) {
    for (long long i = 0; i < frames && !demoFailed_; ++i) {
        if (StopRequested()) return Stopped(" after " + std::to_string(i) + " frames");
        Frame([] {});
    }
    return demoFailed_ ? 2 : 0;
}

int HeadlessHost::RunDemo() {
    while (!session_->demoFinished()) {
        if (clock_.RealTime() > kDemoTimeLimitSeconds) {
            HostLog().Error("the demonstration did not finish within " +
                            std::to_string(static_cast<int>(kDemoTimeLimitSeconds / 60.0)) + " minutes of simulated time");
            return 1;
        }
        if (StopRequested()) return Stopped(" during the demonstration");
        Frame([] {});
        if (demoFailed_) return 2;
    }
    return 0;
}

}  // namespace residue
