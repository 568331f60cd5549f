#include "host/render/Blend.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/render/BlockMask.h"

namespace residue {
namespace {

// Two 8-bit channels at a time, in the lanes 0x00FF00FF, times f / 255, rounded.
inline std::uint32_t ScaleLanes(std::uint32_t lanes, std::uint32_t f) {
    std::uint32_t t = lanes * f + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// All four channels times f / 255.
inline std::uint32_t ScalePixel(std::uint32_t p, std::uint32_t f) {
    return ScaleLanes(p & 0x00FF00FFu, f) | (ScaleLanes((p >> 8) & 0x00FF00FFu, f) << 8);
}

// A premultiplied pixel over another.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) { return s + ScalePixel(d, 255u - (s >> 24)); }

// How a picture's pixel is turned into what is laid over the output: each
// channel times its factor / 255 (the colour factors already hold the tint's
// alpha). `Scaled` false leaves pixels as they are.
struct Modulation {
    bool scaled = false;
    std::uint32_t a = 255, r = 255, g = 255, b = 255;
    std::uint32_t operator()(std::uint32_t s) const {
        if (!scaled) return s;
        return (Div255((s >> 24) * a) << 24) | (Div255(((s >> 16) & 0xFFu) * r) << 16) |
               (Div255(((s >> 8) & 0xFFu) * g) << 8) | Div255((s & 0xFFu) * b);
    }
};

#if defined(__SSE2__)
// round(x / 255) in each 16-bit lane, exactly as Div255.
inline __m128i Div255x8(__m128i x) {
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels widened to 16-bit lanes, modulated and laid over two output pixels.
inline __m128i OverTwo(__m128i s, __m128i d, const Modulation& m, __m128i factors) {
    if (m.scaled) s = Div255x8(_mm_mullo_epi16(s, factors));
    // Each pixel's alpha in all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, rest)));
}
#endif

#if defined(__SSE2__)
// Four white pixels of the given alphas: each alpha in all four channels.
inline __m128i WhitePixels(const std::uint8_t* alpha) {
    std::int32_t four = 0;
    std::memcpy(&four, alpha, sizeof four);
    const __m128i bytes = _mm_cvtsi32_si128(four);
    const __m128i pairs = _mm_unpacklo_epi8(bytes, bytes);
    return _mm_unpacklo_epi16(pairs, pairs);
}
inline __m128i Load(const std::uint32_t* src) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src)); }
#endif
inline std::uint32_t WhitePixel(std::uint8_t alpha) { return std::uint32_t{alpha} * 0x01010101u; }

// Lays `count` pixels of a picture over the output; `Source` reads them
// (ARGB pixels, or the alphas of a white picture) four at a time and one by one.
template <typename Source>
void BlendSpan(std::uint32_t* dst, Source source, int count, const Modulation& modulate) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time; pixels that show nothing leave the output as it is,
    // and the arithmetic is the scalar one, lane by lane.
    const __m128i zero = _mm_setzero_si128();
    const __m128i factors = _mm_setr_epi16(static_cast<short>(modulate.b), static_cast<short>(modulate.g),
                                           static_cast<short>(modulate.r), static_cast<short>(modulate.a),
                                           static_cast<short>(modulate.b), static_cast<short>(modulate.g),
                                           static_cast<short>(modulate.r), static_cast<short>(modulate.a));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = source.Four(i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i low = OverTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), modulate, factors);
        const __m128i high = OverTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), modulate, factors);
        _mm_storeu_si128(out, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t s = source.One(i);
        if ((s >> 24) == 0) continue;  // premultiplied: nothing shows
        dst[i] = Over(modulate(s), dst[i]);
    }
}

struct ArgbSource {
    const std::uint32_t* src;
#if defined(__SSE2__)
    __m128i Four(int i) const { return Load(src + i); }
#endif
    std::uint32_t One(int i) const { return src[i]; }
};
struct WhiteSource {
    const std::uint8_t* alpha;
#if defined(__SSE2__)
    __m128i Four(int i) const { return WhitePixels(alpha + i); }
#endif
    std::uint32_t One(int i) const { return WhitePixel(alpha[i]); }
};

