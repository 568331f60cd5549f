/*
 * Turns a source picture and the geometry it is drawn with into finished pixels and the
 * whole-pixel corner they land on. Place rounds size and angle into a key, looks it up, and on a
 * miss builds the pixels through Expanded, Uncut and Transform, then lets Describe add pixel view,
 * mask and byte count. Entries are stamped with the current frame number, and the dropping methods
 * judge age by that stamp. EndFrame therefore has to come once a frame, after that frame's Place
 * and Keep calls. Byte totals stay right because entries leave through Drop.
 */
#include "host/render/TransformCache.h"

#include "host/render/CairoPixels.h"
#include "host/render/PixmanStretch.h"
#include "host/render/WhitePictures.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <vector>

namespace residue {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The angle in (-180, 180], in thousandths of a degree; tiny turns left by
// rounding in the scene's transforms count as none.
std::int64_t MilliDegrees(double angle) {
    // An endless or NaN angle would have no defined result from llround, so it counts as no turn.
    if (!std::isfinite(angle)) return 0;
    angle = std::fmod(angle, 360.0);
    // Equal turns get one value and so share a cache entry: 270 becomes -90 and yields -90000, the
    // same as -90 itself.
    if (angle > 180.0) angle -= 360.0;
    if (angle <= -180.0) angle += 360.0;
    return std::llround(angle * 1000.0);
}

// The source stretched to width x height, mirrored when `flip`, turned by
// `milliDegrees` about its centre, in a box that holds it whole.
CairoSurface Transform(cairo_surface_t* source, int width, int height, std::int64_t milliDegrees, bool flip) {
    const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    if (milliDegrees == 0 && !flip && width == sw && height == sh)
        return CairoSurface(cairo_surface_reference(source));  // drawn as it is
    int boxW = width, boxH = height;
    const double radians = static_cast<double>(milliDegrees) / 1000.0 * kPi / 180.0;
    if (milliDegrees != 0) {
        // The upright box round a turned rectangle: 100 x 50 at 30 degrees needs 86.6 + 25 = 111.6
        // across and 50 + 43.3 = 93.3 down, so 114 x 96 with rounding up and the border.
        const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
        // One pixel all round for the smoothed edges.
        boxW = static_cast<int>(std::ceil(c * width + s * height)) + 2;
        boxH = static_cast<int>(std::ceil(s * width + c * height)) + 2;
    }
    // Sides within kMaxSide can still be too many pixels together: 8192 x 2048 just passes, 8192 x
    // 8192 does not.
    if (std::int64_t{boxW} * boxH > TransformCache::kMaxPixels) return nullptr;
    CairoSurface box = MakeArgbSurface(boxW, boxH);
    if (!box) return nullptr;
    StretchOrTurnPicture(ReadPixels(source), width, height, radians, flip, DrawPixels(box.get()));
    cairo_surface_mark_dirty(box.get());
    return box;
}

// The whole picture a cut one was cut from: empty but for the part.
CairoSurface Uncut(cairo_surface_t* part, const InkFrame& frame) {
    CairoSurface whole = MakeArgbSurface(frame.width, frame.height);
    if (!whole) return nullptr;
    const PixelSource from = ReadPixels(part);
    const PixelView to = DrawPixels(whole.get());
    // Rows past the whole picture's bottom and pixels past its right edge are left out, so a frame
    // that disagrees with the part's size there writes nothing outside the surface.
    for (int y = 0; y < from.height && frame.top + y < to.height; ++y)
        std::copy_n(from.Row(y), std::min(from.width, to.width - frame.left), to.Row(frame.top + y) + frame.left);
    cairo_surface_mark_dirty(whole.get());
    return whole;
}

// Fills in the picture's pixels and mask from its surface; a white picture
// keeps only its alphas, a quarter of the memory to read when it is drawn.
void Describe(TransformedPicture& made) {
    // Three outcomes: an A8 surface is read in place, a white ARGB one is swapped for whiteAlpha,
    // and any other stays ARGB. In each, `pixels` points at memory that the same
    // TransformedPicture holds on to.
    if (IsAlphaOnly(made.surface.get())) {
        // Kept as alphas already: drawn from the surface's own bytes.
        const int w = cairo_image_surface_get_width(made.surface.get()), h = cairo_image_surface_get_height(made.surface.get());
        const int stride = cairo_image_surface_get_stride(made.surface.get());
        const std::uint8_t* alpha = cairo_image_surface_get_data(made.surface.get());
        made.pixels = {nullptr, w, h, stride, alpha};
        made.mask.BuildFromAlpha(alpha, w, h, stride);
        made.bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(h);
        return;
    }
    const PixelSource read = ReadPixels(made.surface.get());
    const int w = read.width, h = read.height, pitch = read.pitch;
    const std::uint32_t* pixels = read.pixels;
    if (WhiteThroughout(pixels, w, h, pitch)) {
        made.whiteAlpha.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                made.whiteAlpha[static_cast<std::size_t>(y) * w + x] =
                    static_cast<std::uint8_t>(pixels[static_cast<std::ptrdiff_t>(y) * pitch + x] >> 24);
        // The alphas are copied by now. `pixels` pointed into this surface and must not be read
        // after the reset, so the view and mask below are built from whiteAlpha.
        made.surface.reset();
        made.pixels = {nullptr, w, h, w, made.whiteAlpha.data()};
        made.mask.BuildFromAlpha(made.whiteAlpha.data(), w, h, w);
        made.bytes = made.whiteAlpha.size();
        return;
    }
    made.pixels = {pixels, w, h, pitch};
    made.mask.Build(pixels, w, h, pitch);
    // The pitch counts pixels, not bytes, hence the factor of four; padding at the row ends is
    // counted too.
    made.bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h) * 4u;
}

}  // namespace

