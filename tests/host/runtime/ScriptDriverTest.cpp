/*
 * Runs short scripts through the parser and the driver against a small fake app, then compares
 * what reached the app and what the driver reported. The fake runs on simulated time and stamps
 * text, keys and the back key with the frame they arrived in, so the tests can state exact frame
 * numbers. Scripts go through the fixture's Run, which turns the result into one string, empty on
 * success. The visibility cases skip the parser and execute single commands. The last two tests
 * check the simulated and the real clock by themselves.
 */
#include "host/runtime/ScriptDriver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SmallScene.h"
#include "host/runtime/FrameClocks.h"

namespace residue::testing {
namespace {

// The screen and the facts are public so that a test can change them between runs; the gates stay
// fixed.
class FakeInspector : public AppInspector {
public:
    int CurrentScreen() const override { return screen; }
    std::map<std::string, std::string> Gates() const override { return {{"canClickOption", "false"}}; }
    std::map<std::string, std::string> Facts() const override { return facts; }
    int screen = 1;
    std::map<std::string, std::string> facts{{"quiz.rightOption", "Option_3"}};
};

// A headless host in miniature: the small scene, simulated time, and an "app"
// that counts its updates and the frames in which the back key was down.
class FakeTarget : public ScriptTarget {
public:
    Scene& scene() override { return s.scene; }
    PointerInput& pointer() override { return input; }
    const FrameClock& clock() const override { return clock_; }
    // The order matters. The clock ticks first, so whatever is delivered carries this frame's
    // number, and the first frame is 1. The back key is released before the delivery, so a press
    // lasts for this one frame, and it is looked at afterwards, as an app's update would.
    void Frame(const std::function<void()>& deliver) override {
        clock_.Tick();
        backDown = false;
        deliver();
        ++updates;
        if (backDown) backFrames.push_back(clock_.FrameCount());
    }
    // Only raises the flag; Frame notes the frame number once the delivery is over.
    void PressBack() override { backDown = true; }
    void PressKey(const NamedKey& key) override { keys.push_back({clock_.FrameCount(), key.key, key.modifiers}); }
    Result<> SaveScreenshot(const std::filesystem::path& path) override {
        screenshots.push_back(path);
        return {};
    }
    // Null stands for an app that tells nothing about itself, which the driver has to report as a
    // failure of the command.
    const AppInspector* inspector() const override { return withInspector ? &inspectorState : nullptr; }
    bool TypeText(const std::string& text) override {
        // The answer tells the driver whether a field took the text. With none waiting, nothing is
        // recorded and the command fails.
        if (fieldWaits) typed.push_back({clock_.FrameCount(), text});
        return fieldWaits;
    }
    bool ComposeText(const std::string& composition) override {
        // Composed text goes into the same list under a prefix, so its order among typed texts can
        // be checked.
        if (fieldWaits) typed.push_back({clock_.FrameCount(), "compose:" + composition});
        return fieldWaits;
    }

    SmallScene s;
    bool fieldWaits = true;
    std::vector<std::pair<std::uint64_t, std::string>> typed;
    // Built on the scene of the member s, which must therefore be declared before it.
    PointerInput input{s.scene};
    SimulatedClock clock_;
    FakeInspector inspectorState;
    bool withInspector = true;
    bool backDown = false;
    int updates = 0;
    std::vector<std::uint64_t> backFrames;
    // Keeps the modifiers with the key, because Shift+Tab and Tab are the same key code. The
    // equality lets whole lists be compared.
    struct Pressed {
        std::uint64_t frame;
        SDL_Keycode key;
        Uint16 modifiers;
        bool operator==(const Pressed&) const = default;
    };
    std::vector<Pressed> keys;
    std::vector<std::filesystem::path> screenshots;
};

class ScriptDriverTest : public ::testing::Test {
protected:
    FakeTarget target;
    ScriptDriver driver{target};

