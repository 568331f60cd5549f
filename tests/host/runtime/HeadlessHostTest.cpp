/*
 * Runs the headless host with a small app over fixture assets and checks its exit status, its
 * messages on stderr and the files it leaves. Each test adjusts the options prepared by the
 * fixture, creates a host and, if there is one, runs it or steps it frame by frame. Create reports
 * a failure by returning no host and setting the status: 2 for a bad command line or script, 1 for
 * a scene that cannot be loaded. The app's state is seen through script expectations, the dump and
 * the store.
 */
#include "host/runtime/HeadlessHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace residue {
namespace {

// A two-screen app over the fixture scene: Start shows screen 2, the back key
// returns to screen 1, and every finished drag on the pager is counted.
class TwoScreenApp final : public FrameApp, public AppInspector {
public:
    explicit TwoScreenApp(Platform& platform) : platform_(platform) {}
    void Start() override {
        Scene& scene = platform_.scene;
        scene.Find("Start")->button()->AddListener([this] { SetScreen(2); });
        scene.Find("Pager")->scrollArea()->onEndDrag = [this](const DragEvent&) { ++drags; };
        // Adds one to the stored count at each start, so the store shows how many times the app
        // has been started on the same data folder.
        platform_.store.SetInt("started", platform_.store.GetInt("started", 0) + 1);
    }
    void Update() override {
        if (platform_.device.BackKeyDown()) SetScreen(1);
    }
    int CurrentScreen() const override { return screen_; }
    // These values appear as strings under "gates" in a dump, which is how a test reads the drag
    // count and the screen width.
    std::map<std::string, std::string> Gates() const override {
        return {{"drags", std::to_string(drags)}, {"width", std::to_string(platform_.device.ScreenWidth())}};
    }
    int drags = 0;

private:
    void SetScreen(int screen) {
        screen_ = screen;
        platform_.scene.Find("Screen2")->SetActive(screen == 2);
    }
    Platform& platform_;
    int screen_ = 1;
};

// The test framework makes a new object for each test, so changes to the options do not reach the
// next one.
class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessDrivers();
        // The test name and process id keep tests running at the same time out of each other's
        // folders. Anything left there under the same name is removed first, because an old store
        // would change the counts.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("residue-headless-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        options.headless = true;
        options.assetsDir = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "assets";
        // Not created here: the host makes it, and its absence is how a test shows that the app
        // never started.
        options.dataDir = dir / "data";
        options.size = PixelSize{270, 480};
        options.seed = 1;
    }

    void TearDown() override { std::filesystem::remove_all(dir); }

    static AppMaker Maker() {
        return {[](Platform& p) { return std::make_unique<TwoScreenApp>(p); },
                [](const FrameApp&) { return std::string(); }};
    }

    // Writes the text to a file, runs it and returns the exit status. When no host is made, the
    // status is the one set by Create; otherwise the result of Run replaces it. What went to
    // stderr is kept in errors either way.
    int RunScript(const std::string& text) {
        const std::filesystem::path script = dir / "test.script";
        std::ofstream(script) << text;
        options.script = script;
        int status = -1;
        ::testing::internal::CaptureStderr();
        std::unique_ptr<HeadlessHost> host = HeadlessHost::Create(options, Maker(), status);
        if (host) status = host->Run(options);
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }

    std::filesystem::path dir;
    CommandLine options;
    std::string errors;
};

// A run of one frame never sounds, so it opens no device only to close it;
// once a second frame comes the device begins to open.
TEST_F(HeadlessHostTest, TheSoundDeviceOpensOnceASecondFrameFollows) {
    int status = -1;
    std::unique_ptr<HeadlessHost> host = HeadlessHost::Create(options, Maker(), status);
    ASSERT_TRUE(host);
    const SdlMixerAudio& audio = host->session().audio();
    host->Frame([] {});
    // Opening can finish at any moment, so both states are checked together, here and after the
    // second frame.
    EXPECT_FALSE(audio.opening() || audio.deviceOpen());
    host->Frame([] {});
    EXPECT_TRUE(audio.opening() || audio.deviceOpen());
}

