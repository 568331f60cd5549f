// A change on a cached layer shows in the very next layered frame: a text, a
// colour, an object turned off, a drifting picture, a window resize. Each
// frame is compared with a full redraw of the same scene, pixel for pixel.

#include <cctype>
#include <fstream>
#include <functional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace residue::test {
namespace {

// Owns an SDL surface and frees it at the end of its scope. A View points into its pixels, so it
// must not outlive it.
class OwnSurface {
public:
    OwnSurface(int w, int h) : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~OwnSurface() { SDL_FreeSurface(surface_); }
    // SDL gives the pitch in bytes while the view counts 32-bit pixels, hence the division by 4.
    PixelView View() const { return {static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4}; }
    SDL_Surface* get() const { return surface_; }

private:
    SDL_Surface* surface_;
};

// Counts pixels whose red, green or blue differ. The mask drops the top byte, alpha, so 0xFF102030
// and 0x00102030 count as equal. Both surfaces must have the same size, as the loops follow the
// first.
int PixelsThatDiffer(SDL_Surface* a, SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if ((reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch)[x] ^
                 reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch)[x]) & 0xFFFFFFu)
                ++count;
    return count;
}

// A backdrop root with a drifting picture, and an interface with a label and a box.
struct LayeredScene {
    // Builds two roots, the background first and the interface after it. The shape is mostly
    // transparent and tilted, so redrawing it also needs what lies beneath.
    LayeredScene() {
        BlackBackground(scene);
        SceneObject& background = MakeObject(scene, "background", nullptr, {0, 0}, {1440, 2560});
        background.SetTag("WindowBackground");
        MakeImage(scene, "backdrop", &background, {0, 0}, {1440, 2560}, "roundrect:0", Color{0.1f, 0.2f, 0.5f, 1});
        SceneObject& drifting = MakeObject(scene, "drifting", &background, {0, 0}, {1440, 2560});
        Image& shape = MakeImage(scene, "shape", &drifting, {-300, 600}, {400, 300}, "circle", Color{1, 1, 1, 0.2f});
        shape.owner().SetLocalEulerAngles({0, 0, 15});
        SceneObject& ui = MakeObject(scene, "ui", nullptr, {0, 0}, {1440, 2560});
        box = &MakeImage(scene, "box", &ui, {300, -500}, {500, 400}, "roundrect:40", Color{0.9f, 0.3f, 0.2f, 1});
        label = &MakeObject(scene, "label", &ui, {0, 200}, {1200, 300}).AddText();
        label->SetText("Alanine");
        label->SetColor(Color{1, 1, 1, 1});
        label->SetFontSize(120);
    }
    Scene scene;
    Image* box = nullptr;
    TextLabel* label = nullptr;
};

// The words in what serve both as the failure message and, through CaseName, as the test's name.
struct ChangeCase {
    const char* what;
    std::function<void(LayeredScene&)> change;
};

class LayerChanges : public ::testing::TestWithParam<ChangeCase> {};

// The whole picture drawn afresh by a drawing that has never seen the scene.
class FullRedraw {
public:
    FullRedraw(int w, int h) : surface_(w, h) {}
    // A new LayeredPicture for every call means nothing is cached. The surface is reused, though:
    // the next Draw overwrites the picture returned here.
    SDL_Surface* Draw(const Scene& scene) {
        LayeredPicture picture("/nonexistent", log_);
        picture.DrawAll(scene, surface_.View());
        return surface_.get();
    }

private:
    RecordingLog log_;
    OwnSurface surface_;
};

// One drawing is kept up to date across the change, while full supplies the expected picture
// before and after it.
TEST_P(LayerChanges, ShowInTheNextFrame) {
    LayeredScene s;
    RecordingLog log;
    OwnSurface out(180, 320);
    LayeredPicture layered("/nonexistent", log);
    FullRedraw full(180, 320);
    ASSERT_FALSE(layered.Update(s.scene, out.View()).empty());
    // The scene is at rest, so these updates must report no damage; otherwise the later check for
    // damage would prove nothing.
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(layered.Update(s.scene, out.View()).empty());

    OwnSurface before(180, 320);
    // The copy is needed because full draws into one surface. Without it, before and after would
    // be the same pixels and the comparison between them would give 0.
    SDL_BlitSurface(full.Draw(s.scene), nullptr, before.get(), nullptr);
    EXPECT_EQ(PixelsThatDiffer(out.get(), before.get()), 0);

    // The change is made on the scene alone. Nothing tells the drawing about it, so Update has to
    // find it.
    GetParam().change(s);
    EXPECT_FALSE(layered.Update(s.scene, out.View()).empty()) << GetParam().what;
    SDL_Surface* after = full.Draw(s.scene);
    // Guards the next check: a change with no visible effect would let a stale picture pass.
    EXPECT_GT(PixelsThatDiffer(before.get(), after), 0) << GetParam().what << " changed nothing";
    EXPECT_EQ(PixelsThatDiffer(out.get(), after), 0) << GetParam().what;
    // Once drawn, an unchanged scene costs nothing.
    EXPECT_TRUE(layered.Update(s.scene, out.View()).empty()) << GetParam().what;
}

