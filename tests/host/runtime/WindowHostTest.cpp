/*
 * Runs the window host under SDL's dummy drivers and checks what a small recording app
 * experienced. A test queues SDL events before RunWindow or from a callback inside an update; the
 * host builds the app through an AppMaker, feeds it the input and updates it frame by frame. The
 * app writes its screen and the window size into Seen, which belongs to the fixture and so can be
 * read after the run. Other tests check the remembered window place, the store file, the drawn
 * pixels and the exit status of failed runs. Environment variables last for the whole process, so
 * a test that sets the drawing choice clears it again.
 */
#include "host/runtime/WindowHost.h"

// SDL's own include folder is private to the host library; the system path reaches it.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "host/render/LayeredPicture.h"
#include "host/runtime/WindowDrawingChoice.h"
#include "host/runtime/WindowGeometry.h"
#include "host/services/SqliteStore.h"
#include "platform/AppInspector.h"
#include "platform/Services.h"

namespace residue {
namespace {

// What the window's app saw, kept beyond the run.
struct Seen {
    std::vector<int> screens;  // the screen after each frame
    // Overwritten by each update, so after a run these hold the size at the last frame, or 0 if
    // the app was never updated.
    int width = 0;
    int height = 0;
};

// An app with two screens: it begins on 1, a click on Start leads to 2 and the back key leads to
// 1. It keeps references to the platform and to Seen, so both must outlive it.
class RecordingApp final : public FrameApp {
public:
    RecordingApp(Platform& platform, Seen& seen) : platform_(platform), seen_(seen) {}
    void Start() override {
        // Needs an object named Start with a button in the loaded scene, as neither lookup is
        // checked. The listener just changes the number; the next Update records it.
        platform_.scene.Find("Start")->button()->AddListener([this] { screen_ = 2; });
    }
    void Update() override {
        // The length of screens before this update's entry is the update number, so the first call
        // gets 0. A second run in one test must clear seen first, or its numbers go on from the
        // first run.
        if (onUpdate) onUpdate(static_cast<int>(seen_.screens.size()));
        // Read before the screen is recorded, so a back key shows in the same frame. It also
        // overrides a click whose listener ran before this update.
        if (platform_.device.BackKeyDown()) screen_ = 1;
        seen_.screens.push_back(screen_);
        seen_.width = platform_.device.ScreenWidth();
        seen_.height = platform_.device.ScreenHeight();
    }

    // Called at the start of each update with the number of updates before it.
    std::function<void(int)> onUpdate;
    Scene& scene() { return platform_.scene; }

private:
    Platform& platform_;
    Seen& seen_;
    int screen_ = 1;
};

// Queues a left button event in window pixels; nothing happens until the host takes it from the
// queue. SDL copies the event, so a local variable is enough. A which of 0 marks an ordinary
// mouse, unlike the SDL_TOUCH_MOUSEID used for copies of touches.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Sends the key press alone, without a release, so what the tests check must come from
// SDL_KEYDOWN.
void PushKey(SDL_Keycode key, Uint16 modifiers = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver names when video and audio start, so they must be set before
        // RunWindow.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Events can be queued before the host runs only if this subsystem is already up. SDL
        // counts the starts of a subsystem, and TearDown gives this one back.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops events left by an earlier test in the same process, which would otherwise arrive
        // as input here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Each test (and each concurrent run) keeps its store in a folder of its own.
        const std::filesystem::path dir =
            std::filesystem::path(::testing::TempDir()) /
            ("residue-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(getpid()));
        // Clears the path without creating the folder. Tests that fill the store beforehand create
        // it themselves, and one test checks that it stays absent.
        std::filesystem::remove_all(dir);
        // Found beside this source file, so the source tree must still be at the path used for
        // compiling.
        options.assetsDir = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "assets";
        options.dataDir = dir;
        // A size that is set fixes the window; tests about the remembered or first size reset it.
        options.size = PixelSize{270, 480};
        options.frames = 2;
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        std::filesystem::remove_all(*options.dataDir);
    }

    // Builds the AppMaker for one run. The callback is copied into the maker, so a temporary
    // lambda may be passed. The app is handed over to the caller of the maker, and made keeps a
    // plain pointer to it, which is for use while the run lasts, as from inside the callback.
    AppMaker Maker(std::function<void(int)> onUpdate = {}) {
        return {[this, onUpdate](Platform& p) {
                    auto app = std::make_unique<RecordingApp>(p, seen);
                    app->onUpdate = onUpdate;
                    made = app.get();
                    return app;
                },
                [](const FrameApp&) { return std::string(); }};
    }

    CommandLine options;
    Seen seen;
    RecordingApp* made = nullptr;  // the app of the current run
};

// The fixture's Start button is at canvas (0, 400), 600 x 240; in a 270 x 480
// window a canvas unit is 0.1875 pixels, so its centre is at pixel (135, 165).
TEST_F(WindowHostTest, MouseClickOnAButtonReachesIt) {
    // Both events wait in the queue before the window exists and are taken in the first frame, so
    // screen 2 is already recorded by the first update. The release one pixel away shows that a
    // slight movement still counts as a click.
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 165);
    PushMouse(SDL_MOUSEBUTTONUP, 136, 166);
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{2, 2}));
    EXPECT_EQ(seen.width, 270);
    EXPECT_EQ(seen.height, 480);
}

