#pragma once

// Everything one run of the app needs, window or headless: the scene loaded
// from the asset folder, the host's services, the store, and the app started.

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "host/Result.h"
#include "host/render/PngScreenCapture.h"
#include "host/runtime/AppMaker.h"
#include "host/runtime/CommandLine.h"
#include "host/scene/SceneLoader.h"
#include "host/services/DemonstrationSafeStore.h"
#include "host/services/EnvDevice.h"
#include "host/services/FribidiShaper.h"
#include "host/services/PendingWriteRetry.h"
#include "host/services/SdlMixerAudio.h"
#include "host/services/SqliteStore.h"
#include "host/services/StdRandom.h"
#include "host/services/StderrLog.h"
#include "platform/AccessibleScreen.h"
#include "platform/AppInspector.h"
#include "platform/DemoLauncher.h"
#include "platform/FrameApp.h"
#include "platform/KeyboardInput.h"
#include "platform/TextInput.h"
#include "platform/Platform.h"

namespace residue {

// The sprites that each icon set of the scene names, as the renderer takes them.
IconSets SceneIconSets(const Scene& scene);

class AppSession {
public:
    struct Created {
        std::unique_ptr<AppSession> session;  // null on failure
        int exitStatus = 0;                   // for main() when `session` is null
    };

    // Loads the scene, opens the store, makes the services and starts the app.
    // `screen` is the size in pixels the device reports and screenshots take.
    static Created Create(const CommandLine& options, const AppMaker& maker, FrameClock& clock, PixelSize screen);

    // The same in two halves, so that a window can open in between. Begin
    // finds the asset folder and starts loading the scene on a thread of its
    // own; Finish waits for the scene and does the rest. Whatever went wrong
    // in either half is reported by Finish.
    static std::unique_ptr<AppSession> Begin(const CommandLine& options);
    static Created Finish(std::unique_ptr<AppSession> begun, const CommandLine& options, const AppMaker& maker,
                          FrameClock& clock, PixelSize screen);

    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;
    // Tries once more to save store writes that failed, waiting a little for the store.
    ~AppSession();

    Scene& scene() { return scene_; }
    FrameApp& app() { return *app_; }
    EnvDevice& device() { return device_; }
    PngScreenCapture& screenshots() { return *screenshots_; }
    Log& log() { return log_; }
    const std::filesystem::path& assetFolder() const { return assetFolder_; }
    const AppInspector* inspector() const { return inspector_; }
    // Null when the app takes no keys.
    KeyboardInput* keyboard() const { return keyboard_; }
    // Null when the app takes no typed text.
    TextInput* textInput() const { return textInput_; }
    // Null when the app says nothing of its screen to assistive technology.
    AccessibleApp* accessible() const { return accessible_; }
    KeyValueStore& store() { return *store_; }
    // Where the app keeps what is not the learner's records (the window's place).
    const std::filesystem::path& stateFolder() const { return stateFolder_; }
    const SdlMixerAudio& audio() const { return *audio_; }

    // The screen size changed (a resized window).
    void SetScreenSize(PixelSize size);

    // Call once per frame, once the frame is drawn: after the first frame the
    // sound device begins to open on a thread of its own, and once open it is
    // taken over; store writes that failed are tried again now and then.
    // Never waits.
    void AfterFrame();

    // Starts the demonstration once the title screen has built itself up, as a
    // learner's tap on the tools panel would; call once per frame after Update.
    // False when a demonstration was asked for and this build has none.
    bool StartDemoWhenDue(double secondsSinceStart);
    // Whether the session itself needs the frames to go on at the frame rate:
    // a demonstration yet to start, a sound device still opening.
    bool WantsFrames() const;
    bool demoRequested() const { return demoMode_.has_value(); }
    // Whether every screenshot the app asked for (the demonstration's) was
    // saved; a failure is one line saying how many of them were. A run that
    // could not save one ends with status 1.
    Result<> EveryScreenshotSaved() const;
    bool demoFinished() const;

private:
    explicit AppSession(const CommandLine& options);

    std::filesystem::path assetFolder_;
    Result<> assetFolderFound_;  // a failure says where none was found
    StderrLog log_;
    Scene scene_;
    // The scene file read, and then every file it names looked at.
    struct LoadedScene {
        SceneLoadResult load;
        Result<> files;  // whether every picture and sound it names is whole
    };
    // Loads into scene_ until Finish takes the result; declared after it, so
    // that a session dropped before Finish waits for the thread first.
    std::future<LoadedScene> sceneLoading_;
    EnvDevice device_;
    std::unique_ptr<KeyValueStore> store_;
    std::filesystem::path stateFolder_;
    // Saves what store_ kept for later, now and then and once more at the end.
    std::unique_ptr<PendingWriteRetry> pendingRetry_;
    std::unique_ptr<KeyValueStore> tracedStore_;  // in front of store_ with --trace-store
    std::unique_ptr<DemonstrationSafeStore> demoSafeStore_;  // in front of both: what the app is given
    std::unique_ptr<SdlMixerAudio> audio_;
    std::unique_ptr<AddressOpener> opener_;
    StdRandom random_;
    FribidiShaper shaper_;
    std::unique_ptr<PngScreenCapture> screenshots_;
    std::filesystem::path screenshotsFolder_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<FrameApp> app_;
    const AppInspector* inspector_ = nullptr;
    KeyboardInput* keyboard_ = nullptr;
    TextInput* textInput_ = nullptr;
    AccessibleApp* accessible_ = nullptr;
    DemoLauncher* demo_ = nullptr;
    std::optional<DemoMode> demoMode_;
    int demoLanguages_;
    bool demoStarted_ = false;
};

// Seconds after start-up at which a demonstration asked for on the command line begins.
inline constexpr double kDemoStartSeconds = 2.5;

}  // namespace residue
