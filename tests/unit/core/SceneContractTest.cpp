// The scene holds everything the app names, and a scene that lacks something
// stops the start with one clear line instead of running with a hole.

#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "core/SceneReferences.h"
#include "host/scene/SceneLoader.h"

namespace residue::testing {
namespace {

class SceneContractTest : public ControllerFixture {};

TEST_F(SceneContractTest, RealSceneHoldsEveryNamedObjectSpriteClipAndColourOnce) {
    ASSERT_TRUE(host.LoadScene());
    EXPECT_EQ(MissingObjects(host.scene, RequiredObjectNames()), std::vector<std::string>{});
    EXPECT_EQ(MissingSprites(host.scene, RequiredSpriteNames()), std::vector<std::string>{});
    EXPECT_EQ(MissingClips(host.scene, RequiredClipNames()), std::vector<std::string>{});
    EXPECT_EQ(MissingColors(host.scene, RequiredColorNames()), std::vector<std::string>{});
    EXPECT_EQ(CheckSceneContract(host.scene), std::vector<std::string>{});
}

TEST_F(SceneContractTest, SceneColoursReachTheController) {
    StartApp();
    EXPECT_EQ(controller->inactiveColor, *host.scene.FindColor("inactiveColor"));
    EXPECT_EQ(controller->activeColor, *host.scene.FindColor("activeColor"));
    EXPECT_EQ(controller->backgroundColor, *host.scene.FindColor("backgroundColor"));
}

TEST_F(SceneContractTest, IncompleteSceneStopsTheStartWithOneLineNamingWhatIsMissing) {
    const SceneLoadResult loaded = LoadSceneFromString(
        R"({"objects": [{"name": "mainCanvas", "children": [{"name": "menu1", "canvas": {"enabled": true}}]}]})",
        host.scene);
    ASSERT_TRUE(loaded.ok) << loaded.Summary();
    Platform platform = host.platform();
    GameController lonely(platform);
    lonely.Load();
    lonely.Start();
    EXPECT_FALSE(lonely.started());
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

TEST_F(SceneContractTest, ButtonNamingAnUnknownHandlerStopsTheStart) {
    ASSERT_TRUE(host.LoadScene());
    SceneObject& stray = host.scene.CreateObject("strayButton", host.scene.Find("m1_Content"));
    stray.AddButton().handler = "ClickNowhere";
    Platform platform = host.platform();
    GameController app(platform);
    app.Start();
    EXPECT_FALSE(app.started());
    ASSERT_EQ(app.startErrors().size(), 1u);
    EXPECT_EQ(app.startErrors().front(), "button strayButton names unknown handler ClickNowhere");
}

TEST_F(SceneContractTest, ShapeSpritesDrawnByTheRendererAreAcceptedAndMalformedOnesRejected) {
    const SceneLoadResult good = LoadSceneFromString(
        R"({"sprites": [{"name": "card", "size": [400, 400], "source": "roundrect:44"},
                        {"name": "square", "size": [100, 100], "source": "roundrect:0"},
                        {"name": "dot", "size": [100, 100], "source": "circle"}],
            "objects": [{"name": "box", "image": {"sprite": "card"}}]})",
        host.scene);
    EXPECT_TRUE(good.ok) << good.Summary();
    EXPECT_NE(host.scene.FindSprite("card"), kNoSprite);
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
        GameController first(platform);
        first.Load();
        EXPECT_EQ(GameController::Instance(), &first);
    }
    EXPECT_EQ(GameController::Instance(), nullptr);
}

}  // namespace
}  // namespace residue::testing
