/*
 * Checks the resampling functions on small pictures held in memory, whose pixels are premultiplied
 * ARGB words with alpha in the top byte. Results are compared with an exact copy, with a slow
 * reference in doubles, or with values worked out by hand. The random pictures come from
 * generators with fixed seeds, so a failing trial can be repeated.
 */
#include "host/render/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace residue {
namespace {

// Owns its pixels, row after row without gaps. The views from in() and out() point into data, so
// they hold only while this object lives and data is not resized; at() does not check its bounds.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> data;
    Pixels(int w, int h, std::uint32_t fill = 0) : width(w), height(h), data(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t& at(int x, int y) { return data[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
    PixelSource in() const { return {data.data(), width, height, width}; }
    PixelView out() { return {data.data(), width, height, width}; }
};

// Shifts 24, 16, 8 and 0 pick alpha, red, green and blue: 0x80402010 gives 128, 64, 32 and 16.
int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// A premultiplied picture of random colours and alphas.
Pixels RandomPicture(int w, int h, std::mt19937& random) {
    Pixels p(w, h);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::uint32_t& px : p.data) {
        const int a = byte(random);
        // Scaling by a / 255 keeps each colour at or below alpha: a byte of 200 with alpha 128
        // becomes 25600 / 255 = 100.
        auto premultiplied = [&] { return static_cast<std::uint32_t>(byte(random) * a / 255); };
        px = static_cast<std::uint32_t>(a) << 24 | premultiplied() << 16 | premultiplied() << 8 | premultiplied();
    }
    return p;
}

// Bilinear sampling done the slow way, in doubles, for comparison.
double ReferenceChannel(const Pixels& p, double u, double v, Edge edge, int shift) {
    // Pixel centres lie at half positions, so u = 0.5 reads pixel 0 alone and u = 1.0 mixes pixels
    // 0 and 1 equally. Rounding down with floor matters left of the first centre: u = 0.2 gives fx
    // = -0.3, x0 = -1 and wx = 0.7, where a plain cast would give pixel 0 and a negative weight.
    const double fx = u - 0.5, fy = v - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double wx = fx - x0, wy = fy - y0;
    auto sample = [&](int x, int y) -> double {
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) {
            if (edge == Edge::Transparent) return 0.0;
            x = std::clamp(x, 0, p.width - 1);
            y = std::clamp(y, 0, p.height - 1);
        }
        return Channel(p.at(x, y), shift);
    };
    const double top = sample(x0, y0) * (1 - wx) + sample(x0 + 1, y0) * wx;
    const double bottom = sample(x0, y0 + 1) * (1 - wx) + sample(x0 + 1, y0 + 1) * wx;
    return top * (1 - wy) + bottom * wy;
}

TEST(Resample, AtItsOwnSizeUnturnedThePictureIsCopiedExactly) {
    std::mt19937 random(7);
    const Pixels source = RandomPicture(13, 9, random);
    Pixels target(13, 9);
    TransformPicture(source.in(), 13, 9, 0.0, false, target.out());
    EXPECT_EQ(target.data, source.data);
}

// Any stretch and turn, inside the picture and across its edges, stays
// within two levels of exact bilinear sampling (weights are kept to 1/256).
TEST(Resample, SamplesAgreeWithExactBilinearSampling) {
    std::mt19937 random(2026);
    const Pixels source = RandomPicture(37, 23, random);
    std::uniform_real_distribution<double> scale(0.55, 3.0), turn(-3.2, 3.2), offset(-4.0, 4.0);
    for (int trial = 0; trial < 40; ++trial) {
        const double sx = scale(random), sy = scale(random), a = turn(random);
        // Each pair says how far the source position moves for one target pixel to the right
        // (alongX) or down (alongY). With no turn and sx = 2, target pixel (3, 0) reads 6 source
        // pixels to the right of the origin.
        SourceMapping m;
        m.alongXx = std::cos(a) * sx;
        m.alongXy = -std::sin(a) * sy;
        m.alongYx = std::sin(a) * sx;
        m.alongYy = std::cos(a) * sy;
        m.originX = offset(random) + 18;
        m.originY = offset(random) + 11;
        // Even trials repeat the edge pixels and odd ones treat the outside as clear, so both
        // rules meet 20 random mappings.
        const Edge edge = trial % 2 ? Edge::Transparent : Edge::Repeat;
        Pixels target(29, 31);
        ResampleBilinear(source.in(), target.out(), m, edge);
        int worst = 0;
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x) {
                const double u = m.originX + m.alongXx * x + m.alongYx * y;
                const double v = m.originY + m.alongXy * x + m.alongYy * y;
                for (int shift = 0; shift < 32; shift += 8) {
                    const double want = ReferenceChannel(source, u, v, edge, shift);
                    // Rounding the difference up makes 2.1 count as 3, so the limit of 2 below is
                    // not loosened by truncation.
                    worst = std::max(worst, static_cast<int>(std::ceil(std::abs(Channel(target.at(x, y), shift) - want))));
                }
            }
        EXPECT_LE(worst, 2) << "trial " << trial;
    }
}

