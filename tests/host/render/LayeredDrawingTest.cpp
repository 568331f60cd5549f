// Drawing only what changed must show what a full redraw shows. The real app
// is walked through its screens headless while two drawings follow it: one
// keeps its picture from frame to frame and redraws only what changed, the
// other draws everything afresh; their pictures are compared after every
// few frames, mid-transition included, and must be the same to the pixel.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "LayeredComparison.h"
#include "RenderTestSupport.h"
#include "core/AppFactory.h"
#include "host/render/LayeredPicture.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/ScriptParser.h"

namespace residue::test {
namespace {

// Runs the real app headless; after every frame the layered picture is
// brought up to date, and every few frames it is compared with a full redraw.
class ComparingTarget final : public ScriptTarget {
public:
    ComparingTarget(HeadlessHost& host, Comparison& comparison, int every) : host_(host), comparison_(comparison), every_(every) {}
    Scene& scene() override { return host_.scene(); }
    PointerInput& pointer() override { return host_.pointer(); }
    const FrameClock& clock() const override { return host_.clock(); }
    void Frame(const std::function<void()>& input) override {
        host_.Frame(input);
        comparison_.DrawLayered();
        if (++frames_ % every_ != 0) return;
        const Difference d = comparison_.Check();
        ++checks;
        if (d.worst > worst.worst) worst = d;
        if (d.worst > 0) ++failedChecks;
    }
    void PressBack() override { host_.PressBack(); }
    void PressKey(const NamedKey& key) override { host_.PressKey(key); }
    Result<> SaveScreenshot(const std::filesystem::path& path) override {
        return host_.SaveScreenshot(path);
    }
    const AppInspector* inspector() const override { return host_.inspector(); }

