// Every control a finger taps must have a touch area of at least 48 dp, and
// every text must be drawn at 12 sp or more, on a phone of 1080 x 1920 pixels
// (411 dp wide: one canvas unit of the 1440 wide canvas is 2/7 dp, so 48 dp
// are 168 units and 12 sp a font size of 42 units), in all 22 languages.
//
// The real app is walked on the real scene, every screen of the screen table
// and the states of each that show other controls and texts (the information
// panel, the quiz in each arrangement, an answered question, the results with
// mistakes, the notices); any screen of the table the walk does not reach is
// shown directly, so that a screen added to the table is measured too. On each
// state:
//  - a text is measured with the renderer's own text fitting: the size it is
//    drawn at, times the scales above it, times the smallest size its rich
//    text gives a run;
//  - a control is measured by tapping: every point of a 168 x 168 square in
//    its touch area (at its centre or against a side or corner of it) must
//    reach it through the scene's hit test, which grows a small control's
//    touch area about it.
// Every label and control below its figure is reported with its screen.
//
// On the same states nothing that shows collides: no text's ink runs into
// another text's ink or over a control it does not belong to, no text sticks
// out of the control it belongs to or crowds a picture beside it there (an
// icon, a count's badge), and no two controls overlap unless one holds the
// other. What lies under a panel, wholly covered where it is
// drawn, is left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../unit/i18n/LocalisedApp.h"
#include "core/AppFeatures.h"
#include "core/ScreenTable.h"
#include "host/render/RichTextParser.h"
#include "host/render/TextMeasure.h"
#include "host/services/FribidiShaper.h"
#include "platform/SceneGeometry.h"

namespace residue::testing {
namespace {

constexpr float kUnitsPerDp = 1440.0f / (1080.0f / 2.625f);  // 3.5
constexpr float kSmallestText = 12.0f * kUnitsPerDp;          // 42 units
constexpr float kSmallestTouch = 48.0f * kUnitsPerDp;         // 168 units
constexpr int kTouchSamples = 7;                              // a side of the square's grid

// Histories and a selection that make the selection screen show percentages,
// faded tiles and both layouts of the information panel.
struct StoredText {
    const char* key;
    const char* value;
};
constexpr StoredText kStartingHistories[] = {
    {"Name:Structure:Arg:Ans", "1:1:1:0:"}, {"Name:Structure:Cys:Ans", "1:0:"}, {"Name:Structure:Ile:Ans", "0:0:"},
    {"Name:Structure:HighScore", "3:1:40"},
};

bool IsShown(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf() || o->groupAlpha() <= 0.0f) return false;
        if (const Canvas* canvas = o->canvas(); canvas && !canvas->enabled()) return false;
        const Vec3 scale = o->localScale();
        if (scale.x == 0.0f || scale.y == 0.0f) return false;
    }
    return true;
}

// Whether the centre of the object lies on the canvas (pages of a scroller
// that wait off screen, and parts moved away, are not on it).
bool OnCanvas(const SceneObject& object) {
    const Vec2 centre = WorldCentre(object);
    return std::fabs(centre.x) < Scene::kReferenceWidth / 2.0f && std::fabs(centre.y) < Scene::kReferenceHeight / 2.0f;
}

