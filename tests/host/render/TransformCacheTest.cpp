#include "host/render/TransformCache.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace residue {
namespace {

// An opaque red picture with its top three rows blue.
CairoSurface Picture(int w, int h) {
    CairoSurface s = MakeArgbSurface(w, h);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s.get()));
    const int pitch = cairo_image_surface_get_stride(s.get()) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) data[y * pitch + x] = y < 3 ? 0xFF0000FFu : 0xFFFF0000u;
    cairo_surface_mark_dirty(s.get());
    return s;
}

std::uint32_t At(const TransformedPicture& p, int x, int y) { return p.pixels.Row(y)[x]; }

CopyGeometry At(float x, float y, float w, float h, double angle = 0.0) {
    CopyGeometry g;
    g.x = x;
    g.y = y;
    g.w = w;
    g.h = h;
    g.angle = angle;
    g.centerX = w / 2;
    g.centerY = h / 2;
    return g;
}

TEST(TransformCache, APictureDrawnAtItsOwnSizeIsUsedAsItIs) {
    const CairoSurface source = Picture(20, 10);
    TransformCache cache;
    const PlacedPicture placed = cache.Place(source.get(), 1, At(5.7f, -3.2f, 20, 10));
    ASSERT_NE(placed.picture, nullptr);
    EXPECT_EQ(placed.picture->pixels.pixels, reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(source.get())));
    // The corner's pixel: floor of the position.
    EXPECT_EQ(placed.x, 5);
    EXPECT_EQ(placed.y, -4);
}

TEST(TransformCache, EachSizeAngleAndMirrorIsMadeOnce) {
    const CairoSurface source = Picture(20, 10);
    TransformCache cache;
    const PlacedPicture first = cache.Place(source.get(), 1, At(0, 0, 40, 20));
    EXPECT_EQ(first.picture->pixels.width, 40);
    EXPECT_EQ(first.picture->pixels.height, 20);
    // Moved: the same picture at another place.
    const PlacedPicture moved = cache.Place(source.get(), 1, At(100.4f, 50, 40, 20));
    EXPECT_EQ(moved.picture, first.picture);
    EXPECT_EQ(moved.x, 100);
    EXPECT_EQ(cache.builds(), 1u);
    // Another source serial, size, angle or mirror: another picture.
    cache.Place(source.get(), 2, At(0, 0, 40, 20));
    cache.Place(source.get(), 1, At(0, 0, 41, 20));
    cache.Place(source.get(), 1, At(0, 0, 40, 20, 30.0));
    CopyGeometry mirrored = At(0, 0, 40, 20);
    mirrored.flip = true;
    cache.Place(source.get(), 1, mirrored);
    EXPECT_EQ(cache.builds(), 5u);
    // Turns differing only by rounding of the scene's arithmetic are the same turn.
    cache.Place(source.get(), 1, At(0, 0, 40, 20, 1e-5));
    cache.Place(source.get(), 1, At(0, 0, 40, 20, 390.0));
    EXPECT_EQ(cache.builds(), 5u);
}

TEST(TransformCache, MirrorAndTurnMoveThePixels) {
    const CairoSurface source = Picture(20, 10);
    TransformCache cache;
    CopyGeometry mirrored = At(0, 0, 20, 10);
    mirrored.flip = true;
    const TransformedPicture& flipped = *cache.Place(source.get(), 1, mirrored).picture;
    EXPECT_EQ(At(flipped, 10, 9), 0xFF0000FFu);  // the blue rows at the bottom
    EXPECT_EQ(At(flipped, 10, 0), 0xFFFF0000u);

    // A quarter turn clockwise about the centre: 10 wide, 20 tall (and the
    // smoothing margin), the blue top rows now on the right.
    const PlacedPicture turned = cache.Place(source.get(), 1, At(100, 100, 20, 10, 90.0));
    const TransformedPicture& t = *turned.picture;
    EXPECT_NEAR(t.pixels.width, 12, 1);
    EXPECT_NEAR(t.pixels.height, 22, 1);
    const int midY = t.pixels.height / 2;
    int blueColumn = -1;
    for (int x = 0; x < t.pixels.width; ++x)
        if ((At(t, x, midY) & 0xFF) > 200 && (At(t, x, midY) >> 24) > 200) blueColumn = x;
    EXPECT_GE(blueColumn, t.pixels.width - 3);
    // Its centre stays at the rectangle's centre, (110, 105).
    EXPECT_NEAR(turned.x + t.pixels.width / 2.0, 110.0, 1.0);
    EXPECT_NEAR(turned.y + t.pixels.height / 2.0, 105.0, 1.0);

    // Turned about its top-left corner instead, the centre swings down and left.
    CopyGeometry aboutCorner = At(100, 100, 20, 10, 90.0);
    aboutCorner.centerX = 0;
    aboutCorner.centerY = 0;
    const PlacedPicture swung = cache.Place(source.get(), 1, aboutCorner);
    EXPECT_EQ(swung.picture, turned.picture);
    EXPECT_NEAR(swung.x + t.pixels.width / 2.0, 95.0, 1.0);
    EXPECT_NEAR(swung.y + t.pixels.height / 2.0, 110.0, 1.0);
}