// Opaque pixels: what is under them does not matter.
void CopySpan(std::uint32_t* dst, const std::uint32_t* src, int count, const Modulation& modulate) {
    if (!modulate.scaled) {
        std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    for (int i = 0; i < count; ++i) dst[i] = modulate(src[i]);
}
void CopySpan(std::uint32_t* dst, const std::uint8_t*, int count, const Modulation& modulate) {
    std::fill_n(dst, count, modulate(0xFFFFFFFFu));  // opaque white, tinted
}

template <typename Pixel>
void Draw(const PixelView& out, const PixelRect& area, const Pixel* (PixelSource::*row)(int) const,
          const PixelSource& picture, const BlockMask* mask, int x, int y, const Modulation& modulate) {
    auto blend = [&](std::uint32_t* dst, const Pixel* src, int count) {
        if constexpr (std::is_same_v<Pixel, std::uint8_t>) BlendSpan(dst, WhiteSource{src}, count, modulate);
        else BlendSpan(dst, ArgbSource{src}, count, modulate);
    };
    const int width = area.Width();
    if (!mask || mask->width() != picture.width || mask->height() != picture.height) {
        for (int r = area.y0; r < area.y1; ++r) blend(out.Row(r) + area.x0, (picture.*row)(r - y) + (area.x0 - x), width);
        return;
    }
    // Run by run of each block row: empty blocks are skipped, opaque ones
    // copied when the tint keeps them opaque, the rest blended.
    const bool opaqueTint = modulate.a == 255;
    const int first = area.x0 - x, end = area.x1 - x;
    // The first run of a block row that reaches the area, found once for its
    // rows: a small area far into a wide picture skips the runs before it.
    int runsOf = -1;
    const BlockMask::Run* firstRun = nullptr;
    const BlockMask::Run* rowEnd = nullptr;
    for (int r = area.y0; r < area.y1; ++r) {
        const int py = r - y;
        const int by = py / BlockMask::kBlock;
        if (by != runsOf) {
            runsOf = by;
            rowEnd = mask->RowEnd(by);
            firstRun = std::partition_point(mask->RowBegin(by), rowEnd, [first](const BlockMask::Run& run) { return run.x1 <= first; });
        }
        const Pixel* src = (picture.*row)(py);
        std::uint32_t* dst = out.Row(r);
        for (const BlockMask::Run* run = firstRun; run != rowEnd && run->x0 < end; ++run) {
            if (run->coverage == BlockMask::kEmpty) continue;
            const int from = std::max(run->x0, first), to = std::min(run->x1, end);
            if (run->coverage == BlockMask::kOpaque && opaqueTint) CopySpan(dst + (x + from), src + from, to - from, modulate);
            else blend(dst + (x + from), src + from, to - from);
        }
    }
}

}  // namespace

void BlendPicture(const PixelView& out, const PixelRect& clip, const PixelSource& picture, const BlockMask* mask, int x,
                  int y, Tint tint) {
    if (!picture.valid() || tint.a == 0) return;
    const PixelRect area = clip.Intersection({0, 0, out.width, out.height})
                               .Intersection({x, y, x + picture.width, y + picture.height});
    if (area.Empty()) return;
    Modulation modulate;
    if (!tint.Identity()) {
        modulate.scaled = true;
        modulate.a = tint.a;
        modulate.r = Div255(std::uint32_t{tint.r} * tint.a);
        modulate.g = Div255(std::uint32_t{tint.g} * tint.a);
        modulate.b = Div255(std::uint32_t{tint.b} * tint.a);
    }
    if (picture.whiteAlpha) Draw(out, area, &PixelSource::AlphaRow, picture, mask, x, y, modulate);
    else Draw(out, area, &PixelSource::Row, picture, mask, x, y, modulate);
}

void FillArea(const PixelView& out, const PixelRect& area, std::uint32_t argb) {
    const PixelRect cut = area.Intersection({0, 0, out.width, out.height});
    for (int y = cut.y0; y < cut.y1; ++y) std::fill_n(out.Row(y) + cut.x0, cut.Width(), argb);
}

}  // namespace residue
