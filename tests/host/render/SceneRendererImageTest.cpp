#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "host/render/PngWriter.h"
#include "host/render/SceneRenderer.h"

namespace residue::test {
namespace {

// 144 x 256 pixels: one pixel is 10 layout units, the canvas centre is (72, 128).
constexpr int kW = 144, kH = 256;

TEST(SceneRendererImage, TintedPictureLandsAtItsRectangle) {
    Scene scene;
    BlackBackground(scene);
    MakeImage(scene, "box", nullptr, {200, 300}, {400, 200}, "roundrect:0", kRedColor);
    Target target(kW, kH);
    target.Draw(scene);
    // Centre (72 + 20, 128 - 30) = (92, 98), 40 x 20 pixels: x 72..112, y 88..108.
    EXPECT_TRUE(PixelIs(target.surface(), 92, 98, kRed));
    // Two samples lie just inside opposite corners; the black ones below lie two pixels outside
    // each edge, so a shift or a wrong size is caught on the side where it happens.
    EXPECT_TRUE(PixelIs(target.surface(), 73, 89, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 110, 106, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 70, 98, kBlack));
    EXPECT_TRUE(PixelIs(target.surface(), 114, 98, kBlack));
    EXPECT_TRUE(PixelIs(target.surface(), 92, 86, kBlack));
    EXPECT_TRUE(PixelIs(target.surface(), 92, 110, kBlack));
    // The exact count of 800 also rules out stray pixels elsewhere and soft edges that spread past
    // the rectangle.
    EXPECT_EQ(target.CountNot(kBlack, 0, 0, kW, kH), 40 * 20);
}

// In a window taller than the canvas the interface may reach into the margins
// above and below it (the shared buttons keep to the bottom edge there); in
// one wider than the canvas nothing shows beside it.
TEST(SceneRendererImage, TheInterfaceReachesIntoTheMarginsOfATallWindowOnly) {
    Scene scene;
    BlackBackground(scene);
    // 200 layout units below the canvas's bottom edge, and 200 beside its right edge.
    MakeImage(scene, "below", nullptr, {0, -1380}, {400, 100}, "roundrect:0", kRedColor);
    MakeImage(scene, "beside", nullptr, {820, 0}, {100, 400}, "roundrect:0", kRedColor);
    {
        Target tall(144, 296);  // 10 units a pixel, 20 pixels of margin above and below
        tall.Draw(scene);
        EXPECT_TRUE(PixelIs(tall.surface(), 72, 296 - 20 + 10, kRed));  // (0, -1380) is 10 pixels into the margin
        EXPECT_EQ(tall.CountNot(kBlack, 0, 0, 144, 296), 40 * 10);       // but nothing beside the canvas
    }
    {
        Target wide(184, 256);  // 20 pixels of margin on either side
        wide.Draw(scene);
        EXPECT_EQ(wide.CountNot(kBlack, 0, 0, 184, 256), 0);
    }
}

// White on black makes the green channel equal to the combined alpha: 0.5 x 0.5 x 255 is 63.75,
// hence 64. The tolerance of 3 leaves room for rounding in the blending steps.
TEST(SceneRendererImage, AlphaMultipliesImageAndGroupAlpha) {
    struct Case {
        float imageAlpha, groupAlpha;
        int expected;
    };
    for (const Case c : {Case{1.0f, 1.0f, 255}, Case{0.5f, 1.0f, 128}, Case{0.5f, 0.5f, 64}, Case{1.0f, 0.0f, 0}}) {
        Scene scene;
        BlackBackground(scene);
        SceneObject& group = MakeObject(scene, "group", nullptr, {0, 0}, {1440, 2560});
        group.SetGroupAlpha(c.groupAlpha);
        MakeImage(scene, "box", &group, {0, 0}, {400, 400}, "roundrect:0", Color{1, 1, 1, c.imageAlpha});
        Target target(kW, kH);
        target.Draw(scene);
        SCOPED_TRACE(std::to_string(c.imageAlpha) + " x " + std::to_string(c.groupAlpha));
        EXPECT_NEAR(target.Pixel(72, 128).g, c.expected, 3);
    }
}

TEST(SceneRendererImage, RotationAndScaleAreInheritedFromParents) {
    Scene scene;
    BlackBackground(scene);
    SceneObject& parent = MakeObject(scene, "parent", nullptr, {0, 0}, {100, 100});
    // A positive angle turns counterclockwise, so the child's offset to the right becomes an
    // offset upwards. The bar is then centred at y 98 and covers rows 68 to 128.
    parent.SetLocalEulerAngles({0, 0, 90});
    // A wide bar 600 x 100 at 300 units to the right of the parent turns into a
    // tall bar above the centre.
    MakeImage(scene, "bar", &parent, {300, 0}, {600, 100}, "roundrect:0", kRedColor);
    Target target(kW, kH);
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128 - 30, kRed));  // above the centre
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128 - 55, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 30, 128, kBlack));  // not where it was before turning
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 10, 128 - 30, kBlack));  // 10 px wide bar: x 67..77

    // Turning back first separates the two effects: from here on only the scale can move or
    // enlarge the bar.
    parent.SetLocalEulerAngles({0, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    target.Draw(scene);
    // Doubled: the bar now spans 1200 x 200 units, centred 600 units right.
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 60 + 10, 128, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 60, 128 + 8, kRed));
    // The doubled bar is 20 pixels high, rows 118 to 138, so row 136 is inside and row 140 is
    // outside.
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 60, 128 + 12, kBlack));
}