// At 180 pixels for 1440 units, 8 units make a pixel, so the drifting shape moves 5 pixels. The
// box moved to {-200, 300} ends up under the label, so both must be redrawn in the right order.
const ChangeCase kChanges[] = {
    {"text", [](LayeredScene& s) { s.label->SetText("Glycine"); }},
    {"text colour", [](LayeredScene& s) { s.label->SetColor(Color{0.2f, 1, 0.2f, 1}); }},
    {"picture colour", [](LayeredScene& s) { s.box->SetColor(Color{0.2f, 0.3f, 0.9f, 1}); }},
    {"object turned off", [](LayeredScene& s) { s.box->owner().SetActive(false); }},
    {"picture switched off", [](LayeredScene& s) { s.box->SetEnabled(false); }},
    {"drifting picture moved", [](LayeredScene& s) { s.scene.Find("shape")->SetAnchoredPosition({-300, 560}); }},
    {"backdrop colour", [](LayeredScene& s) { s.scene.Find("backdrop")->image()->SetColor(Color{0.5f, 0.2f, 0.1f, 1}); }},
    {"moved behind the interface", [](LayeredScene& s) { s.box->owner().SetAnchoredPosition({-200, 300}); }},
    {"text language", [](LayeredScene& s) { s.scene.SetTextLanguage("ja"); s.label->SetText("アラニン"); }},
};

// GoogleTest takes letters, digits and underscores in a test name, so spaces are dropped: "text
// colour" becomes "textcolour". Two cases must not come out alike. The cast is there because
// isalnum is undefined for negative values.
std::string CaseName(const ::testing::TestParamInfo<ChangeCase>& change) {
    std::string name;
    for (const char* c = change.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerChanges, ::testing::ValuesIn(kChanges), CaseName);

TEST(LayerResize, ANewOutputSizeDrawsEverythingAgain) {
    LayeredScene s;
    RecordingLog log;
    LayeredPicture layered("/nonexistent", log);
    OwnSurface small(180, 320);
    layered.Update(s.scene, small.View());
    OwnSurface wide(400, 320);  // margins at both sides
    const std::vector<PixelRect>& changed = layered.Update(s.scene, wide.View());
    std::int64_t area = 0;
    // The areas must add up to 128000 pixels, the whole window with its margins. The comparison
    // below then checks what was drawn there.
    for (const PixelRect& r : changed) area += r.Area();
    EXPECT_EQ(area, 400 * 320);
    FullRedraw full(400, 320);
    EXPECT_EQ(PixelsThatDiffer(wide.get(), full.Draw(s.scene)), 0);
}

// Only the place of what changed is redrawn, not the whole picture.
TEST(LayerDamage, AChangedPictureRedrawsOnlyAroundIt) {
    LayeredScene s;
    RecordingLog log;
    LayeredPicture layered("/nonexistent", log);
    OwnSurface out(180, 320);
    layered.Update(s.scene, out.View());
    s.box->SetColor(Color{0.1f, 0.9f, 0.1f, 1});
    const std::vector<PixelRect>& changed = layered.Update(s.scene, out.View());
    ASSERT_FALSE(changed.empty());
    PixelRect all;
    // The union is one rectangle around all damage, so even a small stray piece far from the box
    // makes it too large.
    for (const PixelRect& r : changed) all = all.Union(r);
    const CanvasFit fit = CanvasFit::For(180, 320);
    const Vec2 centre = fit.CanvasToPixels({300, -500});
    // The box is 500 x 400 units, 62.5 x 50 pixels; its damage is little more.
    const PixelRect box{static_cast<int>(centre.x) - 31, static_cast<int>(centre.y) - 25, static_cast<int>(centre.x) + 31,
                        static_cast<int>(centre.y) + 25};
    EXPECT_TRUE(all.Contains(box));
    // The box is 62 x 50 pixels, so the limit is 78 x 66 = 5148 out of 57600 in the picture.
    EXPECT_LE(all.Area(), (box.Width() + 16) * (box.Height() + 16));
}

// A thin outline that moves damages the blocks along its strokes, not its whole box.
TEST(LayerDamage, AMovedOutlineDamagesLittleMoreThanItsStrokes) {
    TempFolder assets;
    std::ofstream(assets.path() + "/ring.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
           "<circle cx='50' cy='50' r='45' fill='none' stroke='#fff' stroke-width='4'/></svg>";
    Scene scene;
    BlackBackground(scene);
    Image& ring = MakeImage(scene, "ring", nullptr, {0, 0}, {1200, 1200}, "svg:ring.svg", Color{1, 1, 1, 0.3f});
    RecordingLog log;
    LayeredPicture layered(assets.path(), log);
    OwnSurface out(360, 640);  // 300 x 300 pixels of ring
    layered.Update(scene, out.View());
    // At a quarter of a pixel per unit, 4 units are one pixel. The ring is translucent, so old
    // strokes left in place would show in the final comparison.
    ring.owner().SetAnchoredPosition({0, -4});  // one pixel down
    std::int64_t area = 0;
    for (const PixelRect& r : layered.Update(scene, out.View())) area += r.Area();
    EXPECT_GT(area, 0);
    // The stroke is 12 pixels wide at a radius of 135, about 10200 pixels in all. The limit of
    // 30000 leaves room for whole blocks along it, yet is far below the 90000 of the full box.
    EXPECT_LT(area, 300 * 300 / 3);
    // FullRedraw won't do here, as its assets folder doesn't hold ring.svg. Both drawings write to
    // the same log, so a complaint from either fails the test.
    LayeredPicture fresh(assets.path(), log);
    OwnSurface whole(360, 640);
    fresh.DrawAll(scene, whole.View());
    EXPECT_EQ(PixelsThatDiffer(out.get(), whole.get()), 0);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace residue::test