class Sizes : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        for (const StoredText& stored : kStartingHistories) app.host.store.SetString(stored.key, stored.value);
        app.host.store.SetInt("Name:Structure:Asn:SetActive", 0);
        app.host.store.SetInt("NumOfGamesPlayed", 6);  // the title screen asks for a rating
        SeedAnswers();
        app.host.store.SetString("currentLanguage", GetParam());
        ASSERT_TRUE(app.Start());
        app.Settle();
    }

    // A month of answers, so that the statistics draw every chart with its labels.
    virtual void SeedAnswers() {
        constexpr std::int64_t kDay = 86'400'000;
        for (int day = 1; day <= 30; day += 3)
            for (int i = 0; i < 12; ++i)
                app.host.store.AppendAnswerEvent({app.host.device.utcMsAtStart - day * kDay + i * 60'000, "Name", "Structure",
                                                  i % 2 ? "Ala" : "Trp", i % 4 != 0, 1500, RoundKind::Quiz, 4});
    }

    GameController& c() { return *app.controller; }

    // A tap where a finger would: at the object's centre, through the hit test.
    void Tap(std::string_view name) {
        const HitResult hit = app.host.scene.HitTest(WorldCentre(app.Object(name)));
        ASSERT_NE(hit.button, nullptr) << "nothing to tap at " << name;
        app.host.scene.Click(*hit.button);
    }
    void Settle() { app.Settle(); }

    float DrawnSize(const TextLabel& label) {
        const SceneObject& owner = label.owner();
        const Vec2 box = owner.rectSize();
        const Vec2 world = WorldSize(owner);
        const float scale = box.y > 0.0f ? world.y / box.y : 1.0f;
        const float size = measure.EffectiveFontSize(label, box);
        float smallest = size;
        for (const RichSegment& segment : ParseRichText(label.text())) {
            if (segment.text.empty() && segment.sprite < 0) continue;
            smallest = std::min(smallest, segment.style.size ? *segment.style.size : size * segment.style.sizeFactor);
        }
        return smallest * scale;
    }

    // Every label and control on the screen as it stands.
    void Measure(const std::string& state) {
        measuredScreens.insert(c().currentMenu);
        FindCollisions(state);
        Scene& scene = app.host.scene;
        scene.ForEachInHierarchy([&](SceneObject& object) {
            const TextLabel* label = object.text();
            if (!label || !label->enabled() || label->text().empty() || !IsShown(object) || !OnCanvas(object)) return;
            if (label->color().a <= 0.0f) return;
            ++labelsMeasured;
            const float size = DrawnSize(*label);
            if (size + 0.25f < kSmallestText) {
                std::ostringstream line;
                line << state << ": text " << object.name() << " \"" << label->text() << "\" is drawn at "
                     << std::setprecision(3) << size / kUnitsPerDp << " sp (" << size << " units), below 12 sp";
                faults.push_back(line.str());
            }
        });
        scene.ForEachInHierarchy([&](SceneObject& object) {
            const Button* button = object.button();
            if (!button || !button->interactable() || !IsShown(object) || !OnCanvas(object)) return;
            // A control covered where its centre is (by a panel over it) cannot be tapped now.
            if (scene.HitTest(WorldCentre(object)).button != &object) return;
            ++controlsMeasured;
            const int reached = BestTouchSquare(scene, object);
            if (reached < kTouchSamples * kTouchSamples) {
                const Vec2 size = WorldSize(object);
                std::ostringstream line;
                line << state << ": control " << object.name() << " (" << size.x / kUnitsPerDp << " x "
                     << size.y / kUnitsPerDp << " dp drawn) takes at best " << reached << " of the "
                     << kTouchSamples * kTouchSamples << " points of a 48 x 48 dp square";
                faults.push_back(line.str());
            }
        });
    }

    // A rectangle on the root canvas, y up.
    struct Area {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool Overlaps(const Area& o, float by) const {
            return std::min(right, o.right) - std::max(left, o.left) > by &&
                   std::min(top, o.top) - std::max(bottom, o.bottom) > by;
        }
        bool Within(const Area& o, float slack) const {
            return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
                   top <= o.top + slack;
        }
    };
    struct Shown {
        const SceneObject* object;
        Area area;
        std::string what;
    };

    // The box around a rectangle of the given centre and size, turned by the object's tilt.
    static Area Turned(const SceneObject& object, Vec2 centre, Vec2 size) {
        const float radians = object.WorldRotation() * 3.14159265f / 180.0f;
        const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
        const float halfX = (size.x * c + size.y * s) / 2, halfY = (size.x * s + size.y * c) / 2;
        return {centre.x - halfX, centre.y - halfY, centre.x + halfX, centre.y + halfY};
    }

    static Area RectangleOf(const SceneObject& object) { return Turned(object, WorldCentre(object), WorldSize(object)); }

    // Where a label's text puts ink on the canvas.
    Area InkOf(const TextLabel& label) {
        const SceneObject& owner = label.owner();
        const Vec2 box = owner.rectSize();
        const Vec2 world = WorldSize(owner);
        const float sx = box.x > 0.0f ? world.x / box.x : 1.0f, sy = box.y > 0.0f ? world.y / box.y : 1.0f;
        const TextMeasure::Ink ink = measure.InkAt(label, box, measure.EffectiveFontSize(label, box));
        // The ink's centre from the box's centre, along the box's own axes (y up), then turned with it.
        const float along = (ink.topLeft.x + ink.size.x / 2 - box.x / 2) * sx;
        const float across = (box.y / 2 - ink.topLeft.y - ink.size.y / 2) * sy;
        const float radians = owner.WorldRotation() * 3.14159265f / 180.0f;
        const Vec2 centre = WorldCentre(owner);
        const Vec2 inkCentre{centre.x + along * std::cos(radians) - across * std::sin(radians),
                             centre.y + along * std::sin(radians) + across * std::cos(radians)};
        return Turned(owner, inkCentre, {ink.size.x * sx, ink.size.y * sy});
    }

    // The nearest control at or above the object.
    static const SceneObject* NearestControl(const SceneObject& object) {
        for (const SceneObject* o = &object; o; o = o->parent())
            if (o->button()) return o;
        return nullptr;
    }

    // A notice that stands over the screen for a moment, on its own dark pill,
    // covering what is under it on purpose.
    static bool Floats(const SceneObject& object) {
        for (const SceneObject* o = &object; o; o = o->parent())
            if (o->name() == "m3_Notice") return true;
        return false;
    }

    static bool Holds(const SceneObject& outer, const SceneObject& inner) {
        for (const SceneObject* o = &inner; o; o = o->parent())
            if (o == &outer) return true;
        return false;
    }

    // Whether something drawn after the object, and no part of it, takes the
    // pointer at its centre and near each corner: a panel or a fade over it.
    bool WhollyCovered(const SceneObject& object, const Area& area, const std::map<const SceneObject*, int>& order) {
        const float insetX = (area.right - area.left) * 0.1f, insetY = (area.top - area.bottom) * 0.1f;
        const Vec2 points[] = {{(area.left + area.right) / 2, (area.bottom + area.top) / 2},
                               {area.left + insetX, area.bottom + insetY}, {area.right - insetX, area.bottom + insetY},
                               {area.left + insetX, area.top - insetY}, {area.right - insetX, area.top - insetY}};
        const int own = order.at(&object);
        for (const Vec2 point : points) {
            const SceneObject* hit = app.host.scene.HitTest(point).hit;
            if (!hit || Holds(object, *hit) || Holds(*hit, object)) return false;
            const auto it = order.find(hit);
            if (it == order.end() || it->second < own) return false;
        }
        return true;
    }

    // Texts and controls that run into each other on the screen as it stands.
    void FindCollisions(const std::string& state) {
        constexpr float kTolerance = 2.0f;  // layout units, about a pixel and a half on the phone
        Scene& scene = app.host.scene;
        std::map<const SceneObject*, int> order;
        scene.ForEachInHierarchy([&](SceneObject& object) { order.emplace(&object, static_cast<int>(order.size())); });
        std::vector<Shown> texts, controls;
        scene.ForEachInHierarchy([&](SceneObject& object) {
            if (!IsShown(object) || !OnCanvas(object)) return;
            if (const TextLabel* label = object.text();
                label && label->enabled() && !label->text().empty() && label->color().a > 0.0f) {
                const Area ink = InkOf(*label);
                if (ink.right > ink.left && !WhollyCovered(object, ink, order))
                    texts.push_back({&object, ink, "text " + object.name() + " \"" + label->text() + "\""});
            }
            if (const Button* button = object.button(); button && button->interactable()) {
                const Area area = RectangleOf(object);
                if (!WhollyCovered(object, area, order)) controls.push_back({&object, area, "control " + object.name()});
            }
        });
        textsCompared += static_cast<int>(texts.size());
        auto report = [&](const Shown& a, const std::string& how, const Shown& b) {
            faults.push_back(state + ": " + a.what + " " + how + " " + b.what);
        };
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (texts[i].area.Overlaps(texts[j].area, kTolerance) && !Floats(*texts[i].object) &&
                    !Floats(*texts[j].object))
                    report(texts[i], "runs into", texts[j]);
        for (const Shown& text : texts)
            for (const Shown& control : controls) {
                if (Holds(*control.object, *text.object)) {
                    if (NearestControl(*text.object) == control.object && !text.area.Within(control.area, kTolerance))
                        report(text, "sticks out of", control);
                } else if (text.area.Overlaps(control.area, kTolerance) && !Floats(*text.object)) {
                    report(text, "lies over", control);
                }
            }
        // A control's label keeps a little room from the pictures beside it in
        // the control (its icon, a count's badge): those under the same parent
        // that are not behind the whole of the label's box.
        constexpr float kRoomBesidePictures = 8.0f;  // layout units, about 2 dp
        for (const Shown& text : texts) {
            const SceneObject* parent = text.object->parent();
            if (!parent || !NearestControl(*parent)) continue;
            const Area box = RectangleOf(*text.object);
            for (const SceneObject* sibling : parent->children()) {
                const Image* picture = sibling->image();
                if (sibling == text.object || !picture || !picture->enabled() || picture->color().a <= 0.0f ||
                    !IsShown(*sibling))
                    continue;
                const Area area = RectangleOf(*sibling);
                if (box.Within(area, 0.5f)) continue;  // a background
                const Area grown{area.left - kRoomBesidePictures, area.bottom - kRoomBesidePictures,
                                 area.right + kRoomBesidePictures, area.top + kRoomBesidePictures};
                if (text.area.Overlaps(grown, 0.0f))
                    report(text, "crowds", {sibling, area, "picture " + sibling->name()});
            }
        }
        // An answer's feedback grows and shakes the options for a moment.
        if (feedbackRunning) return;
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                if (!Holds(*controls[i].object, *controls[j].object) && !Holds(*controls[j].object, *controls[i].object) &&
                    controls[i].area.Overlaps(controls[j].area, kTolerance))
                    report(controls[i], "overlaps", controls[j]);
    }

    // The most points of a 48 dp square that reach the control, of the squares
    // that lie in its touch area (its rectangle, grown to 48 dp where smaller):
    // at its centre, and against each of its sides and corners.
    static int BestTouchSquare(const Scene& scene, const SceneObject& object) {
        const Vec2 centre = WorldCentre(object);
        const Vec2 size = WorldSize(object);
        const float slackX = std::max(size.x - kSmallestTouch, 0.0f) / 2.0f;
        const float slackY = std::max(size.y - kSmallestTouch, 0.0f) / 2.0f;
        int best = 0;
        for (int sx = -1; sx <= 1; ++sx) {
            for (int sy = -1; sy <= 1; ++sy) {
                const Vec2 middle{centre.x + slackX * static_cast<float>(sx), centre.y + slackY * static_cast<float>(sy)};
                int reached = 0;
                const float step = (kSmallestTouch - 2.0f) / (kTouchSamples - 1);
                for (int i = 0; i < kTouchSamples; ++i)
                    for (int j = 0; j < kTouchSamples; ++j) {
                        const Vec2 point{middle.x - kSmallestTouch / 2.0f + 1.0f + step * static_cast<float>(i),
                                         middle.y - kSmallestTouch / 2.0f + 1.0f + step * static_cast<float>(j)};
                        // Beyond the canvas is beyond the phone's screen: no finger gets there.
                        const bool onScreen = std::fabs(point.x) <= Scene::kReferenceWidth / 2.0f &&
                                              std::fabs(point.y) <= Scene::kReferenceHeight / 2.0f;
                        if (onScreen && scene.HitTest(point).button == &object) ++reached;
                    }
                best = std::max(best, reached);
            }
        }
        return best;
    }

    // Runs frames until the options take taps (or the quiz is over), once the quiz screen is shown.
    bool WaitForOptions() {
        for (int frame = 0; frame < 60 && c().currentMenu != kQuizScreen; ++frame) app.Frames(1);
        for (int frame = 0; frame < 300 && !c().canClickOption && c().currentMenu == kQuizScreen; ++frame)
            app.Frames(1);
        return c().canClickOption;
    }

    // From the selection screen, starts a round of these types over these amino acids.
    void StartRound(std::string_view question, std::string_view answer, std::initializer_list<std::string_view> codes) {
        for (AminoAcid* aa : c().aminoAcids)
            aa->isToBeTested = std::find(codes.begin(), codes.end(), aa->threeLetterAbr) != codes.end();
        c().currentQuestionType = std::string(question);
        c().currentAnswerType = std::string(answer);
        Tap("m3_StartQuiz_Button");
    }

    // Runs frames until a typed round's field waits for typing.
    bool WaitForTypedField() {
        for (int frame = 0; frame < 60 && !app.features->typedAnswers.WantsText(); ++frame) app.Frames(1);
        return app.features->typedAnswers.WantsText();
    }

    // From the selection screen, a quiz of these types over a few amino acids;
    // measures its first question and an answered one, then goes back.
    void MeasureQuiz(std::string_view question, std::string_view answer, std::initializer_list<std::string_view> codes) {
        StartRound(question, answer, codes);
        ASSERT_TRUE(WaitForOptions()) << question << " -> " << answer;
        const std::string state = "quiz " + std::string(question) + " -> " + std::string(answer);
        Measure(state);
        const std::string right = c().Facts()["quiz.rightOption"];
        Tap(right == "q_MC_Option_1_Button" ? "q_MC_Option_2_Button" : "q_MC_Option_1_Button");
        app.Frames(15);
        feedbackRunning = true;
        Measure(state + ", answered wrong");
        feedbackRunning = false;
        ASSERT_TRUE(WaitForOptions());
        Tap("backButton");
        Settle();
        ASSERT_EQ(c().currentMenu, kSelectionScreen);
    }

    // A typed round, a properties round and the study deck, from the title screen.
    void WalkNewRounds() {
        c().ShowMenu(kSelectionScreen, false);
        Settle();
        app.host.store.SetInt("Structure:Name:TypeAnswer", 1);
        StartRound("Structure", "Name", {"Asp", "Glu"});
        ASSERT_TRUE(WaitForTypedField());
        app.Frames(30);  // the hint button comes in
        app.features->typedAnswers.TypeText("Zzz");
        Measure("typed answer, typed");
        // A hint: the first letter under the field.
        ASSERT_TRUE(c().PressFeatureKey(AppKey::Hint, false));
        app.Frames(15);
        Measure("typed answer, a hint");
        ASSERT_TRUE(c().PressFeatureKey(AppKey::Activate, false));
        app.Frames(15);
        feedbackRunning = true;
        Measure("typed answer, answered wrong");
        feedbackRunning = false;
        app.Frames(60);
        Tap("backButton");
        Settle();
        // The longest right answer a typed round shows: six codons.
        app.host.store.SetInt("Name:Codon:TypeAnswer", 1);
        StartRound("Name", "Codon", {"Leu"});
        ASSERT_TRUE(WaitForTypedField());
        app.Frames(30);
        app.features->typedAnswers.TypeText("AAA");
        ASSERT_TRUE(c().PressFeatureKey(AppKey::Activate, false));
        app.Frames(15);
        feedbackRunning = true;
        Measure("typed codons, answered wrong");
        feedbackRunning = false;
        app.Frames(90);
        ASSERT_EQ(c().currentMenu, kResultsScreen);
        Settle();
        Tap("backButton");
        Settle();
        c().ShowMenu(kTitleScreen, false);
        Settle();
        Tap("m1_Properties");
        ASSERT_TRUE(WaitForOptions());
        Measure("properties quiz");
        // A hint takes two options out of play; the two left are measured as ever.
        ASSERT_TRUE(c().PressFeatureKey(AppKey::Hint, false));
        app.Frames(15);
        Measure("properties quiz, a hint");
        Tap(c().Facts()["quiz.wrongOption"]);  // one the hint left in play
        app.Frames(15);
        feedbackRunning = true;
        Measure("properties quiz, answered wrong");
        feedbackRunning = false;
        ASSERT_TRUE(WaitForOptions());
        Tap("backButton");
        Settle();
        ASSERT_EQ(c().currentMenu, kTitleScreen);
        Tap("m1_Study");
        Settle();
        Measure("study deck");
        Tap("m9_Next");
        Settle();
        Tap("m9_Cover");
        Settle();
        Measure("study deck, a fact covered");
        Tap("backButton");
        Settle();
    }

    void Walk() {
        Measure("title");
        Tap("m1_Progress");
        Settle();
        Measure("progress map");
        Tap("backButton");
        Settle();
        Tap("m1_Start");
        Settle();
        Measure("chooser");
        Tap("m2_Continue_Button");
        Settle();
        ASSERT_EQ(c().currentMenu, kSelectionScreen);
        Measure("selection");
        Tap("m3_Arg_Button");
        Settle();
        Measure("information panel with answers");
        Tap("m3_AminoAcidInfo_Cancel");
        Settle();
        Tap("m3_Gln_Button");
        Settle();
        Measure("information panel without answers");
        Tap("m3_AminoAcidInfo_Cancel");
        Settle();
        Tap("m3_QuickSelect_None");
        app.Frames(10);
        Tap("m3_StartQuiz_Button");
        app.Frames(10);
        Measure("selection, nothing selected");
        Settle();
        MeasureQuiz("Name", "Structure", {"Ala", "Gly", "Trp"});
        MeasureQuiz("Structure", "Name", {"Phe", "Trp", "Asp", "Ile", "Glu", "Gln"});
        MeasureQuiz("Name", "Codon", {"Leu", "Ser", "Arg", "Gly", "Ile", "Met"});
        MeasureQuiz("Codon", "Polarity", {"Leu", "Asp", "Lys", "Ser"});
        MeasureQuiz("Polarity", "3Letter", {"Leu", "Asp", "Lys", "Ser", "Gly", "Ala"});
        MeasureQuiz("3Letter", "1Letter", {"Leu", "Asp", "Lys", "Ser", "Gly", "Ala"});
        // To the results with a mistake: the recap, its lists and the practice button.
        StartRound("Name", "Structure", {"Gly", "Trp"});
        for (int answer = 0; answer < 2 && WaitForOptions(); ++answer) {
            const std::string right = c().Facts()["quiz.rightOption"];
            Tap(answer == 0 ? (right == "q_MC_Option_1_Button" ? "q_MC_Option_2_Button" : "q_MC_Option_1_Button") : right);
            app.Frames(5);
        }
        app.Frames(150);
        ASSERT_EQ(c().currentMenu, kResultsScreen);
        Measure("results");
        Tap("settingsButton");
        Settle();
        Measure("settings");
        Tap("m7_Button_ChangeLanguage");
        Settle();
        Measure("language chooser");
        WalkNewRounds();
        // Every other screen of the table, shown as it is when it comes.
        for (const ScreenRow& row : kScreens) {
            if (measuredScreens.contains(row.number)) continue;
            c().ShowMenu(row.number, false);
            Settle();
            Measure("screen " + std::to_string(row.number));
        }
    }

    FribidiShaper shaper;
    LocalisedApp app{&shaper};
    TextMeasure measure;
    std::set<int> measuredScreens;
    std::vector<std::string> faults;
    int labelsMeasured = 0, controlsMeasured = 0, textsCompared = 0;
    bool feedbackRunning = false;
};

