// The scene holds everything the app names, and a scene that lacks something
// stops the start with one clear line instead of running with a hole.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "core/SceneReferences.h"
#include "host/scene/SceneLoader.h"

namespace residue::testing {
namespace {

// Loads the real scene, copies of it with one part removed, or small hand-written scenes, and
// checks what the loader, CheckSceneContract and the controller's start say about them. Loading
// judges the form of the JSON, so a scene without needed objects can still load; the contract
// check and the start then find what the app lacks. A failed start leaves started() false and logs
// a single record, however many faults there are. Expected fault lists are compared whole, which
// also catches extra faults caused by the same removal. Tests that need the app's features create
// AppFeatures on the controller before Start.
class SceneContractTest : public ControllerFixture {};

TEST_F(SceneContractTest, RealSceneHoldsEveryNamedObjectSpriteClipAndColourOnce) {
    ASSERT_TRUE(host.LoadScene());
    // Comparing with an empty list instead of asking empty() makes a failure print the names that
    // were not found.
    EXPECT_EQ(MissingObjects(host.scene, RequiredObjectNames()), std::vector<std::string>{});
    EXPECT_EQ(MissingSprites(host.scene, RequiredSpriteNames()), std::vector<std::string>{});
    EXPECT_EQ(MissingClips(host.scene, RequiredClipNames()), std::vector<std::string>{});
    EXPECT_EQ(MissingColors(host.scene, RequiredColorNames()), std::vector<std::string>{});
    // The combined check also covers the components that objects need, such as a canvas, a button
    // or a label, beyond their mere presence.
    EXPECT_EQ(CheckSceneContract(host.scene), std::vector<std::string>{});
}

TEST_F(SceneContractTest, SceneColoursReachTheController) {
    StartApp();
    // Compared with the scene's own entries, so a new colour in the scene needs no change here.
    EXPECT_EQ(controller->inactiveColor, *host.scene.FindColor("inactiveColor"));
    EXPECT_EQ(controller->activeColor, *host.scene.FindColor("activeColor"));
    EXPECT_EQ(controller->backgroundColor, *host.scene.FindColor("backgroundColor"));
}

TEST_F(SceneContractTest, IncompleteSceneStopsTheStartWithOneLineNamingWhatIsMissing) {
    // Two objects are enough for valid JSON, and the load succeeds; the gaps come to light when
    // the controller starts.
    const SceneLoadResult loaded = LoadSceneFromString(
        R"({"objects": [{"name": "mainCanvas", "children": [{"name": "menu1", "canvas": {"enabled": true}}]}]})",
        host.scene);
    ASSERT_TRUE(loaded.ok) << loaded.Summary();
    Platform platform = host.platform();
    GameController lonely(platform);
    lonely.Load();
    lonely.Start();
    EXPECT_FALSE(lonely.started());
    // Many names are absent here, yet they share one record. The checks below look for one object
    // and one colour in the same message to prove that both kinds are gathered before the start
    // gives up.
    ASSERT_EQ(host.log.records.size(), 1u);
    const LogRecord& record = host.log.records.front();
    EXPECT_EQ(record.level, LogLevel::Error);
    EXPECT_NE(record.message.find("missing object m1_Start"), std::string::npos);
    EXPECT_NE(record.message.find("missing colour inactiveColor"), std::string::npos);
    EXPECT_EQ(record.message.find('\n'), std::string::npos);
    // Nothing runs and nothing is stored.
    lonely.Update();
    EXPECT_EQ(host.store.setCount(), 0);
}

// The real scene with one component taken off the named object.
std::string RealSceneWithout(std::string_view objectName, std::string_view component) {
    // Works on a fresh parse of the scene file, so removals from different cases don't add up.
    std::ifstream file(RESIDUE_SCENE_FILE);
    nlohmann::json scene = nlohmann::json::parse(file);
    // A stack of nodes still to visit replaces recursion. The pointers stay valid because the walk
    // erases keys from objects but doesn't resize the arrays that hold them.
    std::vector<nlohmann::json*> pending;
    for (nlohmann::json& object : scene["objects"]) pending.push_back(&object);
    while (!pending.empty()) {
        nlohmann::json& object = *pending.back();
        // Popped before the children are pushed. The reference above is to the JSON node and not
        // to the stack's slot, so it outlives the pop.
        pending.pop_back();
        // Objects without a name read as "". Erasing a key that isn't there does nothing, so a
        // misspelt component leaves the scene whole, and the caller's expected fault then fails to
        // appear.
        if (object.value("name", "") == objectName) object.erase(std::string(component));
        if (object.contains("children"))
            for (nlohmann::json& child : object["children"]) pending.push_back(&child);
    }
    return scene.dump();
}

TEST_F(SceneContractTest, ScreenWithoutADrawingLayerStopsTheStartInsteadOfCrashing) {
    for (const char* name : {"menu1", "quiz", "m3_AminoAcids_canvas"}) {
        SCOPED_TRACE(name);
        Scene scene;
        const SceneLoadResult loaded = LoadSceneFromString(RealSceneWithout(name, "canvas"), scene);
        ASSERT_TRUE(loaded.ok) << loaded.Summary();
        // Confirms that the removal took effect, so that the fault below comes from the lost
        // canvas.
        ASSERT_EQ(scene.Find(name)->canvas(), nullptr);
        EXPECT_EQ(CheckSceneContract(scene), std::vector<std::string>{"object " + std::string(name) + " has no canvas"});
    }
    // Repeats one of the cases through the whole start, to show that the contract's finding really
    // keeps the app from running.
    const SceneLoadResult loaded = LoadSceneFromString(RealSceneWithout("menu1", "canvas"), host.scene);
    ASSERT_TRUE(loaded.ok) << loaded.Summary();
    Platform platform = host.platform();
    GameController app(platform);
    app.Load();
    app.Start();
    EXPECT_FALSE(app.started());
    ASSERT_EQ(host.log.records.size(), 1u);
    EXPECT_NE(host.log.records.front().message.find("object menu1 has no canvas"), std::string::npos);
}

TEST_F(SceneContractTest, ChangeLanguageControlWithoutItsButtonIsReported) {
    Scene scene;
    const SceneLoadResult loaded = LoadSceneFromString(RealSceneWithout("m7_Button_ChangeLanguage", "button"), scene);
    ASSERT_TRUE(loaded.ok) << loaded.Summary();
    EXPECT_EQ(CheckSceneContract(scene), std::vector<std::string>{"object m7_Button_ChangeLanguage has no button"});
}

TEST_F(SceneContractTest, InformationPanelPartsWithoutTheirComponentAreReported) {
    // Each row names the object, the JSON key taken off it and the exact fault. The keys differ
    // from the wording of the message: "image" is reported as a picture, "text" as a text label.
    const struct {
        const char* object;
        const char* component;
        const char* fault;
    } cases[] = {
        {"m3_AminoAcidInfo_Name", "text", "object m3_AminoAcidInfo_Name has no text label"},
        {"m3_AminoAcidInfo_Codons", "text", "object m3_AminoAcidInfo_Codons has no text label"},
        {"m3_AminoAcidInfo", "image", "object m3_AminoAcidInfo has no picture"},
        {"m3_AminoAcidInfo_Image", "image", "object m3_AminoAcidInfo_Image has no picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        Scene scene;
        const SceneLoadResult loaded = LoadSceneFromString(RealSceneWithout(c.object, c.component), scene);
        ASSERT_TRUE(loaded.ok) << loaded.Summary();
        EXPECT_EQ(CheckSceneContract(scene), std::vector<std::string>{c.fault});
    }
}

TEST_F(SceneContractTest, ChooserPagerWithoutItsScrollerOrScrollAreaStopsTheStart) {
    // The two rows break the pager differently: without "components" the ScrollSnapRect itself is
    // gone, while without "scroll" it is still there but has nothing to scroll.
    const struct {
        const char* object;
        const char* component;
        const char* fault;
    } cases[] = {
        {"m2_Scroller_Answers", "components", "object m2_Scroller_Answers has no ScrollSnapRect"},
        {"m2_Scroller_Questions", "scroll", "ScrollSnapRect on m2_Scroller_Questions needs a scroll area with content"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        // A new host for each row keeps the scenes apart and lets the log be checked for exactly
        // one record.
        TestHost fresh;
        const SceneLoadResult loaded = LoadSceneFromString(RealSceneWithout(c.object, c.component), fresh.scene);
        ASSERT_TRUE(loaded.ok) << loaded.Summary();
        Platform platform = fresh.platform();
        GameController app(platform);
        // Created before Start, so the features take part in it; the faults are read from
        // startErrors() and not from a direct call of the contract check.
        AppFeatures features(app);
        app.Start();
        EXPECT_FALSE(app.started());
        EXPECT_EQ(app.startErrors(), std::vector<std::string>{c.fault});
        ASSERT_EQ(fresh.log.records.size(), 1u);
    }
}

TEST_F(SceneContractTest, QuizPartsWithoutThePictureOrLabelTheyShowAreReported) {
    struct Case {
        const char* object;
        const char* component;
        const char* fault;
    };
    // A sample from the option slots, the question box and the results screen, with both pictures
    // and labels among them.
    const Case cases[] = {
        {"q_MC_Option_3_Correct_Image", "image", "object q_MC_Option_3_Correct_Image has no picture"},
        {"q_MC_Option_6_Button_Text", "text", "object q_MC_Option_6_Button_Text has no text label"},
        {"q_MC_Question_Box_Image", "image", "object q_MC_Question_Box_Image has no picture"},
        {"m4_EndScore_Text", "text", "object m4_EndScore_Text has no text label"},
    };
    for (const Case& k : cases) {
        Scene scene;
        const SceneLoadResult loaded = LoadSceneFromString(RealSceneWithout(k.object, k.component), scene);
        ASSERT_TRUE(loaded.ok) << loaded.Summary();
        EXPECT_EQ(CheckSceneContract(scene), std::vector<std::string>{k.fault}) << k.object;
    }
}

TEST_F(SceneContractTest, ButtonNamingAnUnknownHandlerStopsTheStart) {
    ASSERT_TRUE(host.LoadScene());
    SceneObject& stray = host.scene.CreateObject("strayButton", host.scene.Find("m1_Content"));
    // Handlers are named by text, so the compiler can't catch a wrong one; the start has to. The
    // rest of the real scene is untouched, which is why exactly one error is expected.
    stray.AddButton().handler = "ClickNowhere";
    Platform platform = host.platform();
    GameController app(platform);
    AppFeatures features(app);
    app.Start();
    EXPECT_FALSE(app.started());
    ASSERT_EQ(app.startErrors().size(), 1u);
    EXPECT_EQ(app.startErrors().front(), "button strayButton names unknown handler ClickNowhere");
}

TEST_F(SceneContractTest, ShapeSpritesDrawnByTheRendererAreAcceptedAndMalformedOnesRejected) {
    // The accepted forms are a rounded rectangle with a radius, where 0 is allowed and gives
    // square corners, and a circle without a number.
    const SceneLoadResult good = LoadSceneFromString(
        R"({"sprites": [{"name": "card", "size": [400, 400], "source": "roundrect:44"},
                        {"name": "square", "size": [100, 100], "source": "roundrect:0"},
                        {"name": "dot", "size": [100, 100], "source": "circle"}],
            "objects": [{"name": "box", "image": {"sprite": "card"}}]})",
        host.scene);
    EXPECT_TRUE(good.ok) << good.Summary();
    EXPECT_NE(host.scene.FindSprite("card"), kNoSprite);
    // In turn: no radius, a negative one, text after the number, a number on a circle, and an
    // unknown shape. Each must give one error that mentions the source.
    for (const char* source : {"roundrect:", "roundrect:-3", "roundrect:12px", "circle:4", "rect"}) {
        Scene scene;
        const std::string json =
            std::string(R"({"sprites": [{"name": "bad", "size": [10, 10], "source": ")") + source + R"("}], "objects": []})";
        const SceneLoadResult bad = LoadSceneFromString(json, scene);
        EXPECT_FALSE(bad.ok) << source;
        ASSERT_EQ(bad.errors.size(), 1u) << bad.Summary();
        EXPECT_NE(bad.errors.front().find("source"), std::string::npos) << bad.errors.front();
    }
}

TEST_F(SceneContractTest, LoadStepMakesTheControllerTheInstance) {
    ASSERT_TRUE(host.LoadScene());
    Platform platform = host.platform();
    {
        // The inner scope ends the controller's life before the last check: Load registers the
        // instance, and destruction must clear it again so that no dangling pointer remains.
        GameController first(platform);
        first.Load();
        EXPECT_EQ(GameController::Instance(), &first);
    }
    EXPECT_EQ(GameController::Instance(), nullptr);
}

}  // namespace
}  // namespace residue::testing
