// Compares two PNG pictures of the same size, channel by channel, and prints
// one line: the largest difference, how many pixels differ by more than 1
// and by more than 2 in any channel, and the mean difference.
//
//   residue_png_diff A.png B.png [DIFF.png]
//
// With DIFF.png, writes a picture of where they differ (white: more than 2).

// Pictures are compared as cairo reads them, premultiplied by alpha (the
// same as straight for opaque screenshots).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/render/CairoPixels.h"
#include "host/render/PngReader.h"
#include "host/render/PngWriter.h"

namespace {

using residue::CairoSurface;

CairoSurface Load(const char* path) {
    residue::Result<CairoSurface> picture = residue::ReadPng(path);
    if (!picture) {
        std::fprintf(stderr, "residue_png_diff: cannot read %s: %s\n", path, picture.error().c_str());
        return nullptr;
    }
    return std::move(picture).value();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: residue_png_diff A.png B.png [DIFF.png]\n");
        return 2;
    }
    const CairoSurface first = Load(argv[1]);
    const CairoSurface second = Load(argv[2]);
    if (!first || !second) return 2;
    const residue::PixelSource a = residue::ReadPixels(first.get()), b = residue::ReadPixels(second.get());
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "residue_png_diff: %dx%d against %dx%d\n", a.width, a.height, b.width, b.height);
        return 2;
    }
    std::vector<std::uint32_t> diff(argc > 3 ? static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height) : 0);
    int worst = 0;
    long long over1 = 0, over2 = 0, sum = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::uint32_t p = a.pixels[static_cast<std::ptrdiff_t>(y) * a.pitch + x];
            const std::uint32_t q = b.pixels[static_cast<std::ptrdiff_t>(y) * b.pitch + x];
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                sum += d;
                if (d > most) most = d;
            }
            if (most > worst) worst = most;
            if (most > 1) ++over1;
            if (most > 2) ++over2;
            if (!diff.empty()) {
                const std::uint32_t v = most > 2 ? 255u : static_cast<std::uint32_t>(most * 60);
                diff[static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)] =
                    0xFF000000u | (v << 16) | (v << 8) | v;
            }
        }
    }
    const double pixels = static_cast<double>(a.width) * a.height;
    std::printf("max %d, over 1: %.3f%%, over 2: %.3f%% (%lld px), mean %.3f\n", worst, 100.0 * over1 / pixels,
                100.0 * over2 / pixels, over2, static_cast<double>(sum) / (pixels * 3));
    if (!diff.empty()) {
        if (const residue::Result<> written = residue::WritePng({diff.data(), a.width, a.height, a.width}, argv[3]);
            !written) {
            std::fprintf(stderr, "residue_png_diff: %s\n", written.error().c_str());
            return 2;
        }
    }
    return 0;
}
