// Screens not shown yet are made ahead, a little at a time, so that the
// first frame showing one makes no new pictures: its texts and pictures,
// those of objects still shrunk to nothing before their entrance, and the
// texts of panels that are off until they open. Only large shapes wait for
// their first frame, which fills them quickly: made ahead, they would hold
// memory on every other screen.

#include <gtest/gtest.h>

#include "LayeredComparison.h"
#include "RenderTestSupport.h"

namespace residue::test {
namespace {

struct TwoScreens {
    TwoScreens() {
        BlackBackground(scene);
        SceneObject& first = MakeObject(scene, "first", nullptr, {0, 0}, {1440, 2560});
        first.AddCanvas();
        MakeImage(scene, "firstBox", &first, {0, 0}, {600, 300}, "roundrect:40", kRedColor);
        SceneObject& second = MakeObject(scene, "second", nullptr, {0, 0}, {1440, 2560});
        secondCanvas = &second.AddCanvas();
        secondCanvas->SetEnabled(false);
        Image& button = MakeImage(scene, "button", &second, {0, -600}, {700, 200}, "circle", kRedColor);
        button.owner().SetLocalScale({0, 0, 1});  // grows in when the screen is entered
        TextLabel& title = MakeObject(scene, "title", &second, {0, 800}, {1200, 200}).AddText();
        title.SetText("Selection");
        title.SetColor(Color{1, 1, 1, 0});  // fades in
        SceneObject& panel = MakeObject(scene, "panel", &second, {0, 0}, {1000, 800});
        panel.SetActive(false);
        MakeObject(scene, "panelName", &panel, {0, 200}, {800, 200}).AddText().SetText("Alanine");
    }
    Scene scene;
    Canvas* secondCanvas = nullptr;
};

TEST(PrepareHidden, TheFirstFrameOfAScreenMakesNothingNew) {
    TwoScreens s;
    Target target(180, 320);
    target.Draw(s.scene);
    const std::uint64_t textsBefore = target.textBuilds();
    const std::size_t spritesBefore = target.spriteCount();
    // A budget of nothing still makes one object's pictures a call, and ends.
    int calls = 0;
    while (target.picture().PrepareHidden(0.0)) ASSERT_LT(++calls, 100);
    EXPECT_GT(calls, 1);
    EXPECT_EQ(target.textBuilds(), textsBefore + 2);    // the title and the panel's name
    EXPECT_EQ(target.spriteCount(), spritesBefore + 1);  // the button at its full size
    const std::uint64_t texts = target.textBuilds();
    const std::size_t sprites = target.spriteCount();

    // Entered: the button grows, the title fades in, the panel opens.
    s.secondCanvas->SetEnabled(true);
    SceneObject& button = *s.scene.Find("button");
    for (float scale : {0.3f, 0.7f, 1.0f}) {
        button.SetLocalScale({scale, scale, 1});
        s.scene.Find("title")->text()->SetColor(Color{1, 1, 1, scale});
        target.Draw(s.scene);
    }
    s.scene.Find("panel")->SetActive(true);
    target.Draw(s.scene);
    EXPECT_EQ(target.textBuilds(), texts);
    EXPECT_EQ(target.spriteCount(), sprites);
    EXPECT_GT(target.CountNot(kBlack, 0, 0, 180, 320), 500);  // all of it is drawn

    // Nothing changed on the screens not shown: nothing more to make.
    EXPECT_FALSE(target.picture().PrepareHidden(1.0));
    EXPECT_TRUE(target.log.lines.empty());
}

TEST(PrepareHidden, AScreenIsMadeAgainAfterItsTextChanged) {
    TwoScreens s;
    Target target(180, 320);
    target.Draw(s.scene);
    while (target.picture().PrepareHidden(1.0)) {
    }
    const std::uint64_t texts = target.textBuilds();
    s.scene.Find("title")->text()->SetText("Sélection");
    target.Draw(s.scene);  // not shown: nothing drawn, nothing made
    EXPECT_EQ(target.textBuilds(), texts);
    while (target.picture().PrepareHidden(1.0)) {
    }
    EXPECT_EQ(target.textBuilds(), texts + 1);
}

TEST(PrepareHidden, LargeShapesAreMadeWhenFirstDrawnAndLookTheSame) {
    Scene scene;
    BlackBackground(scene);
    MakeObject(scene, "first", nullptr, {0, 0}, {1440, 2560}).AddCanvas();
    SceneObject& second = MakeObject(scene, "second", nullptr, {0, 0}, {1440, 2560});
    Canvas& secondCanvas = second.AddCanvas();
    secondCanvas.SetEnabled(false);
    MakeImage(scene, "sheet", &second, {0, 0}, {1300, 1700}, "roundrect:60", kRedColor);  // 975 x 1275 pixels
    MakeImage(scene, "button", &second, {0, -1000}, {400, 160}, "roundrect:40", kRedColor);  // 300 x 120

    Target target(1080, 1920);
    target.Draw(scene);
    const std::size_t sprites = target.spriteCount();
    while (target.picture().PrepareHidden(1.0)) {
    }
    EXPECT_EQ(target.spriteCount(), sprites + 1);  // the button; the sheet waits
    secondCanvas.SetEnabled(true);
    target.Draw(scene);
    EXPECT_EQ(target.spriteCount(), sprites + 2);

    // The same pixels as a drawing that made everything at its first frame.
    Target fresh(1080, 1920);
    fresh.Draw(scene);
    EXPECT_EQ(Compare(ViewOf(target.surface()), ViewOf(fresh.surface())).worst, 0);
    EXPECT_GT(target.CountNot(kBlack, 0, 0, 1080, 1920), 975 * 1275);
}

}  // namespace
}  // namespace residue::test
