#pragma once

// Keeps the picture of the output up to date from lists of blits, one list
// per layer, bottom first. A layer handed new blits is compared with the
// ones it had, blit by blit in drawing order; where one differs, the blocks
// of its picture that show are damaged, at its old place and at its new one.
// Every damaged rectangle is then drawn afresh: from the topmost blit that
// covers it with opaque pixels (or the background colour), every blit that
// touches it, in order. A rectangle is drawn the same way however the
// damage was cut, so the result equals drawing the whole output.
// Free of SDL.

#include <cstdint>
#include <vector>

#include "host/render/Blend.h"
#include "host/render/PixelView.h"
#include "host/render/DamageTiles.h"
#include "host/render/PixelRect.h"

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

private:
    struct Layer {
        std::vector<Blit> blits;
        std::vector<Blit> previous;
        bool refilled = false;
    };
    void Damage(const Blit& blit);
    void DrawArea(const PixelView& out, const PixelRect& area, std::uint32_t backgroundArgb) const;

    std::vector<Layer> layers_;
    DamageTiles damage_;
    std::vector<PixelRect> rects_;
    int width_ = 0, height_ = 0;
    std::uint64_t pixelsDrawn_ = 0;
};

}  // namespace residue
