// A change on a cached layer shows in the very next layered frame: a text, a
// colour, an object turned off, a drifting picture, a window resize. Each
// frame is compared with a full redraw of the same scene, pixel for pixel.

#include <cctype>
#include <functional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace residue::test {
namespace {

class OwnSurface {
public:
    OwnSurface(int w, int h) : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~OwnSurface() { SDL_FreeSurface(surface_); }
    PixelView View() const { return {static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4}; }
    SDL_Surface* get() const { return surface_; }

private:
    SDL_Surface* surface_;
};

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

struct ChangeCase {
    const char* what;
    std::function<void(LayeredScene&)> change;
};

class LayerChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(LayerChanges, ShowInTheNextFrame) {
    LayeredScene s;
    RecordingLog log;
    OwnSurface out(180, 320);
    Target layered(4, 4, "/nonexistent");
    Target full(180, 320, "/nonexistent");
    ASSERT_FALSE(layered.renderer().DrawLayered(s.scene, out.View()).empty());
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(layered.renderer().DrawLayered(s.scene, out.View()).empty());

    full.Draw(s.scene);
    OwnSurface before(180, 320);
    SDL_BlitSurface(full.surface(), nullptr, before.get(), nullptr);

    GetParam().change(s);
    EXPECT_FALSE(layered.renderer().DrawLayered(s.scene, out.View()).empty()) << GetParam().what;
    full.Draw(s.scene);
    EXPECT_GT(PixelsThatDiffer(before.get(), full.surface()), 0) << GetParam().what << " changed nothing";
    EXPECT_EQ(PixelsThatDiffer(out.get(), full.surface()), 0) << GetParam().what;
    // Once drawn, an unchanged scene costs nothing.
    EXPECT_TRUE(layered.renderer().DrawLayered(s.scene, out.View()).empty()) << GetParam().what;
}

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

std::string CaseName(const ::testing::TestParamInfo<ChangeCase>& change) {
    std::string name;
    for (const char* c = change.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerChanges, ::testing::ValuesIn(kChanges), CaseName);

TEST(LayerResize, ANewOutputSizeDrawsEverythingAgain) {
    LayeredScene s;
    Target layered(4, 4, "/nonexistent");
    OwnSurface small(180, 320);
    layered.renderer().DrawLayered(s.scene, small.View());
    OwnSurface wide(400, 320);  // margins at both sides
    const std::vector<PixelRect>& changed = layered.renderer().DrawLayered(s.scene, wide.View());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], (PixelRect{0, 0, 400, 320}));
    Target full(400, 320, "/nonexistent");
    full.Draw(s.scene);
    EXPECT_EQ(PixelsThatDiffer(wide.get(), full.surface()), 0);
}

// Only the place of what changed is redrawn, not the whole picture.
TEST(LayerDamage, AMovedPictureRedrawsOnlyAroundIt) {
    LayeredScene s;
    Target layered(4, 4, "/nonexistent");
    OwnSurface out(180, 320);
    layered.renderer().DrawLayered(s.scene, out.View());
    s.box->SetColor(Color{0.1f, 0.9f, 0.1f, 1});
    const std::vector<PixelRect>& changed = layered.renderer().DrawLayered(s.scene, out.View());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_LT(changed[0].Area(), 180 * 320 / 4);
    const CanvasFit fit = CanvasFit::For(180, 320);
    const Vec2 centre = fit.CanvasToPixels({300, -500});
    EXPECT_TRUE(changed[0].Contains({static_cast<int>(centre.x) - 20, static_cast<int>(centre.y) - 15,
                                     static_cast<int>(centre.x) + 20, static_cast<int>(centre.y) + 15}));
}

}  // namespace
}  // namespace residue::test
