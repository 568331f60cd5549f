#include "host/render/Resample.h"

#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace residue {
namespace {

// Sample positions carry 24 fractional bits: stepping across the widest
// picture drifts by well under a thousandth of a pixel.
constexpr int kFractionBits = 24;
constexpr double kOne = static_cast<double>(std::int64_t{1} << kFractionBits);

std::int64_t Fixed(double v) { return static_cast<std::int64_t>(std::llround(v * kOne)); }

// a + (b - a) * w / 256 on each of the four channels, rounded.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256u - w;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

// The four pixels blended: first down each column by `wy`, then across by
// `wx` (weights out of 256). Both ways of computing it give the same pixels.
inline std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11,
                              std::uint32_t wx, std::uint32_t wy) {
    return Lerp(Lerp(p00, p10, wy), Lerp(p01, p11, wy), wx);
}

#if defined(__SSE2__)
// The same for two neighbouring pixels of each of two rows, read at once.
inline std::uint32_t BilinearPairs(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t wx,
                                   std::uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    // Channels as 16-bit lanes: left pixel in the low four, right in the high four.
    const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
    const auto y = static_cast<short>(wy), y1 = static_cast<short>(256 - wy);
    __m128i column = _mm_add_epi16(_mm_mullo_epi16(t, _mm_set1_epi16(y1)), _mm_mullo_epi16(b, _mm_set1_epi16(y)));
    column = _mm_srli_epi16(_mm_add_epi16(column, half), 8);
    const auto x = static_cast<short>(wx), x1 = static_cast<short>(256 - wx);
    __m128i across = _mm_mullo_epi16(column, _mm_set_epi16(x, x, x, x, x1, x1, x1, x1));
    across = _mm_add_epi16(across, _mm_srli_si128(across, 8));
    across = _mm_srli_epi16(_mm_add_epi16(across, half), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(across, across)));
}
#endif

// One source pixel, beyond the edge as `edge` says.
inline std::uint32_t PixelAt(const PixelSource& p, int x, int y, Edge edge) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) {
        if (edge == Edge::Transparent) return 0;
        x = x < 0 ? 0 : (x >= p.width ? p.width - 1 : x);
        y = y < 0 ? 0 : (y >= p.height ? p.height - 1 : y);
    }
    return p.Row(y)[x];
}

// The mean of four premultiplied pixels, rounded.
inline std::uint32_t Mean4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sum = ((a >> shift) & 0xFFu) + ((b >> shift) & 0xFFu) + ((c >> shift) & 0xFFu) +
                                  ((d >> shift) & 0xFFu) + 2u;
        out |= (sum >> 2) << shift;
    }
    return out;
}

}  // namespace

void ResampleBilinear(const PixelSource& source, const PixelView& target, const SourceMapping& m, Edge edge) {
    if (!source.pixels || source.width <= 0 || source.height <= 0) return;
    // Sampling at (u, v) blends the four pixels whose centres surround it.
    const std::int64_t stepXx = Fixed(m.alongXx), stepXy = Fixed(m.alongXy);
    const int lastX = source.width - 1, lastY = source.height - 1;
    for (int y = 0; y < target.height; ++y) {
        std::uint32_t* out = target.Row(y);
        std::int64_t u = Fixed(m.originX + m.alongYx * y - 0.5);
        std::int64_t v = Fixed(m.originY + m.alongYy * y - 0.5);
        for (int x = 0; x < target.width; ++x, u += stepXx, v += stepXy) {
            const int ix = static_cast<int>(u >> kFractionBits), iy = static_cast<int>(v >> kFractionBits);
            const auto wx = static_cast<std::uint32_t>((u >> (kFractionBits - 8)) & 0xFF);
            const auto wy = static_cast<std::uint32_t>((v >> (kFractionBits - 8)) & 0xFF);
            if (ix >= 0 && iy >= 0 && ix < lastX && iy < lastY) {
                const std::uint32_t* top = source.Row(iy) + ix;
                const std::uint32_t* bottom = top + source.pitch;
#if defined(__SSE2__)
                out[x] = BilinearPairs(top, bottom, wx, wy);
#else
                out[x] = Bilinear(top[0], top[1], bottom[0], bottom[1], wx, wy);
#endif
            } else if (edge == Edge::Transparent && (ix < -1 || iy < -1 || ix > lastX || iy > lastY)) {
                out[x] = 0;
            } else {
                out[x] = Bilinear(PixelAt(source, ix, iy, edge), PixelAt(source, ix + 1, iy, edge),
                                  PixelAt(source, ix, iy + 1, edge), PixelAt(source, ix + 1, iy + 1, edge), wx, wy);
            }
        }
    }
}

void HalveInto(const PixelSource& source, bool halveWidth, bool halveHeight, std::vector<std::uint32_t>& into, int& width,
               int& height) {
    width = halveWidth ? (source.width + 1) / 2 : source.width;
    height = halveHeight ? (source.height + 1) / 2 : source.height;
    into.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int y0 = halveHeight ? 2 * y : y;
        const int y1 = halveHeight && y0 + 1 < source.height ? y0 + 1 : y0;
        const std::uint32_t* a = source.Row(y0);
        const std::uint32_t* b = source.Row(y1);
        std::uint32_t* out = into.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const int x0 = halveWidth ? 2 * x : x;
            const int x1 = halveWidth && x0 + 1 < source.width ? x0 + 1 : x0;
            out[x] = Mean4(a[x0], a[x1], b[x0], b[x1]);
        }
    }
}

void TransformPicture(const PixelSource& original, int width, int height, double radians, bool flip, const PixelView& target) {
    if (width <= 0 || height <= 0 || original.width <= 0 || original.height <= 0) return;
    // Shrunk to less than half, bilinear samples would skip source pixels:
    // the source is averaged down by halves until it is at most twice the size.
    PixelSource source = original;
    std::vector<std::uint32_t> halved[2];
    for (int turn = 0; width * 2 < source.width || height * 2 < source.height; turn ^= 1) {
        int w = 0, h = 0;
        HalveInto(source, width * 2 < source.width, height * 2 < source.height, halved[turn], w, h);
        source = {halved[turn].data(), w, h, w};
    }
    const double c = std::cos(radians), s = std::sin(radians);
    const double mirror = flip ? -1.0 : 1.0;
    const double scaleX = static_cast<double>(source.width) / width;
    const double scaleY = static_cast<double>(source.height) / height;
    // A target point relative to the target's centre, turned back, mirrored
    // back and scaled to the source, relative to the source's centre.
    SourceMapping m;
    m.alongXx = c * scaleX;
    m.alongXy = -s * mirror * scaleY;
    m.alongYx = s * scaleX;
    m.alongYy = c * mirror * scaleY;
    const double dx = 0.5 - target.width * 0.5, dy = 0.5 - target.height * 0.5;
    m.originX = source.width * 0.5 + dx * m.alongXx + dy * m.alongYx;
    m.originY = source.height * 0.5 + dx * m.alongXy + dy * m.alongYy;
    const bool turned = std::abs(s) > 1e-12 || c < 0.0;
    ResampleBilinear(source, target, m, turned ? Edge::Transparent : Edge::Repeat);
}

}  // namespace residue
