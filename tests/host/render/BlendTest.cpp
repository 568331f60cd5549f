/*
 * Checks the blending of pictures into an output, pixel for pixel. The expected values come from
 * Reference, which works out one channel at a time, or from drawing the same picture a second way:
 * without its mask, or as full ARGB instead of alphas. The random pictures come from generators
 * with fixed seeds, so a failure can be repeated. The small cases for placing, clipping and
 * filling use flat colours, so their expected pixels can be counted by hand.
 */
#include "host/render/Blend.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "host/render/BlockMask.h"

namespace residue {
namespace {

// Each argument must be at most 255, or its upper bits would run into the neighbouring channel.
std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}
std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; }

// The blend spelled out channel by channel: the picture's premultiplied pixel
// times the tint, over the output pixel.
std::uint32_t Reference(std::uint32_t s, std::uint32_t d, Tint t) {
    // The factors stand in the order blue, green, red, alpha, so that index c matches the shift 8
    // * c. The tint's colours are multiplied by its alpha because the picture's pixels are
    // premultiplied: white at alpha 128 gives 128 for all four.
    const std::uint32_t f[4] = {Div255(std::uint32_t{t.b} * t.a), Div255(std::uint32_t{t.g} * t.a),
                                Div255(std::uint32_t{t.r} * t.a), t.a};
    if ((s >> 24) == 0) return d;
    std::uint32_t m[4];
    for (int c = 0; c < 4; ++c) m[c] = t == Tint{} ? Channel(s, 8 * c) : Div255(Channel(s, 8 * c) * f[c]);
    std::uint32_t out = 0;
    // The sum cannot carry into the next channel: a premultiplied colour is at most m[3], and the
    // output's share is at most 255 - m[3].
    for (int c = 0; c < 4; ++c) out |= (m[c] + Div255(Channel(d, 8 * c) * (255u - m[3]))) << (8 * c);
    return out;
}

// A valid premultiplied pixel: no channel above its alpha.
std::uint32_t RandomPremultiplied(std::mt19937& random) {
    // About a quarter of the pixels are made fully transparent on purpose, as pure chance would
    // rarely produce the case in which the output must stay untouched.
    const std::uint32_t a = random() % 4 == 0 ? 0u : random() % 256;
    auto c = [&] { return a == 0 ? 0u : static_cast<std::uint32_t>(random() % (a + 1)); };
    return Argb(a, c(), c(), c());
}

TEST(Blend, EveryPixelFollowsTheChannelArithmeticWhateverTheSpanLength) {
    std::mt19937 random(7);
    const Tint tints[] = {{}, {255, 255, 255, 128}, {30, 200, 90, 255}, {250, 10, 120, 77}, {0, 0, 0, 1}};
    for (const Tint tint : tints) {
        // The widths lie on and beside multiples of four, so code that takes pixels in groups also
        // meets leftovers: 13 is three groups of four and one more.
        for (int width : {1, 3, 4, 5, 8, 13}) {
            std::vector<std::uint32_t> src(static_cast<std::size_t>(width)), dst(src.size()), expected(src.size());
            for (int i = 0; i < width; ++i) {
                src[i] = RandomPremultiplied(random);
                dst[i] = Argb(255, random() % 256, random() % 256, random() % 256);
                expected[i] = Reference(src[i], dst[i], tint);
            }
            const PixelView out{dst.data(), width, 1, width};
            BlendPicture(out, {0, 0, width, 1}, PixelSource{src.data(), width, 1, width}, nullptr, 0, 0, tint);
            for (int i = 0; i < width; ++i)
                EXPECT_EQ(dst[i], expected[i]) << "pixel " << i << " of " << width << ", tint alpha " << int{tint.a};
        }
    }
}

// Traced through: the tinted white becomes 128 in every channel, and black adds nothing to the
// colours. The output's alpha adds 255 - 128 = 127, so the result is opaque again.
TEST(Blend, HalfAlphaWhiteOverBlackIsMidGrey) {
    std::uint32_t out = Argb(255, 0, 0, 0);
    const std::uint32_t white = Argb(255, 255, 255, 255);
    BlendPicture({&out, 1, 1, 1}, {0, 0, 1, 1}, {&white, 1, 1, 1}, nullptr, 0, 0, Tint{255, 255, 255, 128});
    EXPECT_EQ(out, Argb(255, 128, 128, 128));
    // A red tint keeps red only.
    out = Argb(255, 0, 0, 0);
    BlendPicture({&out, 1, 1, 1}, {0, 0, 1, 1}, {&white, 1, 1, 1}, nullptr, 0, 0, Tint{255, 0, 0, 255});
    EXPECT_EQ(out, Argb(255, 255, 0, 0));
}

