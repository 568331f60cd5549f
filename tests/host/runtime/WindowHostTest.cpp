#include "host/runtime/WindowHost.h"

// SDL's own include folder is private to the host library; the system path reaches it.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/AppInspector.h"

namespace residue {
namespace {

// What the window's app saw, kept beyond the run.
struct Seen {
    std::vector<int> screens;  // the screen after each frame
    int width = 0;
    int height = 0;
};

class RecordingApp final : public FrameApp {
public:
    RecordingApp(Platform& platform, Seen& seen) : platform_(platform), seen_(seen) {}
    void Start() override {
        platform_.scene.Find("Start")->button()->AddListener([this] { screen_ = 2; });
    }
    void Update() override {
        if (onUpdate) onUpdate(static_cast<int>(seen_.screens.size()));
        if (platform_.device.BackKeyDown()) screen_ = 1;
        seen_.screens.push_back(screen_);
        seen_.width = platform_.device.ScreenWidth();
        seen_.height = platform_.device.ScreenHeight();
    }

    // Called at the start of each update with the number of updates before it.
    std::function<void(int)> onUpdate;

private:
    Platform& platform_;
    Seen& seen_;
    int screen_ = 1;
};

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Each test (and each concurrent run) keeps its store in a folder of its own.
        const std::filesystem::path dir =
            std::filesystem::path(::testing::TempDir()) /
            ("residue-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        options.assetsDir = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "assets";
        options.dataDir = dir;
        options.size = PixelSize{270, 480};
        options.frames = 2;
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        std::filesystem::remove_all(*options.dataDir);
    }

    AppMaker Maker(std::function<void(int)> onUpdate = {}) {
        return {[this, onUpdate](Platform& p) {
                    auto app = std::make_unique<RecordingApp>(p, seen);
                    app->onUpdate = onUpdate;
                    return app;
                },
                [](const FrameApp&) { return std::string(); }};
    }

    CommandLine options;
    Seen seen;
};

// The fixture's Start button is at canvas (0, 400), 600 x 240; in a 270 x 480
// window a canvas unit is 0.1875 pixels, so its centre is at pixel (135, 165).
TEST_F(WindowHostTest, MouseClickOnAButtonReachesIt) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 165);
    PushMouse(SDL_MOUSEBUTTONUP, 136, 166);
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{2, 2}));
    EXPECT_EQ(seen.width, 270);
    EXPECT_EQ(seen.height, 480);
}

TEST_F(WindowHostTest, ClickBesideTheButtonDoesNothing) {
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

TEST_F(WindowHostTest, AndroidBackKeyIsTheBackKeyToo) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 165);
    PushMouse(SDL_MOUSEBUTTONUP, 135, 165);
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
    copy.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&copy);
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{1, 1}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 165.0f / 480.0f;
    SDL_PushEvent(&finger);
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    seen = {};
    ASSERT_EQ(RunWindow(options, Maker()), 0);
    EXPECT_EQ(seen.screens, (std::vector<int>{2, 2}));
}

// The only window the host opened.
SDL_Window* HostWindow() {
    for (Uint32 id = 0; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

TEST_F(WindowHostTest, ResizeUpdatesTheScreenSizeAndWhereTapsLand) {
    options.frames = 4;
    ASSERT_EQ(RunWindow(options, Maker([](int update) {
                  if (update == 0) {
                      SDL_Window* window = HostWindow();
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
    EXPECT_EQ(seen.screens, (std::vector<int>{1, 1, 2, 2}));
}

}  // namespace
}  // namespace residue