TEST_F(WindowHostTest, ClickBesideTheButtonDoesNothing) {
    // Start is 600 x 0.1875 = 112.5 pixels wide around x 135, so it reaches from about 79 to 191,
    // and x 20 lies to its left at the same height.
    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 165);
    PushMouse(SDL_MOUSEBUTTONUP, 20, 165);
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{1, 1}));
}

TEST_F(WindowHostTest, EscapeIsTheBackKeyForOneFrame) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 165);
    PushMouse(SDL_MOUSEBUTTONUP, 135, 165);
    PushKey(SDLK_ESCAPE);
    options.frames = 1;
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    // The click went first, the back key in the same frame took the app back.
    EXPECT_EQ(seen.screens, (std::vector<int>{1}));
}

TEST_F(WindowHostTest, CtrlQQuitsFromAnyScreenAndKeepsTheWindowsPlace) {
    // Just an upper bound: the quit key has to end the run long before.
    options.frames = 50;
    // With no size asked for, the window takes its first size of 396 x 704.
    options.size.reset();
    ASSERT_EQ(RunWindow(options, Maker([](int update) {
                  if (update == 0) {
                      // At 396 x 704 a canvas unit is 0.275 pixels, so Start's centre is at y 352
                      // - 400 x 0.275 = 242, and the click at 240 is well inside.
                      PushMouse(SDL_MOUSEBUTTONDOWN, 198, 240);  // Start, in the first window's size
                      PushMouse(SDL_MOUSEBUTTONUP, 198, 240);
                  }
                  if (update == 2) PushKey(SDLK_q, KMOD_LCTRL);
              })),
              0);
    // The click queued in update 0 shows from update 1 on. The quit key queued in update 2 is met
    // before a fourth update, which leaves three entries.
    EXPECT_EQ(seen.screens, (std::vector<int>{1, 2, 2})) << "the run ended at the next frame's input";
    EXPECT_TRUE(std::filesystem::exists(*options.dataDir / kWindowGeometryFileName));
}

TEST_F(WindowHostTest, AndroidBackKeyIsTheBackKeyToo) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 165);
    PushMouse(SDL_MOUSEBUTTONUP, 135, 165);
    // SDL reports Android's back button under this key code.
    PushKey(SDLK_AC_BACK);
    options.frames = 1;
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{1}));
}

TEST_F(WindowHostTest, TouchCopiesOfMouseEventsAreNotCountedTwice) {
    // SDL sends a touch as finger events plus mouse copies marked as touch; only the finger counts.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.button = SDL_BUTTON_LEFT;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.x = 135;
    copy.button.y = 165;
    SDL_PushEvent(&copy);
    // The same struct serves for the release, keeping the position and the touch mark, since the
    // queue already has its own copy of the press.
    copy.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&copy);
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{1, 1}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.5 x 270 = 135 and 165/480 x 480 =
    // 165, the same pixel as the mouse copies above.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 165.0f / 480.0f;
    SDL_PushEvent(&finger);
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    // The first run left two entries; without this reset the second run's would be added to them.
    seen = {};
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{2, 2}));
}

