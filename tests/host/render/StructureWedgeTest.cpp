// A hashed wedge (a bond behind the page) must still read as hashed, apart
// from a solid wedge, at the smallest size the app draws a structure: in a
// 540 x 960 window the smallest structure picture the scene holds. Isoleucine
// and threonine each have one at their beta carbon; drawn as many thin strokes
// it shrank into a grey wedge, and the amino acid read as its allo form.
//
// The strokes are found in the full-size picture (the small dark parts of the
// ink that line up), the picture is shrunk by the renderer's own resampler,
// and the shrunk strokes are counted along the wedge's axis: each must stand
// apart from the next by a light gap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TestHost.h"
#include "host/render/CairoPixels.h"
#include "host/render/PngReader.h"
#include "host/render/Resample.h"
#include "platform/SceneGeometry.h"

namespace residue::testing {
namespace {

constexpr int kWindowWidth = 540;

struct Picture {
    int width = 0, height = 0;
    std::vector<double> darkness;  // 0 white .. 1 black, laid over the white card
    double At(int x, int y) const { return darkness[static_cast<std::size_t>(y) * width + x]; }
};

// The pixels' darkness over a white card, and which of them are the dark bond ink.
Picture Darkness(const PixelSource& source, std::vector<bool>* ink = nullptr) {
    Picture picture{source.width, source.height, {}};
    picture.darkness.resize(static_cast<std::size_t>(source.width) * source.height);
    if (ink) ink->assign(picture.darkness.size(), false);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const std::uint32_t p = source.pixels[static_cast<std::size_t>(y) * source.pitch + x];
            const double a = ((p >> 24) & 0xFF) / 255.0;
            // Premultiplied: over white, each channel is c + (1 - a).
            const double r = ((p >> 16) & 0xFF) / 255.0 + 1 - a, g = ((p >> 8) & 0xFF) / 255.0 + 1 - a,
                         b = (p & 0xFF) / 255.0 + 1 - a;
            const std::size_t i = static_cast<std::size_t>(y) * source.width + x;
            picture.darkness[i] = 1.0 - (0.2126 * r + 0.7152 * g + 0.0722 * b);
            // The bonds' ink is a dark grey-blue; the atom labels are coloured.
            if (ink) (*ink)[i] = a > 0.5 && std::max({r, g, b}) < 0.45;
        }
    }
    return picture;
}

struct Point {
    double x = 0, y = 0;
};

// The centres of the small parts of the ink that line up: the hashed wedge's strokes.
std::vector<Point> HashStrokes(const std::vector<bool>& ink, int width, int height) {
    std::vector<int> label(ink.size(), -1);
    std::vector<Point> small;
    for (int start = 0; start < static_cast<int>(ink.size()); ++start) {
        if (!ink[static_cast<std::size_t>(start)] || label[static_cast<std::size_t>(start)] >= 0) continue;
        std::vector<int> stack{start}, members;
        label[static_cast<std::size_t>(start)] = start;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            members.push_back(i);
            const int x = i % width, y = i / width;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const int n = ny * width + nx;
                if (!ink[static_cast<std::size_t>(n)] || label[static_cast<std::size_t>(n)] >= 0) continue;
                label[static_cast<std::size_t>(n)] = start;
                stack.push_back(n);
            }
        }
        // A bond is hundreds of pixels of ink; a stroke of a hashed wedge a few dozen.
        if (members.size() < 4 || members.size() > 400) continue;
        Point centre;
        for (int i : members) {
            centre.x += i % width;
            centre.y += i / width;
        }
        small.push_back({centre.x / members.size(), centre.y / members.size()});
    }
    return small;
}

// How many dark strokes lie along the segment from `a` to `b` (a little beyond
// its ends too), each parted from the next by a light gap, `contrast` lighter.
int StrokesAlong(const Picture& picture, Point a, Point b, double contrast) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    std::vector<double> profile;
    for (double s = -0.1; s <= 1.1; s += 0.25 / std::max(length, 1.0)) {
        const double x = a.x + (b.x - a.x) * s, y = a.y + (b.y - a.y) * s;
        const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
        if (xi < 0 || yi < 0 || xi >= picture.width || yi >= picture.height) continue;
        profile.push_back(picture.At(xi, yi));
    }
    // A stroke begins where the darkness rises to `mark` from below `gap`.
    const double gap = 0.12, mark = gap + contrast;
    int strokes = 0;
    bool inGap = true;
    for (double d : profile) {
        if (inGap && d >= mark) {
            ++strokes;
            inGap = false;
        } else if (!inGap && d <= gap) {
            inGap = true;
        }
    }
    return strokes;
}

// The smallest side, in pixels of a 540-wide window, of any structure picture in the scene.
double SmallestStructurePixels() {
    TestHost host;
    EXPECT_TRUE(host.LoadScene());
    double smallest = 1e9;
    host.scene.ForEachInHierarchy([&](SceneObject& object) {
        const Image* image = object.image();
        if (!image) return;
        const SpriteInfo* sprite = host.scene.sprite(image->sprite());
        if (!sprite || !sprite->source.starts_with("png:structures/")) return;
        const Vec2 size = WorldSize(object);
        smallest = std::min(smallest, static_cast<double>(std::min(size.x, size.y)));
    });
    return smallest * kWindowWidth / Scene::kReferenceWidth;
}

TEST(StructureWedges, HashedWedgesStayHashedAtTheSmallestSizeTheAppDraws) {
    const double side = SmallestStructurePixels();
    ASSERT_GT(side, 20.0);
    ASSERT_LT(side, 640.0);
    for (const char* code : {"Ile", "Thr"}) {
        SCOPED_TRACE(code);
        const Result<CairoSurface> png = ReadPng(std::string(RESIDUE_BUILT_ASSETS) + "/structures/" + code + ".png");
        ASSERT_TRUE(png) << png.error();
        const PixelSource full = ReadPixels(png->get());
        std::vector<bool> ink;
        Darkness(full, &ink);
        std::vector<Point> strokes = HashStrokes(ink, full.width, full.height);
        ASSERT_GE(strokes.size(), 3u) << "no hashed wedge found";
        // The stroke farthest from the others' middle ends the axis at one side, the farthest from it at the other.
        const auto far = [&](Point from) {
            return *std::max_element(strokes.begin(), strokes.end(), [&](Point p, Point q) {
                return std::hypot(p.x - from.x, p.y - from.y) < std::hypot(q.x - from.x, q.y - from.y);
            });
        };
        const Point one = far(strokes.front()), other = far(one);

        const int small = static_cast<int>(std::round(side));
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(small) * small);
        const PixelView target{pixels.data(), small, small, small};
        TransformPicture(full, small, small, 0.0, false, target);
        const Picture shrunk = Darkness(PixelSource{pixels.data(), small, small, small});
        const double k = static_cast<double>(small) / full.width;
        const int counted = StrokesAlong(shrunk, {one.x * k, one.y * k}, {other.x * k, other.y * k}, 0.15);
        EXPECT_GE(counted, 3) << "at " << small << " px the hashed wedge shows " << counted << " strokes";
    }
}

}  // namespace
}  // namespace residue::testing
