/*
 * Checks how marked pixel rectangles come back as rectangles to redraw. Reset sets the grid's
 * pixel size, Add marks the tiles a rectangle touches, Collect reads the marks back and Clear
 * drops them. Two tests compare exact lists, order included; the third adds random rectangles and
 * works out tile by tile what should be covered. Rectangles are left, top, right, bottom, the last
 * two exclusive.
 */
#include "host/render/DamageTiles.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace residue {
namespace {

constexpr int kT = DamageTiles::kTile;

std::vector<PixelRect> Collected(DamageTiles& tiles) {
    std::vector<PixelRect> rects;
    tiles.Collect(rects);
    return rects;
}

TEST(DamageTiles, ARectangleGrowsToTheTilesItTouchesCutToTheGrid) {
    DamageTiles tiles;
    tiles.Reset(10 * kT + 3, 6 * kT);
    EXPECT_TRUE(tiles.Empty());
    // Columns 1 and 2 are touched, since the right edge 3 * kT is exclusive, and the two pixel
    // rows astride 2 * kT lie in tile rows 1 and 2. So the result runs from kT to 3 * kT both
    // ways.
    tiles.Add({kT + 1, 2 * kT - 1, 3 * kT, 2 * kT + 1});
    EXPECT_EQ(Collected(tiles), (std::vector<PixelRect>{{kT, kT, 3 * kT, 3 * kT}}));
    tiles.Clear();
    EXPECT_TRUE(Collected(tiles).empty());
    // Clear keeps the grid size: without another Reset the result still ends at 10 * kT + 3, the
    // edge of a last column 3 pixels wide.
    tiles.Add({9 * kT, -40, 99 * kT, 1});  // off the grid on three sides
    EXPECT_EQ(Collected(tiles), (std::vector<PixelRect>{{9 * kT, 0, 10 * kT + 3, kT}}));
}

TEST(DamageTiles, NearbyRunsJoinAndDistantOnesStayApart) {
    DamageTiles tiles;
    tiles.Reset(40 * kT, 4 * kT);
    tiles.Add({0, 0, kT, kT});
    tiles.Add({(1 + DamageTiles::kJoinGap) * kT, 0, (2 + DamageTiles::kJoinGap) * kT, kT});  // gap of kJoinGap tiles
    tiles.Add({30 * kT, 0, 31 * kT, kT});
    EXPECT_EQ(Collected(tiles), (std::vector<PixelRect>{{0, 0, (2 + DamageTiles::kJoinGap) * kT, kT}, {30 * kT, 0, 31 * kT, kT}}));
}

// Whatever is marked, the rectangles cover every marked tile, never overlap,
// and cover nothing more than the marks and the short gaps between them.
TEST(DamageTiles, RectanglesCoverEveryMarkWithoutOverlap) {
    // A fixed seed and plain remainders give the same rounds on every run, so a failing round can
    // be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        const int w = 1 + static_cast<int>(random() % 300), h = 1 + static_cast<int>(random() % 200);
        DamageTiles tiles;
        tiles.Reset(w, h);
        std::vector<PixelRect> added;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(random() % (w + 20)) - 10, y = static_cast<int>(random() % (h + 20)) - 10;
            // Widths run from 0 to 59 and heights from 0 to 39, so empty rectangles occur too.
            added.push_back({x, y, x + static_cast<int>(random() % 60), y + static_cast<int>(random() % 40)});
            tiles.Add(added.back());
        }
        const std::vector<PixelRect> rects = Collected(tiles);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE((PixelRect{0, 0, w, h}).Contains(rects[i]));
            for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].Intersects(rects[j]));
        }
        // Tiles, by tile column and row: marked by an added rectangle, covered by a result.
        const int columns = (w + kT - 1) / kT, rows = (h + kT - 1) / kT;
        auto touches = [&](const std::vector<PixelRect>& list, int tx, int ty) {
            // Cutting the tile to the picture keeps a rectangle that lies wholly past the edge
            // from counting as a mark on the last column or row.
            const PixelRect tile = PixelRect{tx * kT, ty * kT, (tx + 1) * kT, (ty + 1) * kT}.Intersection({0, 0, w, h});
            for (const PixelRect& r : list)
                if (r.Intersects(tile)) return true;
            return false;
        };
        for (int ty = 0; ty < rows; ++ty) {
            for (int tx = 0; tx < columns; ++tx) {
                const bool marked = touches(added, tx, ty), covered = touches(rects, tx, ty);
                if (marked) {
                    ASSERT_TRUE(covered) << "round " << round << " tile " << tx << "," << ty;
                }
                if (!covered || marked) continue;
                // An unmarked tile is covered only inside a short gap between marked ones.
                bool left = false, right = false;
                // In a gap of kJoinGap tiles, the tile beside one mark is kJoinGap away from the
                // other, so the search must reach that far. One tile more and the end tiles fail.
                // Marks in other rows don't count.
                for (int d = 1; d <= DamageTiles::kJoinGap; ++d) {
                    left = left || (tx - d >= 0 && touches(added, tx - d, ty));
                    right = right || (tx + d < columns && touches(added, tx + d, ty));
                }
                EXPECT_TRUE(left && right) << "round " << round << " tile " << tx << "," << ty;
            }
        }
    }
}

}  // namespace
}  // namespace residue
