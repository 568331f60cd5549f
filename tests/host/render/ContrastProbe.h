#pragma once

// Measures how well each text label and icon on the current screen stands out
// from what is behind it, in two independent ways:
//  - from the scene's colours: the label's colour (its rich-text colours too)
//    laid over the colours of the shapes drawn under it, down to the backdrop
//    picture, at the middle of its glyphs;
//  - from the rendered pixels: the screen is drawn with and without the label;
//    the pixels that change are its glyphs, the same pixels without it are
//    what lies behind them.
// Ratios follow WCAG 2.1 (relative luminance of sRGB colours).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "RenderTestSupport.h"
#include "host/render/LayeredPicture.h"
#include "platform/Scene.h"

namespace residue::test {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1, sRGB
};

double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);
// `top` with alpha laid over an opaque `bottom`.
Rgb Over(Rgb top, double alpha, Rgb bottom);

struct Measured {
    const SceneObject* object = nullptr;
    std::string what;            // the label's text, or the icon's sprite
    double sceneRatio = 0.0;     // from the scene's colours
    double pixelRatio = 0.0;     // from the rendered pixels
    int glyphPixels = 0;         // pixels the label or icon changes on screen
    Color colour;                // the label's or picture's own colour
    // A control switched off: its button takes no taps and it is drawn faded.
    bool switchedOff = false;
    double Worst() const { return sceneRatio < pixelRatio ? sceneRatio : pixelRatio; }
};

class ContrastProbe {
public:
    ContrastProbe(Scene& scene, const std::string& assets, int width, int height);
    ~ContrastProbe();
    ContrastProbe(const ContrastProbe&) = delete;
    ContrastProbe& operator=(const ContrastProbe&) = delete;

    // Takes the screen as it stands now; call before measuring it.
    void Prepare();
    // Every label that shows on screen, under `within` when given.
    std::vector<Measured> Labels(const SceneObject* within = nullptr);
    // Every icon (a picture of the icon set) and small round indicator that
    // shows on screen, under `within` when given.
    std::vector<Measured> Icons(const SceneObject* within = nullptr);

private:
    // Objects in the order they are drawn, with the group alpha each inherits.
    struct Drawn {
        const SceneObject* object;
        float alpha;
    };
    const std::vector<PixelRect>& Redraw();
    Rgb BackdropAt(float x, float y) const;
    const Image* ShapeAt(const Drawn& drawn, Vec2 canvasPoint) const;
    // The worst ratio of the inks (colour, alpha) of `object` at a canvas
    // point, laid over the shapes drawn before it (its own picture among them
    // when `ownPictureBehind`) and under those drawn after it.
    double SceneRatio(const SceneObject& object, bool ownPictureBehind, Vec2 canvasPoint,
                      const std::vector<std::pair<Rgb, double>>& inks) const;
    // A measurement of the drawn object, its ratios still to be found.
    static Measured Begin(const Drawn& drawn, std::string what, Color colour);
    // Compares the full frame with one in which `faint(true)` made the item all
    // but transparent; the ink's centre is given in canvas units.
    bool MeasurePixels(const std::function<void(bool)>& faint, Measured& out, Vec2& inkCentre);

    Scene& scene_;
    int width_, height_;
    RecordingLog log_;
    std::unique_ptr<LayeredPicture> drawer_;
    std::vector<std::uint32_t> output_, full_, backdrop_;
    std::vector<Drawn> drawOrder_;
};

}  // namespace residue::test
