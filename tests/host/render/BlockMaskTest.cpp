#include "host/render/BlockMask.h"

#include <vector>

#include <gtest/gtest.h>

namespace residue {
namespace {

constexpr int kB = BlockMask::kBlock;

bool Covered(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

// A picture of 5 x 3 blocks, the last column and row partial, with a few
// pixels showing: exactly their blocks are shown, in few rectangles.
TEST(BlockMask, ShowsExactlyTheBlocksWithVisiblePixels) {
    const int w = 4 * kB + 3, h = 2 * kB + 5;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
    auto set = [&](int x, int y, std::uint32_t p) { pixels[static_cast<std::size_t>(y) * w + x] = p; };
    set(1, 1, 0x01000000u);                 // block (0, 0), faintest alpha
    set(kB + 2, kB + 7, 0xFF00FF00u);       // block (1, 1)
    set(kB + 3, kB + 1, 0x80404040u);       // block (1, 1) too
    set(4 * kB + 2, 2 * kB + 4, 0xFFFFFFFFu);  // block (4, 2), the partial corner
    set(3 * kB, 0, 0x00FFFFFFu);            // no alpha: shows nothing
    BlockMask mask;
    mask.Build(pixels.data(), w, h, w);
    EXPECT_EQ(mask.columns(), 5);
    for (int by = 0; by < 3; ++by) {
        for (int bx = 0; bx < 5; ++bx) {
            const bool shown = (bx == 0 && by == 0) || (bx == 1 && by == 1) || (bx == 4 && by == 2);
            EXPECT_EQ(mask.BlockCoverage(bx, by), shown ? BlockMask::kPartial : BlockMask::kEmpty) << bx << "," << by;
            // Every pixel of a shown block is covered, none of another.
            for (int y = by * kB; y < std::min(h, (by + 1) * kB); ++y)
                for (int x = bx * kB; x < std::min(w, (bx + 1) * kB); ++x)
                    ASSERT_EQ(Covered(mask.shown(), x, y), shown) << x << "," << y;
        }
    }
    EXPECT_EQ(mask.shown().size(), 3u);
    for (const PixelRect& r : mask.shown()) EXPECT_TRUE((PixelRect{0, 0, w, h}).Contains(r));
    // Each block row is cut into runs of like blocks that span it exactly.
    for (int by = 0; by < 3; ++by) {
        int x = 0;
        for (const BlockMask::Run* run = mask.RowBegin(by); run != mask.RowEnd(by); ++run) {
            EXPECT_EQ(run->x0, x) << "row " << by;
            for (int bx = run->x0 / kB; bx * kB < run->x1; ++bx) EXPECT_EQ(mask.BlockCoverage(bx, by), run->coverage);
            if (run + 1 != mask.RowEnd(by)) {
                EXPECT_NE(run->coverage, (run + 1)->coverage);
            }
            x = run->x1;
        }
        EXPECT_EQ(x, w) << "row " << by;
    }
}

TEST(BlockMask, RunsJoinAcrossBlocksAndDownwards) {
    const int w = 4 * kB, h = 3 * kB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < 2 * kB; ++y)
        for (int x = kB; x < 3 * kB; ++x) pixels[static_cast<std::size_t>(y) * w + x] = 0xFFFFFFFFu;
    BlockMask mask;
    mask.Build(pixels.data(), w, h, w);
    ASSERT_EQ(mask.shown().size(), 1u);
    EXPECT_EQ(mask.shown()[0], (PixelRect{kB, 0, 3 * kB, 2 * kB}));
    EXPECT_TRUE(mask.OpaqueOver({kB, 0, 3 * kB, 2 * kB}));
    EXPECT_TRUE(mask.OpaqueOver({kB + 3, 2, kB + 4, 3}));
    EXPECT_FALSE(mask.OpaqueOver({kB - 1, 0, 3 * kB, 2 * kB}));  // reaches an empty block
    EXPECT_FALSE(mask.OpaqueOver({kB, 0, 3 * kB, 2 * kB + 1}));
}

// An opaque picture whose size is not a whole number of blocks is opaque
// everywhere in it, and nowhere outside it.
TEST(BlockMask, PartialEdgeBlocksOfAnOpaquePictureAreOpaque) {
    const int w = kB + 3, h = kB + 1;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0xFF102030u);
    BlockMask mask;
    mask.Build(pixels.data(), w, h, w);
    EXPECT_TRUE(mask.OpaqueOver({0, 0, w, h}));
    EXPECT_FALSE(mask.OpaqueOver({0, 0, w + 1, h}));
    EXPECT_FALSE(mask.OpaqueOver({-1, 0, w, h}));
    pixels[static_cast<std::size_t>(h - 1) * w + (w - 1)] = 0xFE000000u;  // one pixel not quite opaque
    mask.Build(pixels.data(), w, h, w);
    EXPECT_FALSE(mask.OpaqueOver({kB, kB, w, h}));
    EXPECT_TRUE(mask.OpaqueOver({0, 0, kB, kB}));
}

}  // namespace
}  // namespace residue
