// With reduced motion a quiz runs through the same states at the same frames
// and records the same as with motion, and nothing moves, turns or resizes
// while it can be seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestHost.h"
#include "core/AppFeatures.h"
#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "platform/SceneGeometry.h"
#include "platform/Visibility.h"

namespace residue::testing {
namespace {

// The app on the real scene, started as ControllerFixture starts it.
struct App {
    explicit App(bool reduced) {
        if (!host.LoadScene()) return;
        controller.emplace(platform);
        translations.emplace(*controller);
        features.emplace(*controller);
        controller->gameTranslations = &*translations;
        controller->Load();
        if (!translations->Start()) return;
        controller->Start();
        controller->scheduler().SetReducedMotion(reduced);
        ok = controller->started();
    }
    TestHost host;
    Platform platform = host.platform();
    std::optional<GameController> controller;
    std::optional<GameTranslations> translations;
    std::optional<AppFeatures> features;
    bool ok = false;
};

// A walk from the title to the results of a three-question quiz (Name to
// Structure: four options), with a page turned on the chooser, an information
// panel opened and closed, and one wrong answer. `each` runs after every frame.
class QuizWalk {
public:
    QuizWalk(App& app, std::function<void(int frame)> each) : app_(app), each_(std::move(each)) {}

    void Run() {
        ASSERT_TRUE(app_.ok);
        GameController& c = *app_.controller;
        Step(90);
        Press("m1_Start", 45);
        ASSERT_EQ(c.currentMenu, kChooserScreen);
        Press("m2_Scroller_Questions_Next", 30);
        Press("m2_Scroller_Questions_Prev", 30);
        Press("m2_Continue_Button", 45);
        ASSERT_EQ(c.currentMenu, kSelectionScreen);
        Press("m3_QuickSelect_None", 10);
        for (const char* toggle : {"m3_Ala_Toggle", "m3_Gly_Toggle", "m3_Trp_Toggle"}) Press(toggle, 10);
        Press("m3_Gly_Button", 40);
        ASSERT_TRUE(c.isShowingAminoAcidInfo);
        Press("m3_AminoAcidInfo_Cancel", 30);
        Press("m3_StartQuiz_Button", 1);
        StepUntil([&] { return c.currentMenu == kQuizScreen; });
        for (int question = 1; question <= 3; ++question) {
            StepUntil([&] { return c.canClickOption; });
            Step(5);
            Press(OptionName(question != 2), 1);
        }
        StepUntil([&] { return c.currentMenu == kResultsScreen; });
        Step(120);
    }

private:
    std::string OptionName(bool right) const {
        const GameController& c = *app_.controller;
        for (int slot = 1; slot <= c.numOfMCOptions; ++slot)
            if ((c.McOption(slot) == c.question) == right) return "q_MC_Option_" + std::to_string(slot) + "_Button";
        return {};
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            app_.host.Frame(*app_.controller);
            each_(++frame_);
        }
    }
    void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) Step(1);
        ASSERT_TRUE(done());
    }
    // A tap as a finger gives it, at the object's centre.
    void Press(const std::string& name, int framesAfter) {
        SceneObject* object = app_.host.scene.Find(name);
        ASSERT_NE(object, nullptr) << name;
        const HitResult hit = app_.host.scene.HitTest(WorldCentre(*object));
        ASSERT_NE(hit.button, nullptr) << name << " could not be tapped at frame " << frame_;
        app_.host.scene.Click(*hit.button);
        Step(framesAfter);
    }

    App& app_;
    std::function<void(int)> each_;
    int frame_ = 0;
};

// What the quiz logic has done by a frame: its screen, its gates, its counts and clock, its records.
std::string StateLine(const GameController& c, const MemoryStore& store) {
    std::ostringstream line;
    line << c.currentMenu << ' ' << c.canClickOption << c.canClickBackButton << c.canClickSettingsButton
         << c.canClickMoreInfoButton << c.isShowingAminoAcidInfo << ' ' << c.currentQuestionNum << ' ' << c.correctVal
         << '/' << c.incorrectVal << ' ' << c.timerVal << ' ' << store.setCount();
    return line.str();
}