std::size_t TransformCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.source * 0x9E3779B97F4A7C15ull;
    // The shift brings high bits back down, since a multiplication carries changes upward only.
    // Each field that Key compares has to be mixed in or derived from equal values, so that equal
    // keys hash alike.
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull + (h >> 29); };
    mix(static_cast<std::uint64_t>(k.width));
    mix(static_cast<std::uint64_t>(k.height));
    mix(static_cast<std::uint64_t>(k.milliDegrees));
    mix(k.flip ? 1u : 0u);
    return static_cast<std::size_t>(h);
}

PlacedPicture TransformCache::Place(cairo_surface_t* source, std::uint64_t sourceSerial, const CopyGeometry& g,
                                    const InkFrame& frame) {
    if (!source || cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) return {};
    if (cairo_image_surface_get_width(source) <= 0 || cairo_image_surface_get_height(source) <= 0) return {};
    // Written so that NaN sizes fail too.
    if (!(g.w >= 0.5f && g.h >= 0.5f && g.w <= kMaxSide && g.h <= kMaxSide)) return {};
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.centerX) || !std::isfinite(g.centerY)) return {};
    // The size check above lets 0.5 through, which rounds to 1. Sizes of 99.8 and 100.2 both
    // become 100 and share an entry, while the position below still uses the exact size.
    const int width = std::max(1, static_cast<int>(std::lround(g.w)));
    const int height = std::max(1, static_cast<int>(std::lround(g.h)));
    const std::int64_t milli = MilliDegrees(g.angle);

    // Where the rectangle's centre lands once turned about the turning point.
    double qx = g.x + g.w * 0.5, qy = g.y + g.h * 0.5;
    // The turning point is given from the rectangle's corner. A 100 x 50 rectangle at (10, 20)
    // turned by 90 degrees about its corner has its centre move from (60, 45) to (-15, 70).
    if (milli != 0) {
        const double radians = static_cast<double>(milli) / 1000.0 * kPi / 180.0;
        const double c = std::cos(radians), s = std::sin(radians);
        const double px = g.x + g.centerX, py = g.y + g.centerY;
        const double dx = qx - px, dy = qy - py;
        qx = px + dx * c - dy * s;
        qy = py + dx * s + dy * c;
    }

    // The frame is not part of the key: a hit reuses the box and offset stored at the first build,
    // so one serial has to come with the same frame each time.
    const Key key{sourceSerial, width, height, milli, g.flip};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TransformedPicture made;
        // Cairo may hold drawing back; flushing finishes it before the pixels are read directly.
        cairo_surface_flush(source);
        const int wholeWidth = frame.cut() ? frame.width : cairo_image_surface_get_width(source);
        const int wholeHeight = frame.cut() ? frame.height : cairo_image_surface_get_height(source);
        // Measured against the whole picture, so a cut part drawn at its original scale is taken
        // without a copy.
        const bool asItIs = milli == 0 && !g.flip && width == wholeWidth && height == wholeHeight;
        if (asItIs) {
            made.surface = CairoSurface(cairo_surface_reference(source));
        } else {
            // A picture kept as alphas is turned and stretched as white ARGB, a
            // cut one as the whole picture it was cut from.
            cairo_surface_t* from = IsAlphaOnly(source) ? Expanded(source, sourceSerial) : source;
            // Leaves before anything is stored, so the next call tries the expansion again. A
            // Transform that gives no surface is stored as an entry without pixels instead, and is
            // not tried again while that entry lasts.
            if (!from) return {};
            const CairoSurface whole = frame.cut() ? Uncut(from, frame) : nullptr;
            made.surface = Transform(whole ? whole.get() : from, width, height, milli, g.flip);
        }
        if (made.surface) Describe(made);
        made.ownPixels = !asItIs;
        made.boxWidth = made.pixels.width;
        made.boxHeight = made.pixels.height;
        // The pixels are just the part, but centring must use the whole. With a 100 x 50 whole
        // centred on (60, 45) and a part cut at left 5, top 8, the part lands at (10 + 5, 20 + 8)
        // = (15, 28).
        if (asItIs && frame.cut()) {
            made.boxWidth = frame.width;
            made.boxHeight = frame.height;
            made.offsetX = frame.left;
            made.offsetY = frame.top;
        }
        made.serial = ++serials_;
        ++builds_;
        bytes_ += made.bytes;
        // This must stay a move: whiteAlpha hands over its buffer, so the pointer in `pixels`
        // still fits, where a copy would leave it on the old buffer. Map entries keep their
        // address when others are added, so a returned picture pointer holds until its entry is
        // dropped.
        it = entries_.emplace(key, std::move(made)).first;
    }
    TransformedPicture& picture = it->second;
    picture.lastUsed = frame_;
    if (!picture.pixels.valid()) return {};
    // Whole pixels, as a copy onto pixels lands: the corner's pixel.
    const int x = static_cast<int>(std::floor(qx - picture.boxWidth * 0.5)) + picture.offsetX;
    // Floor rather than a cast, which would round towards zero and shift pictures that start left
    // of or above the origin: -0.5 has to give -1.
    const int y = static_cast<int>(std::floor(qy - picture.boxHeight * 0.5)) + picture.offsetY;
    return {&picture, x, y};
}