// What was made of a source that its cache let go is dropped, unless a
// frame still draws it.
TEST(TransformCache, ForgetsWhatWasMadeOfRetiredSources) {
    const CairoSurface source = Picture(10, 10);
    TransformCache cache;
    cache.Place(source.get(), 1, At(0, 0, 20, 20));
    cache.Place(source.get(), 1, At(0, 0, 30, 20));
    const TransformedPicture* drawn = cache.Place(source.get(), 2, At(0, 0, 20, 20)).picture;
    cache.Place(source.get(), 3, At(0, 0, 20, 20));
    cache.EndFrame();
    cache.Keep(drawn);  // still drawn in this frame
    std::vector<std::uint64_t> retired{3, 1, 2};
    cache.Forget(retired);
    EXPECT_TRUE(retired.empty());
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 20u * 20 * 4);
    const std::uint64_t builds = cache.builds();
    EXPECT_EQ(cache.Place(source.get(), 2, At(0, 0, 20, 20)).picture, drawn);
    EXPECT_EQ(cache.builds(), builds);
}

// White pictures (outlines and icons) are kept as their alphas: a quarter of the memory.
TEST(TransformCache, AWhitePictureKeepsOnlyItsAlphas) {
    CairoSurface white = MakeArgbSurface(20, 10);
    CairoContext cr(cairo_create(white.get()));
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.6);
    cairo_arc(cr.get(), 10, 5, 4, 0, 6.3);
    cairo_fill(cr.get());
    cairo_surface_flush(white.get());
    TransformCache cache;
    const TransformedPicture& kept = *cache.Place(white.get(), 1, At(0, 0, 40, 20, 30.0)).picture;
    EXPECT_EQ(kept.pixels.pixels, nullptr);
    ASSERT_NE(kept.pixels.whiteAlpha, nullptr);
    EXPECT_EQ(kept.bytes, static_cast<std::size_t>(kept.pixels.width * kept.pixels.height));
    int shown = 0;
    for (int y = 0; y < kept.pixels.height; ++y)
        for (int x = 0; x < kept.pixels.width; ++x) shown += kept.pixels.AlphaRow(y)[x] > 100 ? 1 : 0;
    EXPECT_GT(shown, 100);  // the disc, doubled and turned
    // Colour anywhere keeps the picture as it is.
    const CairoSurface coloured = Picture(20, 10);
    EXPECT_NE(cache.Place(coloured.get(), 2, At(0, 0, 20, 10)).picture->pixels.pixels, nullptr);
}

