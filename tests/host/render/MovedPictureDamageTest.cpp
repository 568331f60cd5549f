// A picture moved by a few whole pixels is damaged only where it differs
// from itself so moved: the spans worked out for a move, and the compositor's
// picture after such moves against one drawn whole.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "host/render/Compositor.h"
#include "host/render/ShiftDifference.h"
#include "host/render/TransformCache.h"

namespace residue {
namespace {

// Alphas w x h from rows of '.', 'x' (255) and 'o' (128).
std::vector<std::uint8_t> Alphas(const std::vector<const char*>& rows) {
    std::vector<std::uint8_t> alpha;
    for (const char* row : rows)
        for (const char* c = row; *c; ++c) alpha.push_back(*c == 'x' ? 255 : *c == 'o' ? 128 : 0);
    return alpha;
}

PixelSource WhiteOf(const std::vector<std::uint8_t>& alpha, int width) {
    const int height = static_cast<int>(alpha.size()) / width;
    return PixelSource{nullptr, width, height, width, alpha.data()};
}

struct ShiftCase {
    const char* name;
    std::vector<const char*> rows;
    int dx, dy;
    std::vector<RowSpan> spans;
};

TEST(ShiftDifference, FindsEveryPixelAMoveChangesAndNoOther) {
    const std::vector<ShiftCase> cases = {
        // A still picture changes nothing.
        {"unmoved", {"x.x", ".x."}, 0, 0, {}},
        // A level line moved down a row: the row it leaves and the row it takes.
        {"line down", {"...", "xxx", "..."}, 0, 1, {{0, 0, 3}, {1, 0, 3}}},
        // A level line moved along itself changes only its two ends, one outside the picture.
        {"line along", {"xxxx"}, 1, 0, {{0, -1, 0}, {0, 3, 4}}},
        // Two alphas side by side: a move changes where they meet too.
        {"two alphas", {"xo.."}, -1, 0, {{0, 0, 3}}},
        // A filled square moved diagonally, reaching past the picture on two sides.
        {"square", {"xx", "xx"}, 2, 2, {{-2, -2, 0}, {-1, -2, 0}, {0, 0, 2}, {1, 0, 2}}},
    };
    for (const ShiftCase& c : cases) {
        const std::vector<std::uint8_t> alpha = Alphas(c.rows);
        std::vector<RowSpan> spans;
        EXPECT_TRUE(ShiftDifference(WhiteOf(alpha, static_cast<int>(std::strlen(c.rows[0]))), c.dx, c.dy, 100, spans)) << c.name;
        EXPECT_EQ(spans, c.spans) << c.name;
    }
}

TEST(ShiftDifference, ColourPixelsThatShowNothingAgreeWhateverTheirBytes) {
    // Premultiplied: alpha 0 with colour bytes shows nothing, as 0 does.
    const std::vector<std::uint32_t> pixels = {0x00FF0000u, 0x00000000u, 0x0000FF00u, 0x80402010u};
    const PixelSource picture{pixels.data(), 4, 1, 4, nullptr};
    std::vector<RowSpan> spans;
    ASSERT_TRUE(ShiftDifference(picture, 1, 0, 100, spans));
    // The shown pixel at 3 moves to 2 (its old place becomes empty).
    EXPECT_EQ(spans, (std::vector<RowSpan>{{0, 2, 4}}));
}

TEST(ShiftDifference, GivesUpPastTheLimitAndLeavesTheListAsItWas) {
    const std::vector<std::uint8_t> alpha = Alphas({"x.x.x.x.", ".x.x.x.x"});
    std::vector<RowSpan> spans = {{7, 7, 8}};
    // Moved by two, each row changes at both ends: four spans.
    EXPECT_FALSE(ShiftDifference(WhiteOf(alpha, 8), 2, 0, 3, spans));
    EXPECT_EQ(spans, (std::vector<RowSpan>{{7, 7, 8}}));
}

// A thin ring of white alphas, a faint outline such as the background's.
TransformedPicture Ring(int size, std::uint64_t serial) {
    TransformedPicture ring;
    ring.whiteAlpha.resize(static_cast<std::size_t>(size) * size);
    const double centre = (size - 1) / 2.0, radius = size / 2.0 - 3;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double off = std::abs(std::hypot(x - centre, y - centre) - radius);
            ring.whiteAlpha[static_cast<std::size_t>(y) * size + x] =
                off < 1.5 ? static_cast<std::uint8_t>(255 - off * 120) : 0;
        }
    ring.pixels = PixelSource{nullptr, size, size, size, ring.whiteAlpha.data()};
    ring.mask.BuildFromAlpha(ring.whiteAlpha.data(), size, size, size);
    ring.serial = serial;
    return ring;
}

// A picture cut to its ink: a cross and a frame that reach every edge.
TransformedPicture CutToInk(int width, int height, std::uint64_t serial) {
    TransformedPicture cut;
    cut.whiteAlpha.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool cross = x * height / width == y || (width - 1 - x) * height / width == y;
            cut.whiteAlpha[static_cast<std::size_t>(y) * width + x] = edge ? 200 : cross ? 255 : (x + y) % 5 == 0 ? 40 : 0;
        }
    cut.pixels = PixelSource{nullptr, width, height, width, cut.whiteAlpha.data()};
    cut.mask.BuildFromAlpha(cut.whiteAlpha.data(), width, height, width);
    cut.serial = serial;
    return cut;
}