// The only window the host opened.
SDL_Window* HostWindow() {
    // SDL gives windows small ids counting up, so trying the first 64 finds the window without a
    // handle from the host. The result is null when no window is open, so this is meant to be
    // called from an update, during a run.
    for (Uint32 id = 0; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

TEST_F(WindowHostTest, ResizeUpdatesTheScreenSizeAndWhereTapsLand) {
    options.frames = 4;
    ASSERT_EQ(RunWindow(options, Maker([](int update) {
                  if (update == 0) {
                      SDL_Window* window = HostWindow();
                      // An ASSERT inside a lambda leaves just the lambda; the test is marked as
                      // failed, but the run goes on.
                      ASSERT_NE(window, nullptr);
                      SDL_SetWindowSize(window, 540, 960);
                  }
                  // Start's centre in the larger window: (270, 330); in the old one that was empty space.
                  if (update == 1) {
                      PushMouse(SDL_MOUSEBUTTONDOWN, 270, 330);
                      PushMouse(SDL_MOUSEBUTTONUP, 270, 330);
                  }
              })),
              0);
    EXPECT_EQ(seen.width, 540);
    EXPECT_EQ(seen.height, 960);
    // The resize from update 0 is in force when the click queued in update 1 is handled, so screen
    // 2 first appears in update 2.
    EXPECT_EQ(seen.screens, (std::vector<int>{1, 1, 2, 2}));
}

// Moves an ordinary mouse. The event's button state stays 0 even when a test uses it in the middle
// of a press.
void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = 0;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

TEST_F(WindowHostTest, TheMouseOverAButtonHighlightsItAndAPressLooksPressed) {
    // A look is seen two updates after its event was pushed: the motion of update 0 in update 2,
    // the press of update 1 in update 3. The release comes in update 3, so update 5 is the last
    // one needed.
    options.frames = 6;
    std::vector<std::string> looks;  // what shows at the start of each update
    // Reads the two highlight objects by name through the app of the current run. Both must be in
    // the scene by the first update, because the result of Find is used unchecked.
    const auto shown = [this] {
        const bool hover = made->scene().Find("desktop_HoverHighlight")->activeSelf();
        const bool press = made->scene().Find("desktop_PressedLook")->activeSelf();
        return std::string(hover ? "hover" : "") + (press ? "press" : "") + (hover || press ? "" : "-");
    };
    ASSERT_EQ(RunWindow(options, Maker([&](int update) {
                  looks.push_back(shown());
                  if (update == 0) PushMotion(135, 165);                      // over Start
                  if (update == 1) PushMouse(SDL_MOUSEBUTTONDOWN, 135, 165);  // held on it
                  if (update == 2) PushMotion(20, 165);                       // dragged off it
                  if (update == 3) PushMouse(SDL_MOUSEBUTTONUP, 20, 165);     // released beside it
              })),
              0);
    // Events pushed in one update are handled in the next frame, whose looks the update after sees.
    EXPECT_EQ(looks, (std::vector<std::string>{"-", "-", "hover", "press", "-", "-"}));
    // The press dragged off the button did nothing.
    EXPECT_EQ(seen.screens.back(), 1);
}

// The store file of the fixture's run, opened again after it.
std::unique_ptr<SqliteStore> OpenStoreOf(const CommandLine& options) {
    // Each call opens the database anew and hands over ownership. Used as a temporary, the store
    // is released at the end of that statement.
    return SqliteStore::Open(*options.dataDir / "store.sqlite").store;
}

// The window's place as the run kept it, beside the store with --data-dir.
std::string KeptPlace(const CommandLine& options) {
    // Reads the whole file, including the newline at its end; a missing file gives an empty
    // string.
    std::ifstream in(*options.dataDir / kWindowGeometryFileName);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The dummy display is 1024 x 768: the first window is 396 x 704 under room for a title bar.
TEST_F(WindowHostTest, FirstWindowFitsTheDisplayAndIsRememberedWhereTheLearnerLeftIt) {
    options.size.reset();
    options.frames = 3;
    ASSERT_EQ(RunWindow(options, Maker([](int update) {
                  // Checks and moves the window in the first update only; the later frames let the
                  // new place take effect before the run ends.
                  if (update != 0) return;
                  SDL_Window* window = HostWindow();
                  ASSERT_NE(window, nullptr);
                  int w = 0, h = 0;
                  SDL_GetWindowSize(window, &w, &h);
                  // The height of 704 leaves 64 of the display's 768 rows free, and 704 x 9 / 16 =
                  // 396 keeps the same shape as 270 x 480.
                  EXPECT_EQ(w, 396);
                  EXPECT_EQ(h, 704);
                  SDL_SetWindowSize(window, 420, 680);
                  SDL_SetWindowPosition(window, 100, 60);
              })),
              0);
    // The order is x, y, width, height, then a newline.
    EXPECT_EQ(KeptPlace(options), "100 60 420 680\n");
    EXPECT_FALSE(OpenStoreOf(options)->HasKey(kWindowGeometryKey)) << "the learner's store is not written";

    seen = {};
    options.frames = 1;
    // The position is asked for during the run, since the window belongs to the run.
    ASSERT_EQ(RunWindow(options, Maker([](int) {
                  int x = 0, y = 0;
                  SDL_GetWindowPosition(HostWindow(), &x, &y);
                  EXPECT_EQ(x, 100);
                  EXPECT_EQ(y, 60);
              })),
              0);
    EXPECT_EQ(seen.width, 420);
    EXPECT_EQ(seen.height, 680);
}

TEST_F(WindowHostTest, MinimumSizeHoldsWithoutAWindowManager) {
    options.frames = 4;
    ASSERT_EQ(RunWindow(options, Maker([](int update) {
                  // Asks for less than the minimum in both directions. Three more updates follow,
                  // and seen keeps the size from the last of them.
                  if (update == 0) SDL_SetWindowSize(HostWindow(), 200, 200);
              })),
              0);
    EXPECT_EQ(seen.width, 270);
    EXPECT_EQ(seen.height, 480);
}

TEST_F(WindowHostTest, ADamagedRememberedPlaceIsSaidAndIgnoredAndNoRecordIsTouched) {
    {
        // SetUp only chose the path; the folder has to exist before a store file can be created in
        // it. The enclosing block releases the store before the run opens the same file.
        std::filesystem::create_directories(*options.dataDir);
        std::unique_ptr<SqliteStore> store = OpenStoreOf(options);
        store->SetString(kWindowGeometryKey, "somewhere nice");
        store->SetString("currentLanguage", "German");
        store->SetString("Name:Structure:HighScore", "3:0:12");
    }
    options.size.reset();
    options.frames = 1;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"somewhere nice\" is not four whole numbers"), std::string::npos) << said;
    // An unreadable place counts as none, so the window gets the size of a first start.
    EXPECT_EQ(seen.width, 396);
    EXPECT_EQ(seen.height, 704);
    const std::unique_ptr<SqliteStore> store = OpenStoreOf(options);
    EXPECT_EQ(store->GetString("currentLanguage"), "German");
    EXPECT_EQ(store->GetString("Name:Structure:HighScore"), "3:0:12");
    EXPECT_EQ(store->GetString(kWindowGeometryKey), "somewhere nice") << "never written again";
    // The parser is given the text without its last character, the newline, to show that the run
    // has written a valid place to the separate file.
    EXPECT_TRUE(ParseWindowGeometry(KeptPlace(options).substr(0, KeptPlace(options).size() - 1)));
}

TEST_F(WindowHostTest, ThePlaceAnEarlierVersionKeptInTheStoreIsUsedAndThenKeptApart) {
    {
        std::filesystem::create_directories(*options.dataDir);
        // The temporary store is released at the semicolon, so the value is written and the file
        // free before RunWindow.
        OpenStoreOf(options)->SetString(kWindowGeometryKey, "120 60 400 680");
    }
    options.size.reset();
    options.frames = 1;
    ASSERT_EQ(RunWindow(options, Maker([](int) {
                  int x = 0, y = 0;
                  SDL_GetWindowPosition(HostWindow(), &x, &y);
                  EXPECT_EQ(x, 120);
                  EXPECT_EQ(y, 60);
              })),
              0);
    EXPECT_EQ(seen.width, 400);
    // The place taken from the store was written to the file at the end, so a later run can find
    // it there.
    EXPECT_EQ(KeptPlace(options), "120 60 400 680\n");
}

TEST_F(WindowHostTest, AnAskedForSizeWinsOverTheRememberedOne) {
    {
        std::filesystem::create_directories(*options.dataDir);
        OpenStoreOf(options)->SetString(kWindowGeometryKey, "10 60 500 600");
    }
    // Unlike the tests before it, this one leaves options.size as SetUp set it, so 270 x 480
    // competes with the stored 500 x 600.
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.width, 270);
    EXPECT_EQ(seen.height, 480);
}

