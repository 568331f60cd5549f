#include "host/runtime/AppSession.h"

#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "host/runtime/AssetCheck.h"
#include "host/runtime/AssetFolder.h"
#include "host/scene/SceneLoader.h"
#include "host/services/Environment.h"
#include "host/services/StoreFolderMove.h"
#include "host/services/StoreLocation.h"
#include "host/services/RecordingOpener.h"
#include "host/services/StoreOpening.h"
#include "host/services/StoreTrace.h"
#include "host/services/SdlUrlOpener.h"
#include "host/services/StaleTemporaries.h"

namespace residue {

namespace {

constexpr std::string_view kNoDemoMode = "demo mode is not available in this build";

// Mixing buffer of a device nobody hears: 64 samples, 1.5 ms at 44.1 kHz.
// Closing a device waits for two buffers to drain; mixing silence this
// often costs next to nothing.
constexpr int kSilentBufferSamples = 64;

StdRandom MakeRandom(const CommandLine& options) {
    return options.seed ? StdRandom(*options.seed) : StdRandom();
}

}  // namespace

IconSets SceneIconSets(const Scene& scene) {
    IconSets sets;
    for (const auto& [name, ids] : scene.iconSets()) {
        std::vector<std::string>& names = sets[name];
        for (const SpriteId id : ids) {
            const SpriteInfo* info = scene.sprite(id);
            names.push_back(info ? info->name : std::string());
        }
    }
    return sets;
}

AppSession::AppSession(const CommandLine& options)
    : device_(EnvDevice::FromSystem()), random_(MakeRandom(options)), demoMode_(options.demo),
      demoLanguages_(options.demoLanguages.value_or(std::numeric_limits<int>::max())) {
    // A run without a window opens nothing on the desktop.
    if (options.headless) opener_ = std::make_unique<RecordingOpener>(log_);
    else opener_ = std::make_unique<SdlUrlOpener>();
    if (options.systemLanguage) device_.OverrideSystemLanguage(*options.systemLanguage);
    if (options.memoryMB) device_.OverrideMemoryMB(*options.memoryMB);
}

AppSession::~AppSession() {
    if (pendingRetry_) pendingRetry_->BeforeExit();
}

AppSession::Created AppSession::Create(const CommandLine& options, const AppMaker& maker, FrameClock& clock,
                                       PixelSize screen) {
    return Finish(Begin(options), options, maker, clock, screen);
}

std::unique_ptr<AppSession> AppSession::Begin(const CommandLine& options) {
    std::unique_ptr<AppSession> s(new AppSession(options));
    Result<std::filesystem::path> assets = FindAssetFolder(options.assetsDir);
    if (!assets) {
        s->assetFolderFound_ = Failure(std::move(assets).error());
        return s;
    }
    s->assetFolder_ = std::move(assets).value();
    // Until Finish takes the result, the thread is the only one to touch the
    // scene. It also looks at every picture and sound the scene names.
    auto load = [session = s.get()] {
        LoadedScene loaded{LoadScene(session->assetFolder_ / "scene.json", session->scene_), {}};
        if (loaded.load.ok) loaded.files = CheckSceneFiles(session->scene_, session->assetFolder_);
        return loaded;
    };
    try {
        s->sceneLoading_ = std::async(std::launch::async, load);
    } catch (const std::system_error&) {
        s->sceneLoading_ = std::async(std::launch::deferred, load);  // no thread to be had: Finish loads it
    }
    return s;
}

AppSession::Created AppSession::Finish(std::unique_ptr<AppSession> s, const CommandLine& options,
                                       const AppMaker& maker, FrameClock& clock, PixelSize screen) {
    if (!s->assetFolderFound_) {
        HostLog().Error(s->assetFolderFound_.error());
        return {nullptr, 1};
    }
    const LoadedScene loaded = s->sceneLoading_.get();
    if (!loaded.load.ok) {
        HostLog().Error(loaded.load.Summary());
        return {nullptr, 1};
    }
    if (!loaded.files) {
        s->log_.Error("Cannot start: " + loaded.files.error());
        return {nullptr, 1};
    }
    s->device_.SetScreenSize(screen.width, screen.height);

    // A damaged store file is moved aside and said so in one line by OpenStore itself.
    const EnvLookup environment = ProcessEnvironment();
    // A store that an earlier version kept among the program's files moves into its own folder first.
    const StoreLocation location = MoveStoreIntoItsFolder(
        StoreLocation::Resolve(options.dataDir ? options.dataDir->string() : std::string(), environment), s->log_);
    s->stateFolder_ = location.stateFolder();
    // Temporaries of files written whole that a crash or power loss cut short.
    (void)RemoveStaleTemporaries(location.folder());
    if (location.stateFolder() != location.folder()) (void)RemoveStaleTemporaries(location.stateFolder());
    std::error_code missing;
    if (options.demo && !std::filesystem::exists(location.file(), missing)) {
        // A demonstration asked for on the command line leaves no store behind where there was none.
        s->store_ = SqliteStore::OpenInMemory(&s->log_);
    } else {
        s->store_ = OpenStore(location, s->log_).store;
    }
    if (!s->store_) {
        s->log_.Error("Cannot start: there is no memory left for even a store in memory");
        return {nullptr, 1};
    }
    s->pendingRetry_ = std::make_unique<PendingWriteRetry>(dynamic_cast<PendingWrites*>(s->store_.get()),
                                                           location.file().string(), s->log_);
    KeyValueStore* learnerStore = s->store_.get();
    if (options.traceStore) {
        Result<std::unique_ptr<TracedStore>> traced = TracedStore::Open(options.traceStore->string(), *s->store_);
        if (!traced) {
            s->log_.Error(traced.error());
            return {nullptr, 1};
        }
        s->tracedStore_ = std::move(traced).value();
        learnerStore = s->tracedStore_.get();
    }
    // A demonstration plays on a copy of the store in memory; nothing of it is
    // traced, as nothing of it reaches the file. A store kept in memory because
    // its file is out of reach has no copy to give: the demonstration then
    // plays on an empty store.
    const auto* fileStore = dynamic_cast<const SqliteStore*>(s->store_.get());
    s->demoSafeStore_ = std::make_unique<DemonstrationSafeStore>(
        *learnerStore,
        [fileStore]() -> std::unique_ptr<KeyValueStore> { return fileStore ? fileStore->CopyInMemory() : nullptr; },
        s->log_);

    // The sound device opens and the clips decode on a thread of their own
    // once the first frame is out (AfterFrame), so that nothing of it delays
    // that frame. A headless run's device is silent, so its buffers are
    // small: closing it then waits for less.
    SdlMixerAudio::Options audioOptions;
    audioOptions.clock = &clock;
    audioOptions.openInBackground = true;
    audioOptions.module = FindSoundModule();
    if (options.headless) audioOptions.bufferSamples = kSilentBufferSamples;
    s->audio_ = std::make_unique<SdlMixerAudio>(s->assetFolder_, s->scene_.clips(), s->log_, audioOptions);

    const std::filesystem::path shotsFolder = options.screenshotsDir.value_or(std::filesystem::path("."));
    s->screenshotsFolder_ = shotsFolder;
    // The app's own screenshots are the demonstration's: seconds apart, most of
    // the screen changed each time, so they are drawn in full and keep no layers.
    s->screenshots_ = std::make_unique<PngScreenCapture>(s->scene_, s->assetFolder_.string(), shotsFolder.string(),
                                                         screen.width, screen.height, s->log_, CaptureDrawing::Full);
    s->screenshots_->SetIconSets(SceneIconSets(s->scene_));

    s->platform_ = std::make_unique<Platform>(s->scene_, clock, *s->audio_, *s->demoSafeStore_, s->device_, *s->opener_,
                                              *s->screenshots_, s->log_, s->random_, s->shaper_);
    s->app_ = maker.create(*s->platform_);
    if (!s->app_) {
        HostLog().Error("the app could not be made");
        return {nullptr, 1};
    }
    s->inspector_ = dynamic_cast<const AppInspector*>(s->app_.get());
    s->demo_ = dynamic_cast<DemoLauncher*>(s->app_.get());
    s->keyboard_ = dynamic_cast<KeyboardInput*>(s->app_.get());
    s->textInput_ = dynamic_cast<TextInput*>(s->app_.get());
    s->accessible_ = dynamic_cast<AccessibleApp*>(s->app_.get());
    if ((s->demoMode_ || options.tools) && !s->demo_) {
        HostLog().Error(kNoDemoMode);
        return {nullptr, 2};
    }
    if (DemoLauncher* demo = s->demo_) s->demoSafeStore_->SetDemonstrationQuery([demo] { return demo->DemoRunning(); });

    s->app_->Start();
    if (maker.startError && !maker.startError(*s->app_).empty()) return {nullptr, 1};  // the app logged why
    if (options.tools) s->demo_->ShowDemoTools();
    return {std::move(s), 0};
}

void AppSession::SetScreenSize(PixelSize size) {
    device_.SetScreenSize(size.width, size.height);
    screenshots_->SetSize(size.width, size.height);
}

void AppSession::AfterFrame() {
    audio_->StartOpening();
    audio_->Poll();
    pendingRetry_->Tick();
}

bool AppSession::StartDemoWhenDue(double secondsSinceStart) {
    if (!demoMode_ || demoStarted_ || secondsSinceStart < kDemoStartSeconds) return true;
    demoStarted_ = true;
    if (demo_ && demo_->StartDemo(*demoMode_, demoLanguages_)) return true;
    HostLog().Error(kNoDemoMode);
    return false;
}

bool AppSession::WantsFrames() const { return (demoMode_ && !demoStarted_) || audio_->opening(); }

Result<> AppSession::EveryScreenshotSaved() const {
    const int failed = screenshots_->failedCount();
    if (failed == 0) return {};
    const int asked = failed + screenshots_->savedCount();
    return Failure("The demonstration saved " + std::to_string(asked - failed) + " of " + std::to_string(asked) +
                   (asked == 1 ? " screenshot" : " screenshots") + " under " + screenshotsFolder_.string() + "; " +
                   std::to_string(failed) + " could not be written");
}

bool AppSession::demoFinished() const { return demoStarted_ && demo_ && demo_->DemoFinished(); }

}  // namespace residue
