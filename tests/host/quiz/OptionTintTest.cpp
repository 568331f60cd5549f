// Every option starts every question in its scene colour, however the frames
// are cut. The real app runs headless under the frame patterns a window
// produces (steady, a short frame between long ones, nearly steady, fast,
// slow, random) and is answered right and wrong on every slot, then a
// practice round and a restart are played; when the
// options of each question have come in, each option must have the colour the
// scene gives it, and drawing only what changed must equal a full redraw.

#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../render/LayeredComparison.h"
#include "core/AppFactory.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/ScriptParser.h"
#include "platform/SceneGeometry.h"

namespace residue::test {
namespace {

struct FramePattern {
    const char* name;
    const char* spec;  // --frame-times, or "" for a file or the default
    const char* list;  // the intervals of a file; both "": no --frame-times
};

constexpr FramePattern kPatterns[] = {
    {"Default", "", ""},  // exactly 1/30 s
    {"Steady30", "fixed:0.0333333", ""},
    {"ShortThenLong", "", "0.0126 0.0334"},
    {"NearlySteady", "", "0.0332 0.0334"},
    {"Steady60", "fixed:0.0166667", ""},
    {"Steady20", "fixed:0.05", ""},
    {"Random12To120ms", "jitter:7:0.012:0.120", ""},
};

// The chooser's pages for a pair: four options for a structure answer, six for a name.
struct Layout {
    const char* name;
    const char* chooserKeys;  // pressed on the chooser before Continue
    int options;
};

constexpr Layout kLayouts[] = {
    {"FourOptions", "", 4},           // Name -> Structure
    {"SixOptions", "key Down\nkey Right\n", 6},  // Name -> 1Letter
};

// The headless app, its layered picture brought up to date after every frame.
class DrawingTarget final : public ScriptTarget {
public:
    DrawingTarget(HeadlessHost& host, Comparison& comparison) : host_(host), comparison_(comparison) {}
    Scene& scene() override { return host_.scene(); }
    PointerInput& pointer() override { return host_.pointer(); }
    const FrameClock& clock() const override { return host_.clock(); }
    void Frame(const std::function<void()>& input) override {
        host_.Frame(input);
        comparison_.DrawLayered();
    }
    void PressBack() override { host_.PressBack(); }
    void PressKey(const NamedKey& key) override { host_.PressKey(key); }
    Result<> SaveScreenshot(const std::filesystem::path& path) override {
        return host_.SaveScreenshot(path);
    }
    const AppInspector* inspector() const override { return host_.inspector(); }
    bool SteadyFrames() const override { return host_.SteadyFrames(); }

private:
    HeadlessHost& host_;
    Comparison& comparison_;
};

class OptionTint : public ::testing::TestWithParam<std::tuple<FramePattern, Layout>> {
protected:
    void SetUp() override {
        UseHeadlessDrivers();
        const auto [pattern, layout] = GetParam();
        dir = std::filesystem::path(::testing::TempDir()) /
              ("residue-tint-" + std::string(pattern.name) + layout.name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        options.headless = true;
        options.assetsDir = RESIDUE_BUILT_ASSETS;
        options.dataDir = dir;
        options.seed = 11;
        options.size = kSize;
        if (*pattern.spec) {
            options.frameTimes = pattern.spec;
        } else if (*pattern.list) {
            const std::filesystem::path file = dir / "frame-times.txt";
            std::ofstream(file) << "# intervals in seconds\n" << pattern.list << "\n";
            options.frameTimes = file.string();
        }
        int status = 0;
        host = HeadlessHost::Create(options, AppMaker{CreateGameApp, GameAppStartError}, status);
        ASSERT_TRUE(host) << "status " << status;
    }
    void TearDown() override {
        host.reset();
        std::filesystem::remove_all(dir);
    }

    void Run(ScriptTarget& target, const std::string& script) {
        const Result<std::vector<ScriptCommand>, ScriptError> parsed = ParseScript(script);
        ASSERT_TRUE(parsed) << parsed.error().message;
        ScriptDriver driver(target);
        const Result<void, ScriptFailure> ran = driver.Run(*parsed);
        ASSERT_TRUE(ran) << "line " << ran.error().line << ": " << ran.error().message;
    }

    std::string Gate(const std::string& name) const { return host->inspector()->Gates().at(name); }
    int Screen() const { return host->inspector()->CurrentScreen(); }

    // Frames until an answer is taken or the results show; false after 10 s of frames.
    bool AwaitQuestionOrResults(ScriptTarget& target) {
        double waited = 0.0;
        while (waited < 10.0) {
            if (Screen() == 4 || (Screen() == 0 && Gate("canClickOption") == "true")) return true;
            target.Frame([] {});
            waited += host->clock().DeltaTime();
        }
        return false;
    }

    SceneObject& Option(int slot) { return *host->scene().Find("q_MC_Option_" + std::to_string(slot) + "_Button"); }

    static constexpr PixelSize kSize{270, 480};
    std::filesystem::path dir;
    CommandLine options;
    std::unique_ptr<HeadlessHost> host;
};

TEST_P(OptionTint, EveryOptionEntersInItsSceneColourAfterRightAndWrongAnswersOnEverySlot) {
    const Layout layout = std::get<1>(GetParam());
    // The scene's own colour of every option card, before anything animates it.
    std::vector<Color> sceneColour;
    for (int slot = 1; slot <= 6; ++slot) sceneColour.push_back(Option(slot).image()->color());

    Comparison comparison(host->scene(), RESIDUE_BUILT_ASSETS, kSize.width, kSize.height);
    comparison.SetIconSets(SceneIconSets(host->scene()));
    DrawingTarget target(*host, comparison);
    Run(target, "wait 2.5\ntap m1_Start\nwait 1\n" + std::string(layout.chooserKeys) +
        "wait 1\ntap m2_Continue_Button\nwait 1.5\nexpect-screen 3\ntap m3_StartQuiz_Button\n");

    // The quiz until every slot was answered right and wrong, then a practice
    // round of its mistakes, then the first questions of a restarted quiz.
    std::set<int> rightSlots, wrongSlots;
    int entrances = 0, quizzes = 1, restartedEntrances = 0;
    bool practised = false, restarted = false;
    const auto covered = [&] {
        return static_cast<int>(rightSlots.size()) == layout.options &&
               static_cast<int>(wrongSlots.size()) == layout.options;
    };
    std::string round = "quiz 1";
    while (restartedEntrances < 3) {
        ASSERT_TRUE(AwaitQuestionOrResults(target)) << "no question came after " << entrances << " entrances";
        if (Screen() == 4) {
            if (!covered() && quizzes < 3) {
                round = "quiz " + std::to_string(++quizzes);
                Run(target, "wait 3\ntap m4_Button_Restart\n");
            } else if (!practised) {
                practised = true;
                round = "the practice round";
                Run(target, "wait 3\ntap m4_Button_Practice\n");
            } else {
                ASSERT_FALSE(restarted) << "the restarted quiz ended early";
                restarted = true;
                round = "the restarted quiz";
                Run(target, "wait 3\ntap m4_Button_Restart\n");
            }
            continue;
        }
        ++entrances;
        if (restarted) ++restartedEntrances;
        const std::map<std::string, std::string> facts = host->inspector()->Facts();
        const int rightSlot = std::stoi(facts.at("quiz.rightSlot"));
        for (int slot = 1; slot <= layout.options; ++slot) {
            const Color colour = Option(slot).image()->color();
            EXPECT_EQ(colour, sceneColour[static_cast<std::size_t>(slot - 1)])
                << "slot " << slot << " of question " << facts.at("quiz.questionNum") << " in " << round
                << " entered as (" << colour.r << ", " << colour.g << ", " << colour.b << ", " << colour.a << ")";
        }
        const Difference d = comparison.Check();
        EXPECT_EQ(d.worst, 0) << "drawn differently from a full redraw at (" << d.x << ", " << d.y << ")";
        if (HasFailure()) return;

        // A right answer where none was given yet on that slot, else a wrong one
        // on a new slot; in the practice round right ones, so that it ends.
        int tapSlot = rightSlot;
        if (!practised && rightSlots.contains(rightSlot)) {
            for (int slot = 1; slot <= layout.options; ++slot)
                if (slot != rightSlot && !wrongSlots.contains(slot)) tapSlot = slot;
        }
        (tapSlot == rightSlot ? rightSlots : wrongSlots).insert(tapSlot);
        Run(target, "tap " + Option(tapSlot).name() + "\n");
    }
    EXPECT_GE(entrances, 20 + 3) << "a whole quiz of twenty questions, a practice round and a restart are played";
    EXPECT_TRUE(practised);
    EXPECT_TRUE(covered()) << rightSlots.size() << " slots answered right and " << wrongSlots.size()
                           << " wrong in " << quizzes << " quizzes";
    for (const std::string& line : comparison.log.lines) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(FramePatterns, OptionTint, ::testing::Combine(::testing::ValuesIn(kPatterns), ::testing::ValuesIn(kLayouts)),
                         [](const ::testing::TestParamInfo<OptionTint::ParamType>& param) {
                             return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
                         });

}  // namespace
}  // namespace residue::test