// The scene loads while the window opens; what goes wrong comes in the order
// the window meets it, and a run that fails before its app starts keeps no store.
TEST_F(WindowHostTest, WithoutADisplayOnlyThatIsReportedAndNoStoreIsMade) {
    // Replaces the dummy driver for this test; the next SetUp puts it back.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // The assets are missing too, so two things can go wrong, and the checks below demand that
    // only the missing display is reported.
    options.assetsDir = *options.dataDir / "no-such-assets";
    ::testing::internal::CaptureStderr();
    const int status = RunWindow(options, Maker());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("no display found"), std::string::npos) << err;
    EXPECT_EQ(err.find("asset"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(*options.dataDir)) << "the store was opened";
}

// The second argument decides for a driver without a visible window: "offscreen" counts as showing
// nothing with false but is accepted with true. Drivers with a real display are not refused even
// with false.
TEST(WindowWithoutADisplay, OnlyADriverAskedForByNameMayShowNothing) {
    EXPECT_TRUE(ShowsNoWindow("offscreen", false));
    EXPECT_TRUE(ShowsNoWindow("dummy", false));
    EXPECT_FALSE(ShowsNoWindow("offscreen", true));
    EXPECT_FALSE(ShowsNoWindow("x11", false));
    EXPECT_FALSE(ShowsNoWindow("wayland", false));
    EXPECT_FALSE(ShowsNoWindow("kmsdrm", false));  // the console's screen is a display
}

