// Unturned stretches go through pixman and land within pixman's rounding of
// the own resampler, mirrored too; turned pictures and far shrinks stay with
// the own resampler.

#include "host/render/PixmanStretch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "host/render/Resample.h"

namespace residue {
namespace {

// Each colour is a random byte times alpha over 255, rounded down, so it can't exceed its alpha:
// byte 200 at alpha 128 gives 25600 / 255 = 100.
std::vector<std::uint32_t> RandomPremultiplied(int w, int h, std::mt19937& random) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::uint32_t& px : p) {
        const int a = byte(random);
        auto premultiplied = [&] { return static_cast<std::uint32_t>(byte(random) * a / 255); };
        px = static_cast<std::uint32_t>(a) << 24 | premultiplied() << 16 | premultiplied() << 8 | premultiplied();
    }
    return p;
}

// The largest difference in any one channel, alpha included. The loop runs over a's length, so b
// must be at least as long. The casts to int keep the difference signed: 3 against 5 is -2 and
// counts as 2, where unsigned bytes would wrap.
int MostApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    return most;
}

// Pins the edges of the choice: each axis is judged by itself, 640 to 320 still counts while 319
// does not, and an angle as small as -1e-9 already counts as turned.
TEST(PixmanStretch, TakesUnturnedStretchesDownToHalfAndNothingElse) {
    struct Case {
        int sw, sh, w, h;
        double radians;
        bool pixman;
    };
    const Case cases[] = {
        {640, 640, 480, 480, 0.0, true},     // shrunk a little
        {100, 50, 700, 300, 0.0, true},      // grown
        {640, 640, 320, 320, 0.0, true},     // exactly half
        {640, 640, 319, 400, 0.0, false},    // less than half across: averaged by the own resampler
        {640, 640, 400, 319, 0.0, false},    // and down
        {640, 640, 480, 480, 0.14, false},   // turned
        {640, 640, 480, 480, -1e-9, false},  // turned a hair
    };
    for (const Case& c : cases)
        EXPECT_EQ(StretchesThroughPixman(c.sw, c.sh, c.w, c.h, c.radians), c.pixman)
            << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h << " at " << c.radians;
}

TEST(PixmanStretch, MatchesTheOwnResamplerWithinItsRounding) {
    // A fixed seed, so that a failure comes back with the same pixels on the next run.
    std::mt19937 random(11);
    struct Case {
        int sw, sh, w, h;
        bool flip;
    };
    // Shrinking and growing are each tried plain and mirrored; 50 to 25 sits on the limit of half,
    // the furthest shrink pixman still takes.
    const Case cases[] = {{37, 23, 29, 17, false}, {37, 23, 29, 17, true}, {16, 40, 75, 61, false},
                          {16, 40, 75, 61, true}, {50, 50, 25, 25, false}};
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> source = RandomPremultiplied(c.sw, c.sh, random);
        const PixelSource in{source.data(), c.sw, c.sh, c.sw};
        // The filler makes a pixel left unwritten show up: its blue 0xEF is above its alpha 0xDE,
        // so it breaks the premultiplied check below as well.
        std::vector<std::uint32_t> own(static_cast<std::size_t>(c.w) * c.h), library(own.size(), 0xDEADBEEFu);
        TransformPicture(in, c.w, c.h, 0.0, c.flip, {own.data(), c.w, c.h, c.w});
        StretchOrTurnPicture(in, c.w, c.h, 0.0, c.flip, {library.data(), c.w, c.h, c.w});
        EXPECT_LE(MostApart(own, library), 3) << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h << " flip " << c.flip;
        // Still premultiplied: no colour above its alpha.
        for (const std::uint32_t p : library) {
            const std::uint32_t a = p >> 24;
            ASSERT_TRUE(((p >> 16) & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && (p & 0xFF) <= a);
        }
    }
}

// Here both calls should run the same code, so the pixels must be equal, with no allowance for
// rounding.
TEST(PixmanStretch, TurnedPicturesAndFarShrinksAreTheOwnResamplersPixels) {
    std::mt19937 random(5);
    const std::vector<std::uint32_t> source = RandomPremultiplied(64, 48, random);
    const PixelSource in{source.data(), 64, 48, 64};
    for (const double radians : {0.0, 0.3}) {
        // Unturned, 64 x 48 goes to 15 x 11, well under half. Turned by 0.3 radians, 40 x 30 needs
        // about 47 x 41, which the 60 x 60 box holds with room to spare.
        const int w = radians == 0.0 ? 15 : 40, h = radians == 0.0 ? 11 : 30;
        const int boxW = radians == 0.0 ? w : 60, boxH = radians == 0.0 ? h : 60;
        std::vector<std::uint32_t> own(static_cast<std::size_t>(boxW) * boxH), chosen(own.size());
        TransformPicture(in, w, h, radians, false, {own.data(), boxW, boxH, boxW});
        StretchOrTurnPicture(in, w, h, radians, false, {chosen.data(), boxW, boxH, boxW});
        EXPECT_EQ(own, chosen) << radians;
    }
}

}  // namespace
}  // namespace residue