    // Runs a script; the failure message ("" when it passed).
    std::string Run(std::string_view source) {
        // A script that does not parse gives "parse: " and the message; one that fails while
        // running gives its line number and the message. A test can thus tell the two apart, and a
        // mistyped script never looks like a pass.
        const Result<std::vector<ScriptCommand>, ScriptError> script = ParseScript(source);
        if (!script) return "parse: " + script.error().message;
        const Result<void, ScriptFailure> ran = driver.Run(*script);
        return ran ? "" : std::to_string(ran.error().line) + ": " + ran.error().message;
    }
};

TEST_F(ScriptDriverTest, WaitAndFramesRunSimulatedFrames) {
    EXPECT_EQ(Run("wait 1\nframes 5\nwait 0"), "");
    // At 30 frames a second, "wait 1" runs 30 frames and "frames 5" five more, while "wait 0" runs
    // none: 35 in all.
    EXPECT_EQ(target.updates, 35);
    EXPECT_NEAR(target.clock_.RealTime(), 35.0 / 30.0, 1e-9);
}

TEST_F(ScriptDriverTest, TapReachesTheButtonAtTheObjectsCentre) {
    EXPECT_EQ(Run("tap Play"), "");
    EXPECT_EQ(target.s.playClicks, 1);
    EXPECT_EQ(target.updates, 2);  // down in one frame, up in the next
}

TEST_F(ScriptDriverTest, TapOnACoveredButtonDoesNotReachIt) {
    target.s.cover->SetActive(true);
    // The run still passes: a tap only puts the finger down, and whether it reached anything is
    // for a later expectation to say.
    EXPECT_EQ(Run("tap Play"), "");
    EXPECT_EQ(target.s.playClicks, 0);
}

TEST_F(ScriptDriverTest, TapAtUsesCanvasUnits) {
    EXPECT_EQ(Run("tap-at 150 450\ntap-at 300 450"), "");
    EXPECT_EQ(target.s.playClicks, 1);  // the second point is beside the button
}

TEST_F(ScriptDriverTest, TypedTextComposedTextAndTypedFactsReachTheFieldEachInAFrame) {
    target.inspectorState.facts["typed.rightAnswer"] = "Alanine";
    target.inspectorState.facts["typed.empty"] = "";
    EXPECT_EQ(Run("type \"aspartic acid\"\ncompose \"\u3042\"\ntype-fact typed.rightAnswer"), "");
    // Each of the three commands takes one frame, hence the numbers 1, 2 and 3. The fact's value
    // is typed, not its name.
    const std::vector<std::pair<std::uint64_t, std::string>> expected{
        {1, "aspartic acid"}, {2, "compose:\u3042"}, {3, "Alanine"}};
    EXPECT_EQ(target.typed, expected);
    EXPECT_EQ(Run("type-fact typed.none"), "1: type-fact: the app has no fact \"typed.none\" now");
    // An empty fact is refused separately from a missing one, since typing nothing would otherwise
    // pass unnoticed.
    EXPECT_EQ(Run("type-fact typed.empty"), "1: type-fact: the fact \"typed.empty\" is empty");
    target.fieldWaits = false;
    EXPECT_EQ(Run("type x"), "1: type: no text field waits for typing");
    EXPECT_EQ(Run("compose x"), "1: compose: no text field waits for typing");
}

TEST_F(ScriptDriverTest, TapFactTapsTheObjectTheFactNames) {
    target.inspectorState.facts["quiz.rightOption"] = "Play";
    // This fact exists but names no object in the scene, so the failure comes from the search for
    // the object and not from the lookup of the fact.
    target.inspectorState.facts["quiz.wrongOption"] = "Nope";
    EXPECT_EQ(Run("tap-fact quiz.rightOption"), "");
    EXPECT_EQ(target.s.playClicks, 1);
    EXPECT_EQ(target.updates, 2);
    EXPECT_EQ(Run("tap-fact quiz.practice"), "1: tap-fact: the app has no fact \"quiz.practice\" now");
    EXPECT_EQ(Run("tap-fact quiz.wrongOption"), "1: tap-fact: no object named \"Nope\" in the scene");
    target.s.cover->SetActive(true);  // hit-tested as a finger: a covered button is not reached
    EXPECT_EQ(Run("tap-fact quiz.rightOption"), "");
    EXPECT_EQ(target.s.playClicks, 1);
    target.withInspector = false;
    EXPECT_EQ(Run("tap-fact quiz.rightOption"), "1: tap-fact: this app tells no facts");
}

TEST_F(ScriptDriverTest, DragMovesTheContentOverTheGivenTime) {
    const float before = target.s.pages->anchoredPosition().x;
    EXPECT_EQ(Run("drag Pager -300 0 0.5"), "");
    // Half a second at 30 frames a second is 15 steps, and the frame of the press before them
    // makes 16.
    EXPECT_EQ(target.updates, 16);  // the press, then 15 steps; released with the last
    EXPECT_EQ(target.s.dragEvents.front(), 'b');
    EXPECT_EQ(target.s.dragEvents.back(), 'e');
    // The content follows the finger by the full 300 canvas units; no distance is lost at the
    // start of the drag.
    EXPECT_FLOAT_EQ(target.s.pages->anchoredPosition().x, before - 300.0f);
    EXPECT_FALSE(target.input.isDown());
}

TEST_F(ScriptDriverTest, BackHoldsTheKeyForOneFrame) {
    EXPECT_EQ(Run("frames 2\nback\nframes 2"), "");
    // Two frames pass first, so the key is down in frame 3 and no longer in 4 and 5.
    EXPECT_EQ(target.backFrames, std::vector<std::uint64_t>{3});
}

TEST_F(ScriptDriverTest, KeyPressesTheNamedKeyInAFrameOfItsOwn) {
    EXPECT_EQ(Run("frames 1\nkey Return\nkey Shift+Tab\nkey \"Keypad 4\""), "");
    using P = FakeTarget::Pressed;
    // Each key gets its own frame after the first idle one: 2, 3 and 4. The name's "Shift+"
    // arrives as the left Shift key.
    EXPECT_EQ(target.keys, (std::vector<P>{{2, SDLK_RETURN, 0}, {3, SDLK_TAB, KMOD_LSHIFT}, {4, SDLK_KP_4, 0}}));
    EXPECT_EQ(target.updates, 4);
}

TEST_F(ScriptDriverTest, KeyFactPressesTheKeyTheFactNames) {
    target.inspectorState.facts["quiz.rightSlot"] = "3";
    target.inspectorState.facts["quiz.rightOption"] = "q_MC_Option_3_Button";
    EXPECT_EQ(Run("key-fact quiz.rightSlot"), "");
    using P = FakeTarget::Pressed;
    // The fact's value is read as a key name, so "3" presses the digit key.
    EXPECT_EQ(target.keys, (std::vector<P>{{1, SDLK_3, 0}}));
    EXPECT_EQ(Run("key-fact quiz.none"), "1: key-fact: the app has no fact \"quiz.none\" now");
    EXPECT_EQ(Run("key-fact quiz.rightOption"),
              "1: key-fact: the fact \"quiz.rightOption\" names no key: \"q_MC_Option_3_Button\"");
    // Still the one key from the first run: a missing fact or one that names no key presses
    // nothing.
    EXPECT_EQ(target.keys.size(), 1u);
}

TEST_F(ScriptDriverTest, ExpectScreenReportsWhatWasSeen) {
    EXPECT_EQ(Run("expect-screen 1"), "");
    EXPECT_EQ(Run("wait 0\nexpect-screen 2"), "2: expect-screen: expected screen 2, the app shows screen 1");
    target.withInspector = false;
    EXPECT_NE(Run("expect-screen 1").find("does not tell its screen"), std::string::npos);
}

TEST_F(ScriptDriverTest, ExpectTextComparesExactly) {
    EXPECT_EQ(Run("expect-text Title \"Hello\""), "");
    EXPECT_EQ(Run("expect-text Title \"hello\""), "1: expect-text Title: expected \"hello\", found \"Hello\"");
    // An object without a label is an error of its own and not treated as an empty text.
    EXPECT_NE(Run("expect-text Play \"x\"").find("Play has no text label"), std::string::npos);
}

TEST_F(ScriptDriverTest, ExpectTextReadsTheLabelUnderAnObject) {
    // Play itself has no text, so the driver must look among the objects below it to find this
    // label.
    SceneObject& label = target.s.scene.CreateObject("PlayText", target.s.play);
    label.AddText().SetText("Go");
    EXPECT_EQ(Run("expect-text Play Go"), "");
}

TEST_F(ScriptDriverTest, UnknownObjectStopsTheRunAtItsLine) {
    EXPECT_EQ(Run("frames 1\ntap Nope\nframes 100"), "2: no object named \"Nope\" in the scene");
    // Only the first line's frame ran: the failing tap took none, and the hundred after it were
    // not started.
    EXPECT_EQ(target.updates, 1);
}

// One way to show or hide the Play button. The reason is a part of the message expected from
// expect-visible and is not looked at when the button counts as visible.
struct VisibilityCase {
    const char* name;
    std::function<void(SmallScene&)> change;
    bool visible;
    const char* reason;
};

class ScriptVisibility : public ::testing::TestWithParam<VisibilityCase> {};

// Executes the two opposite commands directly on the same scene. In each case exactly one must
// succeed, so a state that is neither visible nor hidden can't slip through.
TEST_P(ScriptVisibility, FollowsActiveCanvasAlphaAndScale) {
    FakeTarget target;
    ScriptDriver driver(target);
    const VisibilityCase& c = GetParam();
    c.change(target.s);
    ScriptCommand visible;
    visible.op = ScriptOp::ExpectVisible;
    visible.name = "Play";
    ScriptCommand hidden = visible;
    hidden.op = ScriptOp::ExpectHidden;
    const Result<> v = driver.Execute(visible);
    const Result<> h = driver.Execute(hidden);
    EXPECT_EQ(v.has_value(), c.visible) << c.name;
    EXPECT_EQ(h.has_value(), !c.visible) << c.name;
    if (!c.visible) {
        // Stops here if the command passed, because there would be no error to read below.
        ASSERT_FALSE(v);
        EXPECT_NE(v.error().find(c.reason), std::string::npos) << v.error();
    }
}

// An object is judged by its own state and that of the objects above it, and a message about a
// parent names that parent. What lies on top does not count: the cover that keeps a tap from Play
// leaves it visible.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptVisibility, ::testing::Values(
    VisibilityCase{"shown", [](SmallScene&) {}, true, ""},
    VisibilityCase{"inactive", [](SmallScene& s) { s.play->SetActive(false); }, false, "inactive"},
    VisibilityCase{"parent inactive", [](SmallScene& s) { s.canvas->SetActive(false); }, false,
                   "inside inactive Canvas"},
    VisibilityCase{"canvas off", [](SmallScene& s) { s.canvas->canvas()->SetEnabled(false); }, false,
                   "under disabled canvas Canvas"},
    VisibilityCase{"group faded", [](SmallScene& s) { s.canvas->SetGroupAlpha(0.0f); }, false, "faded out"},
    VisibilityCase{"colour clear", [](SmallScene& s) { s.play->image()->SetColor({1, 1, 1, 0}); }, false,
                   "transparent"},
    VisibilityCase{"picture off", [](SmallScene& s) { s.play->image()->SetEnabled(false); }, false,
                   "switched off"},
    VisibilityCase{"scaled to zero", [](SmallScene& s) { s.play->SetLocalScale({0, 0, 1}); }, false,
                   "scaled to nothing"},
    VisibilityCase{"covered is still drawn", [](SmallScene& s) { s.cover->SetActive(true); }, true, ""}));