std::vector<std::string> Trace(App& app) {
    std::vector<std::string> lines;
    QuizWalk(app, [&](int) { lines.push_back(StateLine(*app.controller, app.host.store)); }).Run();
    return lines;
}

TEST(ReduceMotionQuiz, RunsTheSameStatesAtTheSameFramesAndRecordsTheSame) {
    App moving(false);
    App still(true);
    const std::vector<std::string> movingLines = Trace(moving);
    const std::vector<std::string> stillLines = Trace(still);
    ASSERT_EQ(stillLines.size(), movingLines.size());
    for (std::size_t i = 0; i < stillLines.size(); ++i) ASSERT_EQ(stillLines[i], movingLines[i]) << "frame " << i + 1;
    EXPECT_EQ(still.host.store.values(), moving.host.store.values());
    EXPECT_EQ(still.host.store.setKeys(), moving.host.store.setKeys());
    EXPECT_EQ(still.controller->currentMenu, kResultsScreen);
    EXPECT_EQ(still.controller->correctVal, 2);
    EXPECT_EQ(still.controller->incorrectVal, 1);
}

bool SameTransform(const Affine& a, const Affine& b) {
    const float turnTolerance = 1e-3f;
    const float placeTolerance = 0.01f;  // layout units
    return std::abs(a.a - b.a) < turnTolerance && std::abs(a.b - b.b) < turnTolerance &&
           std::abs(a.c - b.c) < turnTolerance && std::abs(a.d - b.d) < turnTolerance &&
           std::abs(a.tx - b.tx) < placeTolerance && std::abs(a.ty - b.ty) < placeTolerance;
}

// Whether any of the object's rectangle lies on the canvas.
bool OnCanvas(const SceneObject& object) {
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    const Affine toWorld = object.LocalToWorld();
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const float u : {0.0f, 1.0f}) {
        for (const float v : {0.0f, 1.0f}) {
            const Vec2 corner = toWorld.Apply({(u - pivot.x) * size.x, (v - pivot.y) * size.y});
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
    }
    return right > -Scene::kReferenceWidth / 2 && left < Scene::kReferenceWidth / 2 &&
           top > -Scene::kReferenceHeight / 2 && bottom < Scene::kReferenceHeight / 2;
}

// Every picture and label drawn in two frames in a row stands in the same
// place at the same size and angle in both: whatever changes place does so
// while it cannot be seen (faded out, scaled to nothing, off the canvas).
std::vector<std::string> MovesWhileShown(bool reduced) {
    App app(reduced);
    std::map<const SceneObject*, Affine> shown;  // drawn in the previous frame, and where
    std::vector<std::string> moved;
    QuizWalk(app, [&](int frame) {
        std::map<const SceneObject*, Affine> now;
        app.host.scene.ForEachInHierarchy([&](SceneObject& object) {
            if ((!object.image() && !object.text()) || !CheckVisibility(object).visible || !OnCanvas(object))
                return;
            const Affine where = object.LocalToWorld();
            now[&object] = where;
            const auto before = shown.find(&object);
            if (before != shown.end() && !SameTransform(before->second, where) && moved.size() < 20)
                moved.push_back("frame " + std::to_string(frame) + ": " + object.name());
        });
        shown = std::move(now);
    }).Run();
    return moved;
}

TEST(ReduceMotionQuiz, NothingMovesTurnsOrResizesWhileItCanBeSeen) {
    const std::vector<std::string> moved = MovesWhileShown(true);
    EXPECT_TRUE(moved.empty()) << ::testing::PrintToString(moved);
}

TEST(ReduceMotionQuiz, WithoutItTheSameWalkMoves) {
    // The check above can fail: with motion the walk is full of it.
    EXPECT_FALSE(MovesWhileShown(false).empty());
}

}  // namespace
}  // namespace residue::testing