TEST(SceneRendererImage, DisabledCanvasAndInactiveObjectsHideEverythingUnder) {
    Scene scene;
    BlackBackground(scene);
    SceneObject& screen = MakeObject(scene, "screen", nullptr, {0, 0}, {1440, 2560});
    // The reference is used again after more objects have been added, so the test relies on the
    // canvas staying where it is in memory.
    Canvas& canvas = screen.AddCanvas();
    MakeImage(scene, "inner", &screen, {0, 0}, {400, 400}, "roundrect:0", kRedColor);
    SceneObject& other = MakeObject(scene, "other", nullptr, {0, 800}, {400, 400});
    MakeImage(scene, "otherChild", &other, {0, 0}, {400, 400}, "roundrect:0", kRedColor);
    Target target(kW, kH);

    target.Draw(scene);
    // Both boxes must be visible first, otherwise the empty picture at the end would prove
    // nothing. The second one sits 800 units up, at row 128 - 80 = 48.
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 72, 48, kRed));

    // The two ways of hiding are tried on separate branches, and in each the red image belongs to
    // a child. Neither child is touched itself, so the state has to be taken from the parent.
    canvas.SetEnabled(false);
    other.SetActive(false);
    target.Draw(scene);
    EXPECT_EQ(target.CountNot(kBlack, 0, 0, kW, kH), 0);
}

// The squares are 80, 40 and 20 pixels wide around x 72. Sampling at 72, 87 and 102 therefore
// meets the second child, then the first, then the parent.
TEST(SceneRendererImage, ChildrenDrawOverParentsInSiblingOrder) {
    Scene scene;
    BlackBackground(scene);
    Image& parent = MakeImage(scene, "parent", nullptr, {0, 0}, {800, 800}, "roundrect:0", Color{0, 0, 1, 1});
    Image& first = MakeImage(scene, "first", &parent.owner(), {0, 0}, {400, 400}, "roundrect:0", Color{0, 1, 0, 1});
    MakeImage(scene, "second", &parent.owner(), {0, 0}, {200, 200}, "roundrect:0", kRedColor);
    Target target(kW, kH);
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 15, 128, (Rgba{0, 255, 0, 255})));
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 30, 128, (Rgba{0, 0, 255, 255})));
    // As last sibling the larger green square is drawn after the red one and covers it completely.
    first.owner().SetAsLastSibling();
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128, (Rgba{0, 255, 0, 255})));
}

