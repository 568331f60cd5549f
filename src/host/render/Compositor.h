#pragma once

// Keeps the picture of the output up to date from lists of blits, one list
// per layer, bottom first. A layer handed new blits is compared with the
// ones it had, blit by blit in drawing order; where one differs, the blocks
// of its picture that show are damaged, at its old place and at its new one,
// unless it is the same picture moved by a few whole pixels: then only the
// tiles that hold a pixel where the picture differs from itself so moved are
// (worked out once for each picture and move, and kept while in use: a
// drifting outline moves the same way frame after frame, and a thin stroke
// moved by a pixel changes a sliver of the blocks it shows in).
// Every damaged rectangle is then drawn afresh: from the topmost blit that
// covers it with opaque pixels (or the background colour), every blit that
// touches it, in order. A rectangle is drawn the same way however the
// damage was cut, so the result equals drawing the whole output.
// Free of SDL.

#include <cstdint>
#include <utility>
#include <vector>

#include "host/render/Blend.h"
#include "host/render/PixelView.h"
#include "host/render/DamageTiles.h"
#include "host/render/PixelRect.h"
#include "host/render/ShiftDifference.h"

namespace residue {

struct TransformedPicture;

struct Blit {
    const TransformedPicture* picture = nullptr;
    int x = 0, y = 0;  // where the picture's top-left pixel lands
    Tint tint;
    PixelRect clip;    // what the blit is cut to
    PixelRect bounds;  // the picture's place cut to the clip (filled in by the compositor)
    bool SameDrawing(const Blit& o) const;
};

class Compositor {
public:
    // `layers` empty layers over width x height pixels; the next Compose draws everything.
    void Reset(std::size_t layers, int width, int height);
    // The layer's blits, emptied to be filled anew; its old ones are kept
    // until Compose, which compares the two.
    std::vector<Blit>& Refill(std::size_t layer);
    // Draws everything at the next Compose.
    void DamageAll() { damage_.AddAll(); }

    // Brings `out` (width x height, holding the previous Compose's picture
    // unless Reset since) up to date; returns the rectangles drawn.
    const std::vector<PixelRect>& Compose(const PixelView& out, std::uint32_t backgroundArgb);

    template <typename Visit>
    void ForEachBlit(Visit visit) const {
        for (const Layer& layer : layers_)
            for (const Blit& blit : layer.blits) visit(blit);
    }
    // Pixels drawn by Compose so far.
    std::uint64_t pixelsDrawn() const { return pixelsDrawn_; }
    // Moves by at most this many pixels each way damage only what they change.
    static constexpr int kMaxShift = 3;

private:
    struct Layer {
        std::vector<Blit> blits;
        std::vector<Blit> previous;
        bool refilled = false;
    };
    // The damage tiles a move touches with the picture's corner at one place
    // within a tile, relative to the tile of that corner.
    struct PhaseTiles {
        int px = 0, py = 0;  // the corner's place in its tile
        std::vector<std::pair<std::int16_t, std::int16_t>> tiles;
    };
    // Where a picture moved by (dx, dy) differs from itself, in its own pixels.
    struct Shift {
        std::uint64_t picture = 0;  // its serial
        int dx = 0, dy = 0;
        bool fits = false;  // false: too scattered to be worth it; damaged as any change
        std::vector<RowSpan> spans;
        std::vector<PhaseTiles> phases;
        std::uint64_t lastUsed = 0;  // frame
    };
    void Damage(const Blit& blit);
    // Damages what `now`, the same picture as `before` moved by a few pixels,
    // changes; false (nothing damaged) when it is not such a move.
    bool DamageMove(const Blit& before, const Blit& now);
    Shift& ShiftOf(const TransformedPicture& picture, int dx, int dy);
    static const PhaseTiles& TilesOf(Shift& shift, int px, int py);
    void DrawArea(const PixelView& out, const PixelRect& area, std::uint32_t backgroundArgb) const;

    std::vector<Layer> layers_;
    DamageTiles damage_;
    std::vector<PixelRect> rects_;
    std::vector<Shift> shifts_;
    std::uint64_t frame_ = 0;
    int width_ = 0, height_ = 0;
    std::uint64_t pixelsDrawn_ = 0;
};

}  // namespace residue
