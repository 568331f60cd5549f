// Pictures kept compact: cut to their ink, or kept as alphas when white.
// Either way what is drawn from them is the very pixels the whole ARGB
// picture gives, at its own size, stretched, turned and mirrored.

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "host/render/CairoPixels.h"
#include "host/render/InkCrop.h"
#include "host/render/PictureRasteriser.h"
#include "host/render/SpriteSource.h"
#include "host/render/TransformCache.h"
#include "host/render/WhitePictures.h"
#include "TestHost.h"

namespace residue {
namespace {

// A w x h picture, empty but for a soft blob of random premultiplied pixels
// in the rectangle [x0, x1) x [y0, y1); white throughout when `white`.
CairoSurface Blob(int w, int h, int x0, int y0, int x1, int y1, bool white, unsigned seed = 3) {
    CairoSurface s = MakeArgbSurface(w, h);
    const PixelView p = DrawPixels(s.get());
    std::mt19937 random(seed);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t a = 1 + random() % 255;
            p.Row(y)[x] = white ? a * 0x01010101u : (a << 24) | ((random() % (a + 1)) << 16) | ((random() % (a + 1)) << 8);
        }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// The placed picture's pixels as they land on a canvas of the given size.
std::vector<std::uint32_t> Landed(const PlacedPicture& placed, int w, int h) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0);
    const PixelSource& p = placed.picture->pixels;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int cx = placed.x + x, cy = placed.y + y;
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
            out[static_cast<std::size_t>(cy) * w + cx] = p.whiteAlpha ? std::uint32_t{p.AlphaRow(y)[x]} * 0x01010101u : p.Row(y)[x];
        }
    return out;
}

CopyGeometry Geometry(float x, float y, float w, float h, double angle, bool flip) {
    CopyGeometry g;
    g.x = x;
    g.y = y;
    g.w = w;
    g.h = h;
    g.angle = angle;
    g.centerX = w * 0.4f;
    g.centerY = h * 0.6f;
    g.flip = flip;
    return g;
}

TEST(InkCrop, CutsToWhereThePictureShowsOrKeepsItWhole) {
    struct Case {
        int x0, y0, x1, y1;
        bool cut;
        int left, top, width, height;
    };
    const Case cases[] = {
        {5, 7, 6, 8, true, 5, 7, 1, 1},        // one pixel
        {3, 2, 30, 9, true, 3, 2, 27, 7},      // a line of text
        {0, 0, 0, 0, true, 0, 0, 1, 1},        // nothing shows: one empty pixel
        {1, 1, 39, 19, false, 0, 0, 0, 0},     // nearly all of it: kept whole
    };
    for (const Case& c : cases) {
        const CairoSurface whole = Blob(40, 20, c.x0, c.y0, c.x1, c.y1, false);
        int left = -1, top = -1;
        const CairoSurface cut = CropToInk(whole.get(), left, top);
        ASSERT_EQ(static_cast<bool>(cut), c.cut) << c.x0 << "," << c.y0;
        if (!cut) continue;
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
        const PixelSource part = ReadPixels(cut.get()), all = ReadPixels(whole.get());
        ASSERT_EQ(part.width, c.width);
        ASSERT_EQ(part.height, c.height);
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x) ASSERT_EQ(part.Row(y)[x], all.Row(top + y)[left + x]);
    }
}

TEST(WhitePictures, WhiteOnesBecomeAlphasAndComeBackTheSameOthersStayAsTheyAre) {
    CairoSurface white = Blob(13, 9, 0, 0, 13, 9, true);
    const std::vector<std::uint32_t> before(ReadPixels(white.get()).pixels, ReadPixels(white.get()).pixels + 13 * 9);
    const CairoSurface alpha = KeepWhiteAsAlpha(std::move(white));
    ASSERT_TRUE(IsAlphaOnly(alpha.get()));
    const CairoSurface back = WhiteFromAlpha(alpha.get());
    const PixelSource again = ReadPixels(back.get());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(again.Row(y)[x], before[static_cast<std::size_t>(y) * 13 + x]);
    CairoSurface coloured = Blob(13, 9, 0, 0, 13, 9, false);
    cairo_surface_t* kept = coloured.get();
    EXPECT_EQ(KeepWhiteAsAlpha(std::move(coloured)).get(), kept);
}