TEST(SceneRendererImage, MarginsTakeTheBackgroundColourAndClipTheCanvas) {
    Scene scene;
    // The scale follows the height, 256 / 2560 = 0.1, which makes the canvas 144 pixels wide and
    // leaves (300 - 144) / 2 = 78 on each side. The bar would be 400 pixels wide, more than the
    // whole output, so without clipping it would reach both margins.
    scene.SetColor("backgroundColor", Color{0, 1, 0, 1});
    // Wider than the canvas: it must not spill into the margins.
    MakeImage(scene, "wide", nullptr, {0, 0}, {4000, 400}, "roundrect:0", kRedColor);
    Target target(300, 256);  // canvas 144 wide at x 78..222
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 10, 128, (Rgba{0, 255, 0, 255})));
    EXPECT_TRUE(PixelIs(target.surface(), 290, 128, (Rgba{0, 255, 0, 255})));
    EXPECT_TRUE(PixelIs(target.surface(), 80, 128, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 220, 128, kRed));

    Scene plain;
    Target second(300, 256);
    second.Draw(plain);
    // The default colour is compared loosely, by how far blue exceeds the other channels, so its
    // exact shade can be changed without touching this test.
    const Rgba margin = second.Pixel(5, 5);
    EXPECT_GT(margin.b, margin.r + 30);  // deep blue when the scene names no background
    EXPECT_GT(margin.b, margin.g + 30);
}

// The background root covers the whole output, margins included, while the
// rest of the scene stays inside the canvas.
TEST(SceneRendererImage, WindowBackgroundFillsTheMargins) {
    Scene scene;
    scene.SetColor("backgroundColor", Color{0, 1, 0, 1});
    SceneObject& back = MakeImage(scene, "back", nullptr, {0, 0}, {1440, 2560}, "roundrect:0", kRedColor).owner();
    // The tag alone makes the difference: the image has just the canvas size, yet must be
    // stretched to reach x 10 and x 290.
    back.SetTag("WindowBackground");
    Target target(300, 256);  // canvas 144 wide at x 78..222
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 10, 128, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 290, 5, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 150, 250, kRed));

    // Without that tag the same image is held to the canvas again and the scene's background
    // colour shows beside it.
    back.SetTag("");
    Target plain(300, 256);
    plain.Draw(scene);
    EXPECT_TRUE(PixelIs(plain.surface(), 10, 128, (Rgba{0, 255, 0, 255})));
}

TEST(SceneRendererImage, PreserveAspectFitsThePictureInsideTheRect) {
    Scene scene;
    BlackBackground(scene);
    // The sprite's own size of 200 x 100 supplies the aspect. In a 400 x 400 rect the smaller
    // factor wins, min(400 / 200, 400 / 100) = 2, which gives 400 x 200.
    const SpriteId wide = scene.AddSprite({"wide", {200, 100}, "roundrect:0"});
    SceneObject& o = MakeObject(scene, "o", nullptr, {0, 0}, {400, 400});
    Image& image = o.AddImage();
    image.SetSprite(wide);
    image.SetColor(kRedColor);
    image.preserveAspect = true;
    Target target(kW, kH);
    target.Draw(scene);
    // 400 x 200 drawn in the middle of the 400 x 400 rect: rows 118..138.
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128 - 8, kRed));
    // Row 114 lies inside the rect, which starts at row 108, but above the fitted picture. A
    // picture stretched to the rect would be red here.
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128 - 14, kBlack));
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 18, 128, kRed));
}

TEST(SceneRendererImage, RoundedCornersAndOutlinesFollowTheShape) {
    Scene scene;
    BlackBackground(scene);
    Image& rounded = MakeImage(scene, "rounded", nullptr, {0, 0}, {400, 400}, "roundrect:100", kRedColor);
    Target target(kW, kH);
    target.Draw(scene);
    // Rect x 52..92, y 108..148; corner radius 10 px.
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128, kRed));
    // The corner's arc is centred at (62, 118). This pixel is about 12 away from it, beyond the
    // radius of 10, so it has to stay black.
    EXPECT_TRUE(PixelIs(target.surface(), 53, 109, kBlack));  // cut corner
    EXPECT_TRUE(PixelIs(target.surface(), 72, 109, kRed));     // straight edge

    rounded.owner().AddOutline(Color{0, 0, 1, 1}, 30);  // 3 px
    scene.MarkChanged();
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 72, 106, (Rgba{0, 0, 255, 255})));  // just above the top edge
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 72, 102, kBlack));  // beyond the border
    // The outline's outer corner has radius 10 + 3 = 13 around the same arc centre, and this pixel
    // is almost 15 away. An outline with square corners would cover it.
    EXPECT_TRUE(PixelIs(target.surface(), 51, 107, kBlack));  // the border is rounded too
}