TEST_F(ScriptDriverTest, DumpWritesScreenGatesAndShownTexts) {
    SceneObject& hiddenLabel = target.s.scene.CreateObject("Secret", target.s.canvas);
    hiddenLabel.AddText().SetText("not shown");
    hiddenLabel.SetActive(false);
    // The process number in the folder's name keeps test runs at the same time from using each
    // other's file.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("residue-dump-" + std::to_string(getpid())) / "state.json";
    // With the folder removed, the dump has to create it before it can write.
    std::filesystem::remove_all(file.parent_path());
    target.inspectorState.screen = 5;
    EXPECT_EQ(Run("frames 3\ndump " + file.string()), "");
    std::ifstream in(file);
    // Without this check an absent file would reach the JSON parser and end the test with an
    // exception instead of the file's name.
    ASSERT_TRUE(in) << file;
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["screen"], 5);
    // The dump runs no frame of its own, so the count is still that of "frames 3".
    EXPECT_EQ(dump["frame"], 3);
    EXPECT_EQ(dump["gates"]["canClickOption"], "false");
    EXPECT_EQ(dump["facts"]["quiz.rightOption"], "Option_3");
    // The scene holds two labels, but "Secret" is inactive, so only the title is listed.
    ASSERT_EQ(dump["texts"].size(), 1u);
    EXPECT_EQ(dump["texts"][0]["name"], "Title");
    EXPECT_EQ(dump["texts"][0]["text"], "Hello");
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(ScriptDriverTest, ScreenshotGoesToTheTarget) {
    EXPECT_EQ(Run("screenshot shot.png"), "");
    ASSERT_EQ(target.screenshots.size(), 1u);
    EXPECT_EQ(target.screenshots[0], std::filesystem::path("shot.png"));
}

