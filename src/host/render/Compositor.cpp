/*
 * Works out which parts of the output changed since the last Compose and redraws just those.
 * Refill hands out a layer's list to be filled and sets the old one aside; Compose pairs old with
 * new, marks the differences as damage, collects that into rectangles and draws each one through
 * DrawArea. Blits point at pictures they do not own, so a picture must outlive its place in the
 * current lists, and those of replaced blits must last until Compose has compared them.
 */
#include "host/render/Compositor.h"

#include "host/render/TransformCache.h"

namespace residue {

// The bounds are left out because they follow from the picture, the place and the clip.
bool Blit::SameDrawing(const Blit& o) const {
    return picture == o.picture && picture->serial == o.picture->serial && x == o.x && y == o.y && tint == o.tint &&
           clip == o.clip;
}

void Compositor::Reset(std::size_t layers, int width, int height) {
    layers_.resize(layers);
    for (Layer& layer : layers_) {
        layer.blits.clear();
        layer.previous.clear();
        layer.refilled = false;
    }
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        damage_.Reset(width, height);
    }
    damage_.AddAll();
}

std::vector<Blit>& Compositor::Refill(std::size_t index) {
    Layer& layer = layers_[index];
    // Only the first call after a Compose sets the list aside. A second call just empties the new
    // list, so previous still holds what the output shows.
    if (!layer.refilled) {
        std::swap(layer.previous, layer.blits);
        layer.refilled = true;
    }
    layer.blits.clear();
    return layer.blits;
}

void Compositor::Damage(const Blit& blit) {
    for (const PixelRect& shown : blit.picture->mask.shown())
        damage_.Add(PixelRect{shown.x0 + blit.x, shown.y0 + blit.y, shown.x1 + blit.x, shown.y1 + blit.y}.Intersection(blit.clip));
}

const std::vector<PixelRect>& Compositor::Compose(const PixelView& out, std::uint32_t backgroundArgb) {
    for (Layer& layer : layers_) {
        for (Blit& blit : layer.blits)
            blit.bounds = PixelRect{blit.x, blit.y, blit.x + blit.picture->pixels.width, blit.y + blit.picture->pixels.height}
                              .Intersection(blit.clip);
        if (!layer.refilled) continue;
        // Blits are paired by position. With A, B before and A, C, B now, B is compared with C and
        // both are damaged, then the B left over at the end is damaged too.
        const std::size_t common = std::min(layer.previous.size(), layer.blits.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (layer.blits[i].SameDrawing(layer.previous[i])) continue;
            Damage(layer.previous[i]);
            Damage(layer.blits[i]);
        }
        for (std::size_t i = common; i < layer.previous.size(); ++i) Damage(layer.previous[i]);
        for (std::size_t i = common; i < layer.blits.size(); ++i) Damage(layer.blits[i]);
        layer.previous.clear();
        layer.refilled = false;
    }
    damage_.Collect(rects_);
    damage_.Clear();
    for (const PixelRect& area : rects_) {
        DrawArea(out, area, backgroundArgb);
        pixelsDrawn_ += static_cast<std::uint64_t>(area.Area());
    }
    return rects_;
}

void Compositor::DrawArea(const PixelView& out, const PixelRect& area, std::uint32_t backgroundArgb) const {
    // What lies under the topmost blit that covers the area with opaque pixels is never seen.
    std::size_t firstLayer = 0, firstBlit = 0;
    bool covered = false;
    for (std::size_t l = layers_.size(); l-- > 0 && !covered;) {
        const std::vector<Blit>& blits = layers_[l].blits;
        for (std::size_t b = blits.size(); b-- > 0;) {
            const Blit& blit = blits[b];
            if (blit.tint.a != 255 || !blit.bounds.Contains(area)) continue;
            // The mask is asked in the picture's own coordinates: for a blit at x 10, output
            // columns 16 to 24 are picture columns 6 to 14.
            const PixelRect inPicture{area.x0 - blit.x, area.y0 - blit.y, area.x1 - blit.x, area.y1 - blit.y};
            if (!blit.picture->mask.OpaqueOver(inPicture)) continue;
            firstLayer = l;
            firstBlit = b;
            covered = true;
            break;
        }
    }
    if (!covered) FillArea(out, area, backgroundArgb);
    for (std::size_t l = firstLayer; l < layers_.size(); ++l) {
        const std::vector<Blit>& blits = layers_[l].blits;
        // Without a covering blit both start indices are still 0, so every layer is drawn over the
        // background.
        for (std::size_t b = l == firstLayer ? firstBlit : 0; b < blits.size(); ++b) {
            const Blit& blit = blits[b];
            if (!blit.bounds.Intersects(area)) continue;
            const TransformedPicture& picture = *blit.picture;
            BlendPicture(out, area.Intersection(blit.clip), picture.pixels, &picture.mask, blit.x, blit.y, blit.tint);
        }
    }
}

}  // namespace residue