TEST(SceneRendererImage, CircleFillsAnEllipse) {
    Scene scene;
    BlackBackground(scene);
    MakeImage(scene, "dot", nullptr, {0, 0}, {400, 400}, "circle", kRedColor);
    Target target(kW, kH);
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128, kRed));
    EXPECT_TRUE(PixelIs(target.surface(), 72, 110, kRed));
    // With a radius of 20 around (72, 128), this pixel is about 25 from the centre, though still
    // inside the square rect.
    EXPECT_TRUE(PixelIs(target.surface(), 54, 110, kBlack));
}

TEST(SceneRendererImage, PngAndSvgFilesAreDrawnAndMissingOnesReportedOnce) {
    TempFolder assets;
    std::vector<std::uint32_t> white(8 * 8, 0xFFFFFFFFu);
    const Result<> written = WritePng({white.data(), 8, 8, 8}, assets.path() + "/white.png");
    ASSERT_TRUE(written) << written.error();
    std::ofstream(assets.path() + "/half.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect x='0' y='0' width='10' height='20' fill='#fff'/></svg>";

    Scene scene;
    BlackBackground(scene);
    MakeImage(scene, "png", nullptr, {-300, 0}, {200, 200}, "png:white.png", kRedColor);
    MakeImage(scene, "svg", nullptr, {300, 0}, {400, 400}, "svg:half.svg", Color{0, 1, 0, 1});
    MakeImage(scene, "gone", nullptr, {0, 600}, {200, 200}, "png:missing.png", kRedColor);
    MakeImage(scene, "bad", nullptr, {0, -600}, {200, 200}, "jpeg:nothing", kRedColor);
    MakeObject(scene, "unknownId", nullptr, {0, 0}, {200, 200}).AddImage().SetSprite(99);
    MakeObject(scene, "noSprite", nullptr, {0, 0}, {200, 200}).AddImage();
    Target target(kW, kH, assets.path());
    target.Draw(scene);
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 72 - 30, 128, kRed));
    // The SVG fills its left half only: x 82..92 green, 92..112 black.
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 30 - 15, 128, (Rgba{0, 255, 0, 255})));
    EXPECT_TRUE(PixelIs(target.surface(), 72 + 30 + 10, 128, kBlack));
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128 - 60, kBlack));  // missing: nothing drawn
    int missing = 0, bad = 0, unknownId = 0;
    for (const std::string& line : target.log.lines) {
        if (line.find("missing.png") != std::string::npos) ++missing;
        if (line.find("jpeg:nothing") != std::string::npos) ++bad;
        if (line.find("unknownId") != std::string::npos) ++unknownId;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(bad, 1);
    EXPECT_EQ(unknownId, 1);
    EXPECT_EQ(target.log.lines.size(), 3u);  // an image without a sprite is simply empty
}