TEST_F(WindowHostTest, ASceneThatCannotBeLoadedStopsTheRunBeforeTheStoreOpens) {
    // Placed inside the data folder so that TearDown removes it as well. That folder therefore
    // exists here, and the last check looks for the store file instead.
    const std::filesystem::path assets = *options.dataDir / "assets";
    std::filesystem::create_directories(assets);
    // The array is closed by a brace, which is invalid JSON. The temporary stream closes at the
    // end of the statement, so the text is on disk before the run reads it.
    std::ofstream(assets / "scene.json") << "{ \"objects\": [ }";
    options.assetsDir = assets;
    ::testing::internal::CaptureStderr();
    const int status = RunWindow(options, Maker());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("scene.json"), std::string::npos) << err;
    EXPECT_TRUE(seen.screens.empty()) << "the app ran";
    EXPECT_FALSE(std::filesystem::exists(*options.dataDir / "store.sqlite")) << "the store was opened";
}

// Without a graphics processor the window draws in software into its own
// surface: what it shows equals the scene drawn afresh, after a frame in
// which only part of it changed too.
TEST_F(WindowHostTest, TheWindowShowsTheSceneAsAFullRedrawDrawsIt) {
    setenv(kWindowDrawingVariable, "software", 1);
    options.frames = 4;
    int compared = 0;
    // Written out in place of Maker() because the callback needs the scene of the platform, which
    // is known only when the app is made.
    AppMaker maker{[&](Platform& p) {
                       auto app = std::make_unique<RecordingApp>(p, seen);
                       Scene& scene = p.scene;
                       app->onUpdate = [&scene, &compared, this](int update) {
                           // At update 0 there is no earlier frame to compare with.
                           if (update < 1) return;
                           // The window's surface holds the frame drawn after the previous update.
                           SDL_Surface* shown = SDL_GetWindowSurface(HostWindow());
                           ASSERT_NE(shown, nullptr);
                           SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_ARGB8888);
                           test::RecordingLog log;
                           // A new picture has no earlier frame to build on, so DrawAll gives the
                           // full drawing that the window's partly updated one must match.
                           LayeredPicture picture(options.assetsDir->string(), log);
                           picture.DrawAll(scene, ViewOf(fresh));
                           int differing = 0;
                           for (int y = 0; y < shown->h; ++y)
                               for (int x = 0; x < shown->w; ++x) {
                                   const auto at = [&](SDL_Surface* s) {
                                       // Rows lie pitch bytes apart, which can be more than the
                                       // width times 4, so the row is found in bytes before the
                                       // cast to pixels. The mask drops the top byte, which is
                                       // alpha in ARGB8888, and compares colour alone.
                                       return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu;
                                   };
                                   differing += at(shown) != at(fresh) ? 1 : 0;
                               }
                           SDL_FreeSurface(fresh);
                           EXPECT_EQ(differing, 0) << "update " << update;
                           ++compared;
                           // Moved after the comparison, so update 2 checks the first frame in
                           // which just a part changed, and update 3 the one after it.
                           if (update == 1) scene.Find("Start")->SetAnchoredPosition({40, 300});  // a part moves
                       };
                       return app;
                   },
                   [](const FrameApp&) { return std::string(); }};
    ASSERT_EQ(RunWindow(options, maker), 0);
    // Updates 1, 2 and 3 each add one. The count shows that the comparisons really ran, as a
    // failed ASSERT in the callback would skip the rest of it.
    EXPECT_EQ(compared, 3);
    unsetenv(kWindowDrawingVariable);
}

TEST_F(WindowHostTest, TheRendererCanBeAskedForAndAnUnknownWayIsRefused) {
    setenv(kWindowDrawingVariable, "renderer", 1);
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 165);
    PushMouse(SDL_MOUSEBUTTONUP, 136, 166);
    EXPECT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{2, 2}));
    // An unknown value gives status 2, distinct from the 1 of a missing display or a broken scene.
    setenv(kWindowDrawingVariable, "fastest", 1);
    // Clears the entries of the renderer run, so an empty list afterwards proves that the app was
    // not updated.
    seen = {};
    EXPECT_EQ(RunWindow(options, Maker()), 2);
    EXPECT_TRUE(seen.screens.empty());
    unsetenv(kWindowDrawingVariable);
}

}  // namespace
}  // namespace residue