// Premultiplied pixels stay premultiplied: no colour channel above alpha.
TEST(Resample, TurnedAndStretchedPixelsStayPremultiplied) {
    std::mt19937 random(11);
    const Pixels source = RandomPicture(40, 30, random);
    Pixels target(70, 60);
    TransformPicture(source.in(), 55, 38, 0.6, true, target.out());
    for (const std::uint32_t px : target.data)
        for (int shift = 0; shift < 24; shift += 8) ASSERT_LE(Channel(px, shift), Channel(px, 24));
}

// A one-pixel checkerboard shrunk to a quarter is an even grey: every source
// pixel counts. Sampling without averaging first would land on single
// squares and leave black and white.
TEST(Resample, ShrinkingFarAveragesEverySourcePixel) {
    Pixels board(64, 64);
    // Each 4 x 4 block holds eight black and eight white pixels, so its average is 127.5, while
    // alpha is 255 throughout.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) board.at(x, y) = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    Pixels target(16, 16);
    TransformPicture(board.in(), 16, 16, 0.0, false, target.out());
    for (const std::uint32_t px : target.data) {
        EXPECT_EQ(Channel(px, 24), 255);
        EXPECT_NEAR(Channel(px, 0), 128, 2);
    }
    // Only one way far smaller: the other way keeps its detail.
    Pixels stripes(64, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) stripes.at(x, y) = y % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    Pixels thin(8, 4);
    // The width shrinks eightfold and the height stays at 4. Averaging down the columns as well
    // would blend the black and white rows into grey.
    TransformPicture(stripes.in(), 8, 4, 0.0, false, thin.out());
    EXPECT_EQ(thin.at(3, 0), 0xFF000000u);
    EXPECT_EQ(thin.at(3, 1), 0xFFFFFFFFu);
}

TEST(Resample, HalvingPairsAnOddLastColumnWithItself) {
    Pixels source(3, 1);
    source.at(0, 0) = 0xFF000000u;
    source.at(1, 0) = 0xFF0000FEu;
    source.at(2, 0) = 0x80402010u;
    std::vector<std::uint32_t> halved;
    int w = 0, h = 0;
    HalveInto(source.in(), true, false, halved, w, h);
    // Three columns make two: the first pair averages blue 0x00 and 0xFE to 0x7F, and the last
    // column, averaged with itself, keeps its exact value.
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    EXPECT_EQ(halved[0], 0xFF00007Fu);
    EXPECT_EQ(halved[1], 0x80402010u);
}

// A turned picture's box: its corners lie outside the picture and stay
// clear; its middle keeps the colour, and its edges fade rather than cut.
TEST(Resample, ATurnedPictureFadesAtItsEdgesInAClearBox) {
    const Pixels red(20, 20, 0xFFFF0000u);
    const double angle = 0.5;
    // A turned square of side 20 needs 20 * (0.878 + 0.479) = 27.1 pixels each way, rounded up to
    // 28; two more leave a margin, giving 30.
    const int box = static_cast<int>(std::ceil(20 * (std::cos(angle) + std::sin(angle)))) + 2;
    // The target starts with a value that is not clear, so zero corners prove that the whole box
    // is written, not just the part the picture covers.
    Pixels target(box, box, 0x12345678u);
    TransformPicture(red.in(), 20, 20, angle, false, target.out());
    EXPECT_EQ(target.at(0, 0), 0u);
    EXPECT_EQ(target.at(box - 1, box - 1), 0u);
    EXPECT_EQ(target.at(box / 2, box / 2), 0xFFFF0000u);
    bool partly = false;
    // Strictly between 0 and 255, because a hard cut would leave only those two alpha values.
    for (const std::uint32_t px : target.data) partly |= Channel(px, 24) > 0 && Channel(px, 24) < 255;
    EXPECT_TRUE(partly);
}

}  // namespace
}  // namespace residue
