// A scene with every kind of drawing and text in several scripts, saved as a
// PNG for a look by eye when RESIDUE_RENDER_DEMO_OUT names a file.

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "host/render/PngScreenCapture.h"

namespace residue::test {
namespace {

// Draws everything once at 540 x 1000, then asks that each line of text has left enough pixels
// unlike the panel and that nothing was logged. The shapes have no pixel check here; they are for
// the eye.
TEST(DemoScene, DrawsEveryScriptAndPicture) {
    TempFolder assets;
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(assets.path() + "/check.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
           "<path d='M15 55 L40 80 L88 22' fill='none' stroke='#fff' stroke-width='14' stroke-linecap='round'/></svg>";

    Scene scene;
    scene.SetColor("backgroundColor", Color{0.1f, 0.15f, 0.3f, 1});
    scene.SetTextLanguage("ja");
    scene.AddSprite({"check", {100, 100}, "svg:check.svg"});
    SceneObject& panel = MakeObject(scene, "panel", nullptr, {0, 0}, {1300, 2400});
    Image& panelImage = panel.AddImage();
    panelImage.SetSprite(scene.AddSprite({"panel", {100, 100}, "roundrect:60"}));
    panelImage.SetColor(Color{0.95f, 0.95f, 0.9f, 1});
    panel.AddOutline(Color{0.2f, 0.6f, 0.4f, 1}, 12);

    struct Line {
        const char* name;
        const char* text;
        float y;
    };
    // Lines sit 250 units apart in boxes 220 high, so ink from one can't be counted for its
    // neighbour. The Arabic text is already shaped and stored last letter first, in the order it
    // reads from left to right on screen. The last two lines share two characters whose usual
    // shapes differ between Japanese and Chinese.
    const Line lines[] = {
        {"english", "Tryptophan <color=#2E9E6A>right</color> <sprite=0> <size=60%>small</size> <b>literal</b>", 950},
        {"greek", "Τρυπτοφάνη — Триптофан", 700},
        {"arabic", "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 123", 450},
        {"japanese", "トリプトファン 直骨", 200},
        {"chinese", "色氨酸 直骨", -50},
    };
    for (const Line& line : lines) {
        SceneObject& o = MakeObject(scene, line.name, &panel, {0, line.y}, {1200, 220});
        TextLabel& label = o.AddText();
        label.SetText(line.text);
        label.SetColor(Color{0.1f, 0.1f, 0.15f, 1});
        label.SetFontSize(80);
        label.SetIconSet("marks");
        if (std::string(line.name) == "chinese") label.SetMaterial("Regular");
    }
    SceneObject& autoBox = MakeObject(scene, "auto", &panel, {0, -350}, {600, 250});
    TextLabel& autoLabel = autoBox.AddText();
    autoLabel.SetText("Automatic size shrinks this long sentence to fit the box");
    autoLabel.SetColor(Color{0.6f, 0.1f, 0.1f, 1});
    autoLabel.SetAutoSize(true);
    autoLabel.SetFontSizeMin(18);
    autoLabel.SetFontSizeMax(90);
    // With alpha 0 this picture should leave no trace on the panel or the text.
    autoBox.AddImage().SetColor(Color{1, 1, 1, 0});

    SceneObject& tilted = MakeObject(scene, "tilted", &panel, {-300, -800}, {400, 200});
    tilted.SetLocalEulerAngles({0, 0, 30});
    Image& tiltedImage = tilted.AddImage();
    tiltedImage.SetSprite(scene.FindSprite("panel"));
    tiltedImage.SetColor(Color{0.9f, 0.5f, 0.1f, 1});
    // The text has no angle of its own; it leans because its parent is turned by 30 degrees.
    TextLabel& tiltedText = MakeObject(scene, "tiltedText", &tilted, {0, 0}, {400, 200}).AddText();
    tiltedText.SetText("Tilted");
    tiltedText.SetColor(Color{1, 1, 1, 1});
    tiltedText.SetFontSize(70);

    SceneObject& mark = MakeObject(scene, "mark", &panel, {350, -800}, {300, 300});
    Image& markImage = mark.AddImage();
    markImage.SetSprite(scene.FindSprite("check"));
    markImage.SetColor(Color{0.18f, 0.62f, 0.42f, 1});
    mark.AddOutline(Color{0, 0, 0, 1}, 8);

    SceneObject& dot = MakeObject(scene, "dot", &panel, {0, -1050}, {200, 200});
    Image& dotImage = dot.AddImage();
    dotImage.SetSprite(scene.AddSprite({"dot", {100, 100}, "circle"}));
    dotImage.SetColor(Color{0.8f, 0.2f, 0.2f, 0.6f});

    Target target(540, 1000, assets.path());
    // The labels name this set. It has one entry, so index 0 in the english line's sprite tag
    // means the check mark. It must be set before Draw.
    target.picture().SetIconSets({{"marks", {"check"}}});
    target.Draw(scene);
    // Every line of text left ink inside its box.
    const CanvasFit fit = CanvasFit::For(540, 1000);
    // Canvas y 1150 is inside the panel, whose top is at 1200, and above the first text box, which
    // ends at 1060. The pixel there is the bare panel colour.
    const Rgba paper = target.Pixel(270, static_cast<int>(fit.CanvasToPixels({0, 1150}).y));
    for (const Line& line : lines) {
        // Canvas y grows upwards and pixel y downwards, so the top of the box is line.y + 110. For
        // the english line that is 1060 down to 840.
        const Vec2 topLeft = fit.CanvasToPixels({-600, line.y + 110});
        const Vec2 bottomRight = fit.CanvasToPixels({600, line.y - 110});
        EXPECT_GT(target.CountNot(paper, static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                                  static_cast<int>(bottomRight.x), static_cast<int>(bottomRight.y)), 300)
            << line.name;
    }
    for (const std::string& l : target.log.lines) ADD_FAILURE() << l;

    if (const char* out = std::getenv("RESIDUE_RENDER_DEMO_OUT")) {
        RecordingLog log;
        const std::filesystem::path path(out);
        // This second drawing shares nothing with the target but the scene and the assets, so it
        // needs the icon sets again. It has the same proportions at twice the size.
        PngScreenCapture atFolder(scene, assets.path(), path.parent_path().string(), 1080, 2000, log);
        atFolder.SetIconSets({{"marks", {"check"}}});
        EXPECT_TRUE(atFolder.Save(path.filename().string()));
        for (const std::string& l : log.lines) ADD_FAILURE() << l;
    }
}

}  // namespace
}  // namespace residue::test