PlacedPicture TransformCache::PlaceAhead(cairo_surface_t* source, std::uint64_t sourceSerial, const CopyGeometry& geometry,
                                        const InkFrame& frame) {
    const PlacedPicture placed = Place(source, sourceSerial, geometry, frame);
    // Place does not clear this mark, so the picture stays exempt from the passing sweeps even
    // after it is drawn normally.
    if (placed.picture) placed.picture->madeAhead = true;
    return placed;
}

// Takes the entry out of the byte total before erasing it, and returns the next iterator so that
// loops can go on. Pictures that share the source's surface do not count as bytes let go.
TransformCache::Entries::iterator TransformCache::Drop(Entries::iterator it) {
    bytes_ -= it->second.bytes;
    if (it->second.ownPixels) bytesLetGo_ += it->second.bytes;
    return entries_.erase(it);
}

void TransformCache::DropPassingUsedBefore(std::uint64_t before) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const TransformedPicture& picture = it->second;
        it = picture.ownPixels && !picture.madeAhead && picture.lastUsed < before ? Drop(it) : std::next(it);
    }
}

// Compares with the current frame, so call it before EndFrame moves the number on; after that,
// pictures from the frame just drawn would count as old.
void TransformCache::DropPassing() { DropPassingUsedBefore(frame_); }

void TransformCache::Keep(const TransformedPicture* picture) const {
    if (picture) picture->lastUsed = frame_;
}

void TransformCache::Forget(std::vector<std::uint64_t>& sources) {
    if (sources.empty()) return;
    // Sorted once for the binary search, so the entries are walked a single time however many
    // sources are let go.
    std::sort(sources.begin(), sources.end());
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < frame_ && std::binary_search(sources.begin(), sources.end(), it->first.source)) {
            it = Drop(it);
        } else {
            ++it;
        }
    }
    sources.clear();
}

cairo_surface_t* TransformCache::Expanded(cairo_surface_t* alpha, std::uint64_t serial) {
    // A failed expansion leaves a null surface here, which the next call tries to make again. The
    // cache keeps ownership of what it returns; callers get a borrowed pointer.
    Expansion& expansion = expanded_[serial];
    if (!expansion.argb) expansion.argb = WhiteFromAlpha(alpha);
    expansion.lastUsed = frame_;
    return expansion.argb.get();
}

void TransformCache::EndFrame() {
    // White ARGB copies of pictures kept as alphas go a second after their last use.
    constexpr std::uint64_t kKeepExpansionFrames = 30;
    for (auto it = expanded_.begin(); it != expanded_.end();)
        it = frame_ - it->second.lastUsed > kKeepExpansionFrames ? expanded_.erase(it) : std::next(it);
    // The second test keeps the unsigned subtraction from wrapping in the early frames. At frame
    // 120 pictures last used before frame 30 go; one used in frame 30 waits for the next sweep, at
    // 150.
    if (SweepDue() && frame_ > kKeepUnusedFrames) DropPassingUsedBefore(frame_ - kKeepUnusedFrames);
    if (bytes_ > byteBound_) {
        // Oldest first, never one used in this frame.
        std::vector<std::pair<std::uint64_t, Key>> old;
        // Keys are copied out because dropping changes the map. Pictures made ahead are not spared
        // here, and the total can stay over the bound when the current frame uses that much.
        for (const auto& [key, picture] : entries_)
            if (picture.lastUsed < frame_) old.emplace_back(picture.lastUsed, key);
        std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [used, key] : old) {
            if (bytes_ <= byteBound_) break;
            Drop(entries_.find(key));
        }
    }
    // Last, since each age test above compares with the frame that is ending.
    ++frame_;
}

}  // namespace residue