// A 3 x 3 picture at (-1, 2) on a 4 x 4 output, cut to a clip: only pixels
// inside the output, the picture and the clip change.
TEST(Blend, PlacesAndCutsThePicture) {
    std::vector<std::uint32_t> picture(9, Argb(255, 255, 0, 0));
    std::vector<std::uint32_t> pixels(16, 0);
    // The picture covers columns -1 to 1 and rows 2 to 4. The output cuts off column -1, and the
    // clip, whose right and bottom edges are exclusive, ends before row 3. That leaves columns 0
    // and 1 of row 2.
    BlendPicture({pixels.data(), 4, 4, 4}, {0, 0, 4, 3}, {picture.data(), 3, 3, 3}, nullptr, -1, 2, Tint{});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels[y * 4 + x] != 0, y == 2 && x <= 1) << x << "," << y;
}

// Drawing with the picture's mask (which copies opaque blocks and skips
// empty ones) gives the same pixels as blending every pixel.
TEST(Blend, TheMaskChangesNothingButTheWork) {
    std::mt19937 random(3);
    // Odd sides, so blocks with an even side do not come out whole at the right and bottom edges.
    const int w = 37, h = 21;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p = picture[static_cast<std::size_t>(y) * w + x];
            if (x < 16) p = Argb(255, 10, 200, 30);                   // opaque blocks
            else if (x < 24 && y < 8) p = 0;                         // an empty block
            else p = RandomPremultiplied(random);                    // partial ones
        }
    BlockMask mask;
    mask.Build(picture.data(), w, h, w);
    for (const Tint tint : {Tint{}, Tint{255, 255, 255, 100}, Tint{40, 90, 250, 255}}) {
        std::vector<std::uint32_t> with(48 * 30), without(48 * 30);
        // The three remainders change at different rates, so the background varies from pixel to
        // pixel and a pixel blended in the wrong place shows up.
        for (std::size_t i = 0; i < with.size(); ++i) with[i] = without[i] = Argb(255, i % 251, i % 83, i % 17);
        const PixelRect clip{2, 1, 45, 27};
        BlendPicture({with.data(), 48, 30, 48}, clip, {picture.data(), w, h, w}, &mask, 5, 3, tint);
        BlendPicture({without.data(), 48, 30, 48}, clip, {picture.data(), w, h, w}, nullptr, 5, 3, tint);
        EXPECT_EQ(with, without) << "tint alpha " << int{tint.a};
    }
}

// A white picture kept as alphas only draws exactly as the same picture in
// ARGB, with and without its mask, at any span length and tint.
TEST(Blend, AWhitePictureKeptAsAlphasDrawsTheSame) {
    std::mt19937 random(5);
    const int w = 29, h = 19;
    std::vector<std::uint8_t> alphas(static_cast<std::size_t>(w) * h);
    std::vector<std::uint32_t> argb(alphas.size());
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        const int x = static_cast<int>(i % w);
        // Nine opaque columns, eight empty ones and then random alphas give the masks solid, empty
        // and mixed areas.
        alphas[i] = x < 9 ? 255 : x < 17 ? 0 : static_cast<std::uint8_t>(random() % 256);
        // The multiplication copies the alpha into all four bytes, which is premultiplied white:
        // 0x80 becomes 0x80808080.
        argb[i] = alphas[i] * 0x01010101u;
    }
    BlockMask fromAlpha, fromArgb;
    fromAlpha.BuildFromAlpha(alphas.data(), w, h, w);
    fromArgb.Build(argb.data(), w, h, w);
    EXPECT_EQ(fromAlpha.shown(), fromArgb.shown());
    for (const Tint tint : {Tint{}, Tint{255, 255, 255, 90}, Tint{20, 180, 250, 255}, Tint{200, 40, 10, 33}}) {
        for (const bool masked : {false, true}) {
            std::vector<std::uint32_t> a(40 * 24), b(a.size());
            for (std::size_t i = 0; i < a.size(); ++i) a[i] = b[i] = Argb(255, i % 199, i % 61, i % 23);
            // The picture is drawn at row 1 but the clip starts at row 2, so its first row is cut
            // and both forms must start reading from their second.
            const PixelRect clip{1, 2, 37, 23};
            // The pixel pointer is null here and the alphas are passed in its place, so this call
            // has no ARGB data to fall back on.
            BlendPicture({a.data(), 40, 24, 40}, clip, PixelSource{nullptr, w, h, w, alphas.data()}, masked ? &fromAlpha : nullptr,
                         3, 1, tint);
            BlendPicture({b.data(), 40, 24, 40}, clip, PixelSource{argb.data(), w, h, w}, masked ? &fromArgb : nullptr, 3, 1,
                         tint);
            EXPECT_EQ(a, b) << "tint alpha " << int{tint.a} << (masked ? " with" : " without") << " the mask";
        }
    }
}

TEST(Blend, FillAreaStaysInsideTheOutput) {
    std::vector<std::uint32_t> pixels(12, 0);
    // The edges are left, top, right, bottom, and they reach past the output above and to the
    // right. Columns 2 and 3 of rows 0 and 1 remain. A write past the right edge would land at the
    // start of the next row, where the loop expects 0.
    FillArea({pixels.data(), 4, 3, 4}, {2, -5, 9, 2}, 0xFF123456u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[y * 4 + x], x >= 2 && y < 2 ? 0xFF123456u : 0u) << x << "," << y;
}

}  // namespace
}  // namespace residue