TEST(SimulatedClock, EveryFrameLastsExactlyOneThirtieth) {
    SimulatedClock clock;
    EXPECT_EQ(clock.FrameCount(), 0u);
    for (int i = 0; i < 90; ++i) clock.Tick();
    EXPECT_EQ(clock.FrameCount(), 90u);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.0f / 30.0f);
    // 90 frames of one thirtieth make 3 seconds, whatever time the test itself takes.
    EXPECT_NEAR(clock.RealTime(), 3.0, 1e-9);
    clock.SetTargetFrameRate(0);  // nonsense keeps the default
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.0f / 30.0f);
}

TEST(RealClock, FrameTimeIsClampedAfterAStallButRealTimeIsNot) {
    using namespace std::chrono_literals;
    RealClock::Clock::time_point now{};
    // The clock reads its time from this function, so the test moves it by changing the variable
    // and never has to sleep.
    RealClock clock([&] { return now; });
    now += 20ms;
    clock.Tick();
    EXPECT_NEAR(clock.DeltaTime(), 0.02f, 1e-6f);
    now += 2s;
    clock.Tick();
    // The frame time is cut to the limit so that one stall doesn't make a huge step, while the
    // real time keeps the whole 0.02 + 2 seconds. Nothing counts as slept, since this tick was not
    // announced as following a sleep.
    EXPECT_FLOAT_EQ(clock.DeltaTime(), RealClock::kMaxDeltaTime);
    EXPECT_NEAR(clock.RealTime(), 2.02, 1e-9);
    EXPECT_EQ(clock.FrameCount(), 2u);
    EXPECT_EQ(clock.timeSlept(), 0.0);
    // After a sleep the loop chose, because nothing moved, the frame lasts a
    // frame interval and the rest is the time slept: none of it is lost.
    now += 3s;
    clock.Tick(true);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.0f / 30.0f);
    // Of the 3 seconds, 1/30 goes to the frame and about 2.967 to the time slept.
    EXPECT_NEAR(clock.timeSlept() + clock.DeltaTime(), 3.0, 1e-6);
    now += 10ms;
    clock.Tick(true);
    EXPECT_NEAR(clock.DeltaTime(), 0.01f, 1e-6f);
    // A sleep of 10 ms is shorter than a frame interval, so the frame takes all of it. The time
    // slept falls back to 0, which shows that it tells of the latest tick and is not a running
    // sum.
    EXPECT_NEAR(clock.timeSlept(), 0.0, 1e-6);
}

}  // namespace
}  // namespace residue::testing