TEST_F(HeadlessHostTest, ScriptDrivesTheAppAndPasses) {
    const std::string shot = (dir / "shots" / "second.png").string();
    const std::string dump = (dir / "state.json").string();
    // The dump is taken before "back", so it holds screen 2 although the script ends on screen 1.
    // The single drag has ended by then, which makes the count "1".
    EXPECT_EQ(RunScript("wait 0.5\nexpect-screen 1\nexpect-hidden Screen2\ntap Start\nexpect-screen 2\n"
                        "expect-visible Screen2\nexpect-text Screen2 \"Second screen\"\n"
                        "drag Pager -300 0 0.3\nscreenshot " + shot + "\ndump " + dump +
                        "\nback\nexpect-screen 1\n"),
              0)
        << errors;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["screen"], 2);
    EXPECT_EQ(state["gates"]["drags"], "1");
    EXPECT_EQ(state["gates"]["width"], "270");
    // The store file was made where --data-dir says.
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "store.sqlite"));
}

TEST_F(HeadlessHostTest, FailedExpectationStopsWithTheLineAndWhatWasSeen) {
    EXPECT_EQ(RunScript("# comment\ntap Start\nexpect-screen 3\ntap Start\n"), 1);
    EXPECT_NE(errors.find("test.script:3: expect-screen: expected screen 3, the app shows screen 2"),
              std::string::npos)
        << errors;
}

// The first line is valid, yet it must not run either: the whole script is parsed before anything
// starts.
TEST_F(HeadlessHostTest, BadScriptLineRunsNothing) {
    EXPECT_EQ(RunScript("tap Start\njump Start\n"), 2) << "a bad script is a bad command line";
    EXPECT_NE(errors.find("test.script:2: unknown command \"jump\""), std::string::npos) << errors;
    // Checked before the app starts: no store was made.
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
}

// Fails in Create, before there is a host to run.
TEST_F(HeadlessHostTest, MissingScriptIsOneLine) {
    options.script = dir / "absent.script";
    int status = -1;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(HeadlessHost::Create(options, Maker(), status));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << "a script that cannot be read is a bad command line";
    EXPECT_NE(err.find("cannot read the script"), std::string::npos) << err;
    EXPECT_NE(err.find("absent.script"), std::string::npos) << err;
}

TEST_F(HeadlessHostTest, MissingSceneIsOneErrorAndStatusOne) {
    options.assetsDir = dir / "no-such-assets";
    ::testing::internal::CaptureStderr();
    int status = -1;
    std::unique_ptr<HeadlessHost> host = HeadlessHost::Create(options, Maker(), status);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(host);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("scene.json"), std::string::npos) << err;
    EXPECT_NE(err.find("does not exist"), std::string::npos) << err;
}

// The options ask for a demo, but the app made by Maker offers none.
TEST_F(HeadlessHostTest, DemoWithoutADemoInTheAppExitsTwo) {
    options.demo = DemoMode::Screenshots;
    ::testing::internal::CaptureStderr();
    int status = -1;
    std::unique_ptr<HeadlessHost> host = HeadlessHost::Create(options, Maker(), status);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(host);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("demo mode is not available in this build"), std::string::npos) << err;
}

TEST_F(HeadlessHostTest, StoreSurvivesBetweenRuns) {
    options.frames = 3;
    for (int run = 0; run < 2; ++run) {
        int status = -1;
        // The host lives inside the loop body, so it is destroyed and its store released before
        // the next run opens the same file.
        std::unique_ptr<HeadlessHost> host = HeadlessHost::Create(options, Maker(), status);
        ASSERT_TRUE(host);
        EXPECT_EQ(host->Run(options), 0);
        EXPECT_EQ(host->clock().FrameCount(), 3u);
    }
    // A third run reads the count the first two left.
    int status = -1;
    // This host is never run, yet the count below is 3: Create already starts the app, which adds
    // one to the 2 left by the loop.
    std::unique_ptr<HeadlessHost> host = HeadlessHost::Create(options, Maker(), status);
    ASSERT_TRUE(host);
    // Opens the file a second time while the host is still alive, so the new count must have
    // reached the file already, not just when the host closes.
    SqliteStore::Opened reopened = SqliteStore::Open(dir / "data" / "store.sqlite");
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.store->GetInt("started", 0), 3);
}

}  // namespace
}  // namespace residue
