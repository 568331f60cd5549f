#pragma once

// Pictures already stretched, turned and mirrored the way they are drawn, so
// that drawing them is a plain blend at a whole-pixel place. A picture is
// transformed once per (source picture, pixel size, angle, mirror) and kept
// with its block mask; the least recently used ones are dropped once the
// kept pixels pass a bound. Pictures of pixels of their own that were only
// drawn in passing (the sizes an object takes as it grows in) go a few
// seconds after their last use; those made ahead for screens not shown yet
// stay. Free of SDL.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/render/Blend.h"
#include "host/render/BlockMask.h"
#include "host/render/CairoPtr.h"
#include "host/render/DrawCommand.h"

namespace residue {

struct TransformedPicture {
    CairoSurface surface;  // may be the source picture itself, when nothing changes it
    std::vector<std::uint8_t> whiteAlpha;  // instead, for a picture white throughout
    PixelSource pixels;
    BlockMask mask;
    std::uint64_t serial = 0;  // tells apart every picture this cache has made
    mutable std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
    bool ownPixels = false;  // not the source picture itself
    mutable bool madeAhead = false;  // for a screen not shown yet
    // The picture is centred as a box of this size would be, moved by the
    // offset: a picture kept cut lands where it lay in the whole one.
    int boxWidth = 0, boxHeight = 0;
    int offsetX = 0, offsetY = 0;
};

// A transformed picture and where its top-left pixel lands.
struct PlacedPicture {
    const TransformedPicture* picture = nullptr;
    int x = 0, y = 0;
};

class TransformCache {
public:
    // 96 MB of pixels: every picture of the screens of a 1080 x 1920 window
    // with room to spare, about a tenth of it at 540 x 960.
    static constexpr std::size_t kDefaultByteBound = std::size_t{96} << 20;
    // Larger pictures are not drawn (a side or the pixel count).
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{4096} * 4096;

    explicit TransformCache(std::size_t byteBound = kDefaultByteBound) : byteBound_(byteBound) {}
    TransformCache(const TransformCache&) = delete;
    TransformCache& operator=(const TransformCache&) = delete;

    // `source` (premultiplied ARGB, or A8 for white; `sourceSerial` tells
    // apart sources that reuse an address) as `geometry` draws it; null
    // picture when it shows nothing. With a cut `frame` the source is that
    // part of the whole picture that `geometry` draws: drawn as it is, the
    // part lands at its place; stretched or turned, it is made from the whole,
    // the same pixels as had it never been cut.
    PlacedPicture Place(cairo_surface_t* source, std::uint64_t sourceSerial, const CopyGeometry& geometry,
                        const InkFrame& frame = {});
    // The same for a screen not shown yet: the picture is kept until it is
    // let go with its source or over the bound.
    PlacedPicture PlaceAhead(cairo_surface_t* source, std::uint64_t sourceSerial, const CopyGeometry& geometry,
                             const InkFrame& frame = {});
    // Pictures of their own pixels neither used nor kept for this many frames
    // go (those made ahead excepted); every picture in use is to be kept or
    // placed in each frame from the one SweepDue says.
    static constexpr std::uint64_t kKeepUnusedFrames = 90;
    bool SweepDue() const { return frame_ % kSweepEvery == 0; }

    // Keeps a picture from being dropped at the end of this frame.
    void Keep(const TransformedPicture* picture) const;
    bool OverBound() const { return bytes_ > byteBound_; }
    // Drops what was made of these sources (pictures let go by their caches),
    // unless used or kept in this frame; empties the list.
    void Forget(std::vector<std::uint64_t>& sources);
    // Drops at once the pictures drawn only in passing that were neither
    // used nor kept in this frame (before the screen stays still a while).
    void DropPassing();
    // Ends a frame: drops the least recently used pictures not used in it
    // while the kept pixels pass the bound, and when a sweep is due those
    // drawn only in passing.
    void EndFrame();

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    // How many pictures were transformed (or taken as they are) so far.
    std::uint64_t builds() const { return builds_; }
    // Bytes of pictures of their own pixels dropped so far.
    std::uint64_t bytesLetGo() const { return bytesLetGo_; }

private:
    struct Key {
        std::uint64_t source = 0;
        int width = 0, height = 0;
        std::int64_t milliDegrees = 0;
        bool flip = false;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    using Entries = std::unordered_map<Key, TransformedPicture, KeyHash>;
    Entries::iterator Drop(Entries::iterator it);
    // Drops the pictures drawn in passing last used before frame `before`.
    void DropPassingUsedBefore(std::uint64_t before);

    // A picture kept as alphas, as white ARGB for the resamplers: made once
    // while it is turned or stretched frame after frame (an object growing
    // in), let go once unused for a while.
    cairo_surface_t* Expanded(cairo_surface_t* alpha, std::uint64_t serial);
    struct Expansion {
        CairoSurface argb;
        std::uint64_t lastUsed = 0;
    };

    static constexpr std::uint64_t kSweepEvery = 30;

    std::size_t byteBound_;
    Entries entries_;
    std::unordered_map<std::uint64_t, Expansion> expanded_;  // by source serial
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t serials_ = 0;
    std::uint64_t builds_ = 0;
    std::uint64_t bytesLetGo_ = 0;
};

}  // namespace residue