// An opaque backdrop of stripes, so that whatever is drawn wrongly shows.
struct Backdrop {
    Backdrop(int width, int height) : pixels(static_cast<std::size_t>(width) * height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] =
                    0xFF000000u | static_cast<std::uint32_t>((x * 7) & 0xFF) << 8 | static_cast<std::uint32_t>((y * 5) & 0xFF);
        picture.pixels = PixelSource{pixels.data(), width, height, width, nullptr};
        picture.mask.Build(pixels.data(), width, height, width);
        picture.serial = 100;
    }
    std::vector<std::uint32_t> pixels;
    TransformedPicture picture;
};

struct Place {
    int x, y;
};

// A ring, and a picture whose ink reaches its edges, over the backdrop at
// each place in turn (faint, in the upper layer, cut to a clip that leaves
// out the left edge), composed frame by frame into one picture and drawn
// whole into another: they must agree.
TEST(MovedPictureDamage, SmallMovesLeaveThePictureAsDrawnWhole) {
    constexpr int kWidth = 96, kHeight = 80;
    const Backdrop backdrop(kWidth, kHeight);
    const TransformedPicture ring = Ring(40, 1), cut = CutToInk(30, 23, 2);
    const PixelRect all{0, 0, kWidth, kHeight}, clip{5, 0, kWidth, kHeight};
    const Tint faint{255, 255, 255, 60};
    // Downwards by one and two pixels through every place in a tile, a step
    // each way, the largest small moves, off the left and top edges and back.
    const std::vector<Place> places = {{20, 10}, {20, 11}, {20, 13}, {20, 14}, {20, 15}, {20, 16}, {20, 18}, {20, 19},
                                       {21, 18}, {18, 21}, {21, 24}, {18, 27}, {15, 24}, {12, 21}, {9, 18},  {6, 15},
                                       {3, 12},  {0, 9},   {-3, 6},  {-6, 3},  {-9, 0},  {-12, -3}, {-9, -6}, {-6, -3},
                                       {60, 50}, {61, 49}, {63, 52}, {66, 55}, {69, 58}, {72, 61}};
    for (const TransformedPicture* moving : {&ring, &cut}) {
        std::vector<std::uint32_t> composed(kWidth * kHeight), whole(kWidth * kHeight);
        const PixelView composedView{composed.data(), kWidth, kHeight, kWidth};
        const PixelView wholeView{whole.data(), kWidth, kHeight, kWidth};
        Compositor compositor;
        compositor.Reset(2, kWidth, kHeight);
        for (const Place& place : places) {
            compositor.Refill(0) = {Blit{&backdrop.picture, 0, 0, Tint{}, all, {}}};
            compositor.Refill(1) = {Blit{moving, place.x, place.y, faint, clip, {}}};
            compositor.Compose(composedView, 0xFF000000u);
            Compositor fresh;
            fresh.Reset(2, kWidth, kHeight);
            fresh.Refill(0) = {Blit{&backdrop.picture, 0, 0, Tint{}, all, {}}};
            fresh.Refill(1) = {Blit{moving, place.x, place.y, faint, clip, {}}};
            fresh.Compose(wholeView, 0xFF000000u);
            ASSERT_EQ(composed, whole) << "picture " << moving->serial << " at " << place.x << ", " << place.y;
        }
    }
}

// A thin outline moved down a pixel is drawn again only around its strokes'
// edges: fewer pixels than the blocks it shows in, which a move of more
// than a few pixels damages at both places.
TEST(MovedPictureDamage, AOnePixelMoveDrawsLessThanTheBlocksOfTheOutline) {
    constexpr int kSize = 200;
    const TransformedPicture ring = Ring(kSize, 1);
    std::vector<std::uint32_t> out(kSize * 2 * kSize * 2);
    const PixelView view{out.data(), kSize * 2, kSize * 2, kSize * 2};
    const PixelRect all{0, 0, kSize * 2, kSize * 2};
    auto drawnAfterMove = [&](int dy) {
        Compositor compositor;
        compositor.Reset(1, kSize * 2, kSize * 2);
        compositor.Refill(0) = {Blit{&ring, 40, 40, Tint{}, all, {}}};
        compositor.Compose(view, 0xFF000000u);
        const std::uint64_t before = compositor.pixelsDrawn();
        compositor.Refill(0) = {Blit{&ring, 40, 40 + dy, Tint{}, all, {}}};
        compositor.Compose(view, 0xFF000000u);
        return compositor.pixelsDrawn() - before;
    };
    std::uint64_t shownArea = 0;
    for (const PixelRect& shown : ring.mask.shown()) shownArea += static_cast<std::uint64_t>(shown.Area());
    const std::uint64_t small = drawnAfterMove(1), large = drawnAfterMove(Compositor::kMaxShift + 1);
    EXPECT_GE(large, shownArea);
    EXPECT_GT(small, 0u);
    EXPECT_LT(small * 4, large * 3);
}

}  // namespace
}  // namespace residue