    int checks = 0;
    int failedChecks = 0;
    Difference worst;

private:
    HeadlessHost& host_;
    Comparison& comparison_;
    int every_;
    long long frames_ = 0;
};

class LayeredDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessDrivers();
        dir = std::filesystem::path(::testing::TempDir()) /
              ("residue-layers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        options.headless = true;
        options.assetsDir = RESIDUE_BUILT_ASSETS;
        options.dataDir = dir;
        options.seed = 3;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<HeadlessHost> Start(PixelSize size) {
        options.size = size;
        int status = 0;
        std::unique_ptr<HeadlessHost> host = HeadlessHost::Create(options, AppMaker{CreateGameApp, GameAppStartError}, status);
        EXPECT_TRUE(host) << "status " << status;
        return host;
    }

    // Walks the script, comparing every `every` frames.
    void Walk(PixelSize size, const char* script, int every) {
        std::unique_ptr<HeadlessHost> host = Start(size);
        ASSERT_TRUE(host);
        Comparison comparison(host->scene(), RESIDUE_BUILT_ASSETS, size.width, size.height);
        comparison.SetIconSets(SceneIconSets(host->scene()));
        ComparingTarget target(*host, comparison, every);
        const Result<std::vector<ScriptCommand>, ScriptError> parsed = ParseScript(script);
        ASSERT_TRUE(parsed) << parsed.error().message;
        ScriptDriver driver(target);
        const Result<void, ScriptFailure> ran = driver.Run(*parsed);
        ASSERT_TRUE(ran) << "line " << ran.error().line << ": " << ran.error().message;
        EXPECT_GT(target.checks, 10);
        EXPECT_EQ(target.failedChecks, 0) << "worst difference " << target.worst.worst << " at (" << target.worst.x
                                          << ", " << target.worst.y << ")";
        for (const std::string& line : comparison.log.lines) ADD_FAILURE() << line;
    }

    std::filesystem::path dir;
    CommandLine options;
};

// Every screen that can be reached, in and out, with the information panel
// opening and closing, in a Latin, an Arabic and a CJK language.
constexpr const char* kEveryScreen = R"(wait 2.5
tap m1_Start
wait 1
tap m2_Continue_Button
wait 1.2
tap m3_Ala_Button
wait 1
tap m3_AminoAcidInfo_Cancel
wait 0.8
tap backButton
wait 1
tap settingsButton
wait 1
tap m7_Button_ChangeLanguage
wait 1
tap m5_Arabic
wait 0.3
tap m5_Confirm_Button
wait 2.5
tap m1_Start
wait 1
tap m2_Continue_Button
wait 1
tap settingsButton
wait 1
tap m7_Button_ChangeLanguage
wait 1
tap m5_ChineseSimplified
wait 0.3
tap m5_Confirm_Button
wait 2.5
tap m1_Start
wait 1
tap m2_Continue_Button
wait 1
back
wait 1
back
wait 1
)";

TEST_F(LayeredDrawing, EqualsAFullRedrawOnEveryScreenAndMidTransition) {
    Walk({270, 480}, kEveryScreen, 3);
}

// The quiz and results screens, shown as their canvases are turned on and
// the title's off, over the drifting background.
TEST_F(LayeredDrawing, EqualsAFullRedrawOnTheQuizAndResultsScreens) {
    const PixelSize size{270, 480};
    std::unique_ptr<HeadlessHost> host = Start(size);
    ASSERT_TRUE(host);
    Comparison comparison(host->scene(), RESIDUE_BUILT_ASSETS, size.width, size.height);
    comparison.SetIconSets(SceneIconSets(host->scene()));
    for (int frame = 0; frame < 80; ++frame) {
        host->Frame([] {});
        comparison.DrawLayered();
    }
    ASSERT_EQ(comparison.Check().worst, 0);
    SDL_Surface* title = SDL_DuplicateSurface(comparison.layeredSurface());
    Canvas* shown = host->scene().Find("menu1")->canvas();
    for (const char* screen : {"quiz", "menu4"}) {
        SCOPED_TRACE(screen);
        SceneObject* object = host->scene().Find(screen);
        ASSERT_TRUE(object && object->canvas());
        shown->SetEnabled(false);
        object->canvas()->SetEnabled(true);
        shown = object->canvas();
        int changedFrames = 0;
        for (int frame = 0; frame < 24; ++frame) {
            host->Frame([] {});
            changedFrames += comparison.DrawLayered() ? 1 : 0;
            if (frame % 2 == 0) {
                const Difference d = comparison.Check();
                EXPECT_EQ(d.worst, 0) << "frame " << frame << " at (" << d.x << ", " << d.y << ")";
            }
        }
        EXPECT_GT(changedFrames, 12);
        // The screen shows something of its own, not the title.
        int differing = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                differing += PixelAt(title, x, y).g != PixelAt(comparison.layeredSurface(), x, y).g ? 1 : 0;
        EXPECT_GT(differing, size.width * size.height / 20);
    }
    SDL_FreeSurface(title);
    for (const std::string& line : comparison.log.lines) ADD_FAILURE() << line;
}

// A quiz played through as a learner plays it: quick selection, wrong and
// right answers with their feedback, the results with the recap, a practice
// round, and afterwards the progress map and a tap on one of its cells.
constexpr const char* kQuizPlayed = R"(wait 2.5
tap m1_Start
wait 1
tap m2_Continue_Button
wait 1.2
tap m3_QuickSelect_Basic
wait 0.5
tap m3_StartQuiz_Button
wait 1.5
expect-screen 0
tap-fact quiz.wrongOption
wait 4
tap-fact quiz.rightOption
wait 4
tap-fact quiz.wrongOption
wait 5
expect-screen 4
tap m4_Button_Practice
wait 1.5
expect-screen 0
tap-fact quiz.rightOption
wait 4
tap-fact quiz.rightOption
wait 5
expect-screen 4
back
wait 1
back
wait 1
back
wait 1
expect-screen 1
tap m1_Progress
wait 1.2
expect-screen 8
tap m8_Cell_Name_Structure
wait 1
expect-screen 2
)";

TEST_F(LayeredDrawing, EqualsAFullRedrawThroughAPlayedQuizItsPracticeAndTheProgressMap) {
    Walk({270, 480}, kQuizPlayed, 4);
}

// Margins (a window wider than the canvas) and the drift at a larger size.
TEST_F(LayeredDrawing, EqualsAFullRedrawInAWideWindow) {
    Walk({600, 700}, "wait 2.5\ntap m1_Start\nwait 1.5\ntap settingsButton\nwait 1\n", 4);
}

// A window taller than the canvas, where the shared buttons stand in the bottom margin.
TEST_F(LayeredDrawing, EqualsAFullRedrawInATallWindow) {
    Walk({270, 585}, "wait 2.5\ntap m1_Start\nwait 1.5\ntap m2_Continue_Button\nwait 1.5\ntap backButton\nwait 1\n", 4);
}

}  // namespace
}  // namespace residue::test