TEST_P(Sizes, EveryControlAndTextIsLargeEnoughForAPhone) {
    Walk();
    for (const std::string& fault : faults) ADD_FAILURE() << GetParam() << ", " << fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels and controls too small";
    for (const ScreenRow& row : kScreens) EXPECT_TRUE(measuredScreens.contains(row.number)) << "screen " << row.number;
    EXPECT_GT(labelsMeasured, 250);
    EXPECT_GT(controlsMeasured, 100);
    EXPECT_GT(textsCompared, 250);
}

constexpr const char* kLanguages[] = {"English", "Spanish", "French", "German", "Indonesian", "ChineseSimplified",
                                      "ChineseTraditional", "Japanese", "Korean", "Italian", "Portuguese",
                                      "Russian", "Norwegian", "Dutch", "Swedish", "Arabic", "Turkish", "Danish",
                                      "Finnish", "Greek", "Hungarian", "Polish"};

// Nothing due: Review opens its note, with both of its choices side by side.
class SizesReviewNote : public Sizes {
protected:
    void SeedAnswers() override {
        int minute = 1;
        for (const char* code : {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Ile", "Leu", "Lys",
                                 "Met", "Phe", "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"})
            app.host.store.AppendAnswerEvent(
                {app.host.device.utcMsAtStart - 60'000 * minute++, "Name", "3Letter", code, true, 1500, RoundKind::Quiz, 6});
    }
};

TEST_P(SizesReviewNote, TheNoteAndBothItsChoicesAreLargeEnoughAndApart) {
    Tap("m1_Review");
    app.Frames(10);
    ASSERT_TRUE(app.Object("m1_ReviewNote").activeSelf());
    ASSERT_TRUE(app.Object("m1_ReviewNew").activeInHierarchy());
    ASSERT_TRUE(app.Object("m1_ReviewAhead").activeInHierarchy());
    Measure("review note");
    for (const std::string& fault : faults) ADD_FAILURE() << GetParam() << ", " << fault;
    EXPECT_GE(controlsMeasured, 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, SizesReviewNote,
                         ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

// The collision check finds what it is for: a control moved half over its
// neighbour, a text too large for the control that holds it, and a count's
// badge moved onto its button's label.
class SizesCollisions : public Sizes {};

TEST_P(SizesCollisions, AControlOverAnotherAndATextOutOfItsControlAreReported) {
    SceneObject& statistics = app.Object("m1_Statistics");
    const Vec3 progress = app.Object("m1_Progress").position();
    statistics.SetPosition({progress.x + 60.0f, progress.y - 30.0f, progress.z});
    TextLabel& properties = *app.Object("properties_Text").text();
    properties.SetAutoSize(false);
    properties.SetFontSize(160.0f);
    SceneObject& badge = app.Object("m1_Review_Count_Back");
    const Vec3 label = app.Object("review_Text").position();
    badge.SetPosition({label.x + 120.0f, label.y, label.z});
    FindCollisions("planted");
    auto reported = [&](std::string_view a, std::string_view how, std::string_view b) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
            const std::size_t at = fault.find(a), verb = fault.find(how), other = fault.rfind(b);
            return at != std::string::npos && verb != std::string::npos && other != std::string::npos && at < verb &&
                   verb < other;
        });
    };
    EXPECT_TRUE(reported("control m1_Progress", "overlaps", "control m1_Statistics")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(reported("text statistics_Text", "lies over", "control m1_Progress")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(reported("text properties_Text", "sticks out of", "control m1_Properties"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(reported("text review_Text", "crowds", "picture m1_Review_Count_Back")) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(English, SizesCollisions, ::testing::Values("English"));

INSTANTIATE_TEST_SUITE_P(Languages, Sizes,
                         ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

}  // namespace
}  // namespace residue::testing
