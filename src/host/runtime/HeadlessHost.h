#pragma once

// The app without a window, in simulated time: every frame lasts exactly one
// frame interval (or as --frame-times says) and follows the previous one at once. Nothing is drawn
// unless a screenshot is asked for. Runs a script, a number of frames, or the
// demonstration to its end.

#include <memory>

#include "host/render/PngScreenCapture.h"
#include "host/runtime/AppMaker.h"
#include "host/runtime/AppSession.h"
#include "host/runtime/CommandLine.h"
#include "host/runtime/FrameClocks.h"
#include "host/runtime/FrameStats.h"
#include "host/runtime/PointerInput.h"
#include "host/runtime/ScriptDriver.h"

namespace residue {

// Headless screenshots default to a phone's full-HD portrait screen.
inline constexpr PixelSize kDefaultHeadlessSize{1080, 1920};
// A demonstration that has not finished after this much simulated time is stuck.
inline constexpr double kDemoTimeLimitSeconds = 3600.0;

// The largest script a headless run reads.
inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Reads a script file of at most kMaxScriptBytes into `text`; "" or why not.
std::string ReadScriptFile(const std::filesystem::path& file, std::string& text);

// Makes SDL run without a display or a sound device; call before any SDL use.
void UseHeadlessDrivers();

class HeadlessHost final : public ScriptTarget {
public:
    // Null with `exitStatus` set when the app cannot start.
    static std::unique_ptr<HeadlessHost> Create(const CommandLine& options, const AppMaker& maker, int& exitStatus);

    ~HeadlessHost() override;

    // Runs what the command line asks for; returns the exit status.
    int Run(const CommandLine& options);

    Scene& scene() override { return session_->scene(); }
    PointerInput& pointer() override { return *pointer_; }
    const FrameClock& clock() const override { return clock_; }
    void Frame(const std::function<void()>& input) override;
    void PressBack() override { session_->device().SetBackKeyDown(true); }
    void PressKey(const NamedKey& key) override;
    bool TypeText(const std::string& text) override;
    bool ComposeText(const std::string& composition) override;
    Result<> SaveScreenshot(const std::filesystem::path& path) override;
    const AppInspector* inspector() const override { return session_->inspector(); }
    bool StopRequested() const override;
    bool SteadyFrames() const override { return steadyFrames_; }
    // The running session, for a look at its services.
    const AppSession& session() const { return *session_; }

private:
    HeadlessHost();
    // Reads and checks the script before the app starts, so a bad script costs nothing.
    bool LoadScript(const std::filesystem::path& file);
    // The clock's frame times from --frame-times; false, said in one line, when unusable.
    bool LoadFrameTimes(const std::string& spec);
    int RunScript();
    int RunFrames(long long frames);
    int RunDemo();
    // The exit status of a run ended by a stop signal, after saying so once.
    int Stopped(const std::string& where);

    // With --stats every changed frame is drawn as the window would draw it.
    struct StatsPicture;
    void DrawForStats(double updateSeconds);

    SimulatedClock clock_;
    long long framesRun_ = 0;
    std::unique_ptr<StatsPicture> statsPicture_;
    FrameStats stats_;
    std::unique_ptr<AppSession> session_;
    std::unique_ptr<PointerInput> pointer_;
    // Script screenshots go to any path, so they have their own capture rooted at "/".
    std::unique_ptr<PngScreenCapture> scriptCapture_;
    PixelSize size_;
    std::string scriptName_;
    std::vector<ScriptCommand> script_;
    bool demoFailed_ = false;
    bool steadyFrames_ = true;
};

}  // namespace residue