TEST(SceneRendererImage, OutlinesOfPicturesFollowTheirSilhouette) {
    TempFolder assets;
    std::ofstream(assets.path() + "/bar.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect x='5' y='0' width='10' height='20' fill='#fff'/></svg>";
    Scene scene;
    BlackBackground(scene);
    Image& bar = MakeImage(scene, "bar", nullptr, {0, 0}, {400, 400}, "svg:bar.svg", kRedColor);
    bar.owner().AddOutline(Color{0, 0, 1, 1}, 30);  // 3 px
    Target target(kW, kH, assets.path());
    target.Draw(scene);
    // The bar covers x 62..82 of the rect 52..92; its outline hugs it, not the rect.
    EXPECT_TRUE(PixelIs(target.surface(), 72, 128, kRed));
    // The 3 pixel outline covers x 59 to 62 and x 82 to 85. The black samples at 55 and 89 are
    // still inside the rect, where an outline around the rect's own shape could not explain blue
    // at 60.
    EXPECT_TRUE(PixelIs(target.surface(), 60, 128, (Rgba{0, 0, 255, 255})));
    EXPECT_TRUE(PixelIs(target.surface(), 84, 128, (Rgba{0, 0, 255, 255})));
    EXPECT_TRUE(PixelIs(target.surface(), 55, 128, kBlack));
    EXPECT_TRUE(PixelIs(target.surface(), 89, 128, kBlack));
}

TEST(SceneRendererImage, ScalingSmoothlyMakesFewTextures) {
    TempFolder assets;
    std::ofstream(assets.path() + "/dot.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><circle cx='10' cy='10' r='10' fill='#fff'/></svg>";
    Scene scene;
    Image& dot = MakeImage(scene, "dot", nullptr, {0, 0}, {400, 400}, "svg:dot.svg", kRedColor);
    // The label is a child of the dot, so one change of scale per step puts both the sprite cache
    // and the text cache to work.
    TextLabel& label = MakeObject(scene, "label", &dot.owner(), {0, 0}, {400, 400}).AddText();
    label.SetText("Grow");
    Target target(kW, kH, assets.path());
    // From a quarter to full size: drawn from the full-size pictures throughout.
    for (int step = 0; step <= 100; ++step) {
        const float scale = 0.25f + 0.75f * static_cast<float>(step) / 100.0f;
        dot.owner().SetLocalScale({scale, scale, 1});
        target.Draw(scene);
    }
    // Over 101 frames at different scales one texture and one text build must suffice; the smaller
    // sizes are scaled down while drawing.
    EXPECT_EQ(target.spriteCount(), 1u);
    EXPECT_EQ(target.textBuilds(), 1u);
    // Beyond full size, in a few steps of 2^(1/4): eight from 1 to 4.
    for (int step = 0; step <= 100; ++step) {
        const float scale = 1.0f + 3.0f * static_cast<float>(step) / 100.0f;
        dot.owner().SetLocalScale({scale, scale, 1});
        target.Draw(scene);
    }
    // One full-size picture plus eight steps gives at most nine, since 4 is 2^(8/4). A picture for
    // each frame would bring about a hundred.
    EXPECT_LE(target.spriteCount(), 9u);
    EXPECT_LE(target.textBuilds(), 9u);
    // At rest the picture is drawn at its exact size, filling its 40 x 40 pixel rect.
    EXPECT_TRUE(PixelIs(target.surface(), 72, 110, kRed));
}

TEST(SceneRendererImage, RedrawIsNeededOnlyAfterAChange) {
    Scene scene;
    Image& image = MakeImage(scene, "box", nullptr, {0, 0}, {400, 400}, "roundrect:0", kRedColor);
    // The software renderer draws into this surface, so the surface is freed after the renderer at
    // the end.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the scene renderer's life before the SDL renderer is destroyed, so
        // whatever it still holds there is released while that renderer exists.
        RecordingLog log;
        SceneRenderer sceneRenderer(renderer, "/nonexistent", log);
        EXPECT_TRUE(sceneRenderer.NeedsRedraw(scene));
        sceneRenderer.Draw(scene);
        EXPECT_FALSE(sceneRenderer.NeedsRedraw(scene));
        image.SetColor(Color{0, 1, 0, 1});
        EXPECT_TRUE(sceneRenderer.NeedsRedraw(scene));
        sceneRenderer.Draw(scene);
        EXPECT_FALSE(sceneRenderer.NeedsRedraw(scene));
        // A scene that has not been drawn yet needs a draw even though nothing in it was changed,
        // so the check must also tell scenes apart.
        Scene other;
        EXPECT_TRUE(sceneRenderer.NeedsRedraw(other));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(SceneRendererImage, RedrawIsNeededWhenTheWindowChangesSize) {
    // A real window is needed here because a renderer on a surface has a fixed output size. The
    // call is paired with SDL_QuitSubSystem at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 144, 256, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        RecordingLog log;
        SceneRenderer sceneRenderer(renderer, "/nonexistent", log);
        Scene scene;
        sceneRenderer.Draw(scene);
        EXPECT_FALSE(sceneRenderer.NeedsRedraw(scene));
        SDL_SetWindowSize(window, 200, 300);
        SDL_PumpEvents();
        int w = 0, h = 0;
        // Reads back the size the renderer really has. A driver may ignore the request, and then
        // there is no change to detect.
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w == 200) EXPECT_TRUE(sceneRenderer.NeedsRedraw(scene));
        else GTEST_SKIP() << "the video driver does not resize windows";
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace residue::test