// Shapes are filled straight into alphas: the very alphas of the white ARGB
// picture, corners, odd sizes and radii larger than the shape included.
TEST(WhitePictures, ShapesFilledAsAlphasHoldTheAlphasOfTheirWhitePicture) {
    testing::RecordingLog log;
    PictureRasteriser pictures("/nonexistent", log);
    struct Case {
        const char* source;
        int width, height;
        float pixelsPerUnit;
    };
    for (const Case& c : {Case{"roundrect:40", 301, 97, 0.75f}, Case{"roundrect:24", 64, 64, 0.5f},
                          Case{"roundrect:500", 120, 45, 1.0f}, Case{"roundrect:0", 17, 9, 1.0f},
                          Case{"circle", 99, 99, 1.0f}, Case{"circle", 250, 31, 0.375f}}) {
        SCOPED_TRACE(c.source);
        const SpriteSource source = ParseSpriteSource(c.source);
        const CairoSurface argb = pictures.Rasterise(source, c.width, c.height, c.pixelsPerUnit);
        const CairoSurface alpha = pictures.ShapeAlpha(source, c.width, c.height, c.pixelsPerUnit);
        ASSERT_TRUE(argb && IsAlphaOnly(alpha.get()));
        const PixelSource white = ReadPixels(argb.get());
        ASSERT_TRUE(WhiteThroughout(white.pixels, white.width, white.height, white.pitch));
        const unsigned char* bytes = cairo_image_surface_get_data(alpha.get());
        const int stride = cairo_image_surface_get_stride(alpha.get());
        int partial = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t a = white.Row(y)[x] >> 24;
                ASSERT_EQ(bytes[y * stride + x], a) << x << ", " << y;
                partial += a > 0 && a < 255 ? 1 : 0;
            }
        // Curved edges are smoothed, and compared too.
        if (source.radius > 0.0f || source.kind == SpriteKind::Circle) {
            EXPECT_GT(partial, 0);
        }
    }
    EXPECT_TRUE(log.records.empty());
}

// Drawn as it is, stretched, turned and mirrored, a cut picture and a white
// one kept as alphas land the same pixels as the whole ARGB picture.
TEST(CompactPictures, DrawTheSamePixelsAsTheWholeArgbPicture) {
    const CopyGeometry ways[] = {
        Geometry(10.3f, 4.6f, 60, 30, 0.0, false),   // as it is
        Geometry(10.3f, 4.6f, 75, 41, 0.0, false),   // stretched
        Geometry(10.3f, 4.6f, 60, 30, 8.0, false),   // turned
        Geometry(10.3f, 4.6f, 48, 22, -13.0, true),  // all of it
    };
    for (const bool white : {false, true}) {
        const CairoSurface whole = Blob(60, 30, 17, 9, 41, 20, white);
        int left = 0, top = 0;
        CairoSurface cut = CropToInk(whole.get(), left, top);
        ASSERT_TRUE(cut);
        if (white) cut = KeepWhiteAsAlpha(std::move(cut));
        const InkFrame frame{left, top, 60, 30};
        for (const CopyGeometry& g : ways) {
            TransformCache cache;
            const PlacedPicture expected = cache.Place(whole.get(), 1, g);
            const PlacedPicture compact = cache.Place(cut.get(), 2, g, frame);
            ASSERT_TRUE(expected.picture && compact.picture);
            EXPECT_EQ(Landed(expected, 140, 90), Landed(compact, 140, 90))
                << (white ? "white" : "coloured") << " at " << g.w << "x" << g.h << " turned " << g.angle;
        }
    }
}

}  // namespace
}  // namespace residue
