/*
 * Checks how a window of some size is fitted to the 1440 x 2560 canvas, and that points convert
 * between canvas units and pixels in both directions. The smaller of the two side ratios becomes
 * the scale, and the spare room is split evenly into margins.
 */
#include "host/render/CanvasFit.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

struct FitCase {
    int width, height;
    float scale, left, top;
};

TEST(CanvasFit, KeepsTheProportionAndCentresTheCanvas) {
    const FitCase cases[] = {
        {1440, 2560, 1.0f, 0.0f, 0.0f},      // exact
        {540, 960, 0.375f, 0.0f, 0.0f},       // same proportion
        {1000, 1000, 1000.0f / 2560.0f, (1000.0f - 1440.0f * 1000.0f / 2560.0f) / 2.0f, 0.0f},  // wide: side margins
        {720, 2560, 0.5f, 0.0f, (2560.0f - 1280.0f) / 2.0f},  // tall: top and bottom margins
    };
    for (const FitCase& c : cases) {
        const CanvasFit fit = CanvasFit::For(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_NEAR(fit.left, c.left, 1e-3);
        EXPECT_NEAR(fit.top, c.top, 1e-3);
        EXPECT_NEAR(fit.width / fit.height, 1440.0f / 2560.0f, 1e-5);
    }
}

TEST(CanvasFit, MapsCanvasPointsWithYUpAndBack) {
    const CanvasFit fit = CanvasFit::For(1000, 1000);
    const Vec2 centre = fit.CanvasToPixels({0, 0});
    EXPECT_FLOAT_EQ(centre.x, 500.0f);
    EXPECT_FLOAT_EQ(centre.y, 500.0f);
    // The canvas origin is its centre, so its top left corner is (-720, 1280). At 1000 x 1000 the
    // scale is 0.390625 and the canvas 562.5 pixels wide, which puts that corner at x = 218.75, y
    // = 0.
    const Vec2 topLeft = fit.CanvasToPixels({-720, 1280});
    EXPECT_NEAR(topLeft.x, fit.left, 1e-3);
    EXPECT_NEAR(topLeft.y, 0.0f, 1e-3);
    const Vec2 up = fit.CanvasToPixels({0, 100});
    EXPECT_LT(up.y, centre.y);  // y up on the canvas is up on screen
    const Vec2 back = fit.PixelsToCanvas(fit.CanvasToPixels({123.0f, -456.0f}));
    EXPECT_NEAR(back.x, 123.0f, 1e-3);
    EXPECT_NEAR(back.y, -456.0f, 1e-3);
    EXPECT_FALSE(fit.ContainsPixel({5.0f, 500.0f}));  // in the left margin
    EXPECT_TRUE(fit.ContainsPixel({500.0f, 500.0f}));
}

TEST(CanvasFit, EmptyWindowMapsNothing) {
    const CanvasFit fit = CanvasFit::For(0, 0);
    EXPECT_EQ(fit.scale, 0.0f);
    // With a scale of 0 the mapping back cannot divide by it; the result must be the origin.
    const Vec2 p = fit.PixelsToCanvas({10, 10});
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
}

}  // namespace
}  // namespace residue