TEST(TransformCache, NothingIsMadeOfAbsurdGeometry) {
    const CairoSurface source = Picture(4, 4);
    TransformCache cache;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(cache.Place(source.get(), 1, At(0, 0, 0.2f, 4)).picture, nullptr);
    EXPECT_EQ(cache.Place(source.get(), 1, At(0, 0, nan, 4)).picture, nullptr);
    EXPECT_EQ(cache.Place(source.get(), 1, At(nan, 0, 4, 4)).picture, nullptr);
    EXPECT_EQ(cache.Place(source.get(), 1, At(0, 0, 1e7f, 4)).picture, nullptr);
    EXPECT_EQ(cache.Place(nullptr, 1, At(0, 0, 4, 4)).picture, nullptr);
    // Within the side limit but too many pixels once turned.
    EXPECT_EQ(cache.Place(source.get(), 1, At(0, 0, 8000, 8000, 45.0)).picture, nullptr);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(TransformCache, DropsTheLeastRecentlyUsedPicturesBeyondItsBound) {
    const CairoSurface source = Picture(10, 10);
    // Room for the three largest of five pictures 20 to 24 pixels wide.
    TransformCache cache(3 * 24 * 20 * 4);
    for (int size = 20; size < 25; ++size) {
        cache.Place(source.get(), 1, At(0, 0, static_cast<float>(size), 20));
        cache.EndFrame();
    }
    EXPECT_LE(cache.bytes(), 3u * 24 * 20 * 4);
    EXPECT_EQ(cache.size(), 3u);
    // The newest are kept; the oldest is made again.
    const std::uint64_t builds = cache.builds();
    cache.Place(source.get(), 1, At(0, 0, 24, 20));
    EXPECT_EQ(cache.builds(), builds);
    cache.Place(source.get(), 1, At(0, 0, 20, 20));
    EXPECT_EQ(cache.builds(), builds + 1);

    // A picture kept in use is never dropped, however old its first use.
    const TransformedPicture* held = cache.Place(source.get(), 1, At(0, 0, 30, 20)).picture;
    cache.EndFrame();
    for (int size = 40; size < 46; ++size) {
        cache.Place(source.get(), 1, At(0, 0, static_cast<float>(size), 20));
        cache.Keep(held);
        cache.EndFrame();
    }
    const std::uint64_t before = cache.builds();
    EXPECT_EQ(cache.Place(source.get(), 1, At(0, 0, 30, 20)).picture, held);
    EXPECT_EQ(cache.builds(), before);
}

// The sizes an object takes as it grows in are drawn once each: a few
// seconds after its last use such a picture goes, while pictures drawn as
// they are, made ahead for a screen not shown yet or still in use stay.
TEST(TransformCache, PicturesDrawnInPassingGoAFewSecondsAfterTheirLastUse) {
    const CairoSurface source = Picture(10, 10);
    TransformCache cache;
    const TransformedPicture* passing = cache.Place(source.get(), 1, At(0, 0, 20, 20)).picture;
    const TransformedPicture* ahead = cache.PlaceAhead(source.get(), 1, At(0, 0, 30, 20)).picture;
    const TransformedPicture* held = cache.Place(source.get(), 1, At(0, 0, 40, 20)).picture;
    const TransformedPicture* asItIs = cache.Place(source.get(), 1, At(0, 0, 10, 10)).picture;
    ASSERT_TRUE(passing && ahead && held && asItIs);
    const std::size_t bytes = cache.bytes();
    for (std::uint64_t frame = 0; frame < 2 * TransformCache::kKeepUnusedFrames; ++frame) {
        cache.Keep(held);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.bytes(), bytes - 20u * 20 * 4);
    EXPECT_EQ(cache.bytesLetGo(), 20u * 20 * 4);
    const std::uint64_t builds = cache.builds();
    for (float width : {30.0f, 40.0f, 10.0f}) cache.Place(source.get(), 1, At(0, 0, width, width == 10.0f ? 10.0f : 20.0f));
    EXPECT_EQ(cache.builds(), builds);
    cache.Place(source.get(), 1, At(0, 0, 20, 20));
    EXPECT_EQ(cache.builds(), builds + 1);  // made again
}

TEST(TransformCache, DropPassingLetsGoAtOnceOfWhatThisFrameNeitherUsedNorKept) {
    const CairoSurface source = Picture(10, 10);
    TransformCache cache;
    cache.Place(source.get(), 1, At(0, 0, 20, 20));
    const TransformedPicture* shown = cache.Place(source.get(), 1, At(0, 0, 40, 20)).picture;
    cache.PlaceAhead(source.get(), 1, At(0, 0, 30, 20));
    cache.EndFrame();
    cache.Keep(shown);
    cache.DropPassing();
    EXPECT_EQ(cache.size(), 2u);  // the one still shown and the one made ahead
    const std::uint64_t builds = cache.builds();
    EXPECT_EQ(cache.Place(source.get(), 1, At(0, 0, 40, 20)).picture, shown);
    cache.Place(source.get(), 1, At(0, 0, 30, 20));
    EXPECT_EQ(cache.builds(), builds);
}

}  // namespace
}  // namespace residue
