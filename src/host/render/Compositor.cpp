/*
 * Turns per-layer lists of blits into marked tiles, then redraws the rectangles those tiles
 * collect into. Refill sets a layer's last composed list aside; Compose pairs old and new entries
 * by index, tries DamageMove, and falls back on Damage for both places. Blits hold plain pointers,
 * so a picture has to stay alive while either list names it. Reset comes first, since it sets the
 * layer count and grid size that the rest index by.
 */
#include "host/render/Compositor.h"

#include <algorithm>
#include <cstdlib>

#include "host/render/TransformCache.h"

namespace residue {
namespace {
// A move's difference is kept this many frames after it was last needed.
constexpr std::uint64_t kKeepShiftFrames = 90;

// The tile that holds pixel coordinate v, rounding down for negative ones too.
constexpr int TileOf(int v) {
    constexpr int kTile = DamageTiles::kTile;
    // Plain division rounds towards zero and would put -1 in tile 0; here -1 and -8 give tile -1,
    // and -9 gives -2.
    return v >= 0 ? v / kTile : -((-v + kTile - 1) / kTile);
}
}  // namespace

// The bounds are left out because they follow from the place, the picture's size and the clip.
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
    shifts_.clear();
    // With both lists of each layer emptied there is nothing to compare, so the whole grid is
    // marked instead.
    damage_.AddAll();
}

std::vector<Blit>& Compositor::Refill(std::size_t index) {
    Layer& layer = layers_[index];
    // Only the first refill since the last Compose swaps. A second one just empties the new list,
    // so the comparison is still made against what was really drawn.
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

// The reference points into shifts_ and holds only until the next call that adds an entry.
Compositor::Shift& Compositor::ShiftOf(const TransformedPicture& picture, int dx, int dy) {
    for (Shift& shift : shifts_) {
        if (shift.picture != picture.serial || shift.dx != dx || shift.dy != dy) continue;
        shift.lastUsed = frame_;
        return shift;
    }
    Shift& made = shifts_.emplace_back();
    made.picture = picture.serial;
    made.dx = dx;
    made.dy = dy;
    made.lastUsed = frame_;
    // Past a span for every eighth pixel of the picture, its blocks are damaged as for any change.
    const std::size_t area = static_cast<std::size_t>(picture.pixels.width) * static_cast<std::size_t>(picture.pixels.height);
    // A difference that does not fit is cached too, so a scattered picture is not compared again
    // on later frames.
    made.fits = ShiftDifference(picture.pixels, dx, dy, area / 8 + 16, made.spans);
    made.spans.shrink_to_fit();
    return made;
}

// The spans are the same wherever the picture lands, but the tiles they touch depend on the
// corner's place within its tile, so a list is kept for each such place.
const Compositor::PhaseTiles& Compositor::TilesOf(Shift& shift, int px, int py) {
    for (const PhaseTiles& phase : shift.phases)
        if (phase.px == px && phase.py == py) return phase;
    PhaseTiles& made = shift.phases.emplace_back();
    made.px = px;
    made.py = py;
    // Spans may start before the picture's corner: those tiles count from -1.
    for (const RowSpan& span : shift.spans) {
        const int ty = TileOf(span.y + py);
        // With px 6, a span from -1 up to but not including 3 covers pixels 5 to 8 and so touches
        // tiles 0 and 1.
        const int tx0 = TileOf(span.x0 + px);
        const int tx1 = TileOf(span.x1 - 1 + px);
        for (int tx = tx0; tx <= tx1; ++tx) {
            const std::pair<std::int16_t, std::int16_t> tile{static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty)};
            // Spans come row by row, left to right: a repeat is among the last few of its tile row.
            bool seen = false;
            for (auto it = made.tiles.rbegin(); it != made.tiles.rend() && it->second == tile.second; ++it)
                if (it->first == tile.first) {
                    seen = true;
                    break;
                }
            if (!seen) made.tiles.push_back(tile);
        }
    }
    made.tiles.shrink_to_fit();
    return made;
}

bool Compositor::DamageMove(const Blit& before, const Blit& now) {
    if (before.picture != now.picture || before.picture->serial != now.picture->serial || !(before.tint == now.tint) ||
        !(before.clip == now.clip))
        return false;
    const int dx = now.x - before.x, dy = now.y - before.y;
    if (std::abs(dx) > kMaxShift || std::abs(dy) > kMaxShift) return false;
    Shift& shift = ShiftOf(*now.picture, dx, dy);
    if (!shift.fits) return false;
    // The tile of the picture's corner, and the corner's place in it.
    constexpr int kTile = DamageTiles::kTile;
    // Rounding down keeps the place within the tile from 0 to 7: a corner at -3 is in tile -1, at
    // place 5.
    const int cornerX = TileOf(now.x), cornerY = TileOf(now.y);
    const PhaseTiles& phase = TilesOf(shift, now.x - cornerX * kTile, now.y - cornerY * kTile);
    // A tile is drawn whole, so one that only partly lies in the clip is drawn
    // again whole; it is drawn the same as ever.
    const PixelRect clip = now.clip.Intersection({0, 0, width_, height_});
    // Nothing of the picture shows at either place, as both blits share the clip, so the move
    // counts as handled.
    if (clip.Empty()) return true;
    // AddTile does not check its arguments; these limits keep the tiles inside the grid.
    const int clipX0 = clip.x0 / kTile, clipX1 = (clip.x1 - 1) / kTile, clipY0 = clip.y0 / kTile, clipY1 = (clip.y1 - 1) / kTile;
    for (const auto& [rx, ry] : phase.tiles) {
        const int tx = cornerX + rx, ty = cornerY + ry;
        if (tx >= clipX0 && tx <= clipX1 && ty >= clipY0 && ty <= clipY1) damage_.AddTile(tx, ty);
    }
    return true;
}

const std::vector<PixelRect>& Compositor::Compose(const PixelView& out, std::uint32_t backgroundArgb) {
    ++frame_;
    for (Layer& layer : layers_) {
        // Done for layers that were not refilled as well, since DrawArea reads the bounds of all
        // of them.
        for (Blit& blit : layer.blits)
            blit.bounds = PixelRect{blit.x, blit.y, blit.x + blit.picture->pixels.width, blit.y + blit.picture->pixels.height}
                              .Intersection(blit.clip);
        if (!layer.refilled) continue;
        // Pairing goes by index alone, so a blit inserted at the front shifts the rest and can
        // damage them all.
        const std::size_t common = std::min(layer.previous.size(), layer.blits.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (layer.blits[i].SameDrawing(layer.previous[i])) continue;
            if (DamageMove(layer.previous[i], layer.blits[i])) continue;
            Damage(layer.previous[i]);
            Damage(layer.blits[i]);
        }
        // At most one of these two loops runs: the first for blits that went away, the second for
        // added ones.
        for (std::size_t i = common; i < layer.previous.size(); ++i) Damage(layer.previous[i]);
        for (std::size_t i = common; i < layer.blits.size(); ++i) Damage(layer.blits[i]);
        layer.previous.clear();
        layer.refilled = false;
    }
    // The rectangles must be collected before the marks are cleared.
    damage_.Collect(rects_);
    damage_.Clear();
    for (const PixelRect& area : rects_) {
        DrawArea(out, area, backgroundArgb);
        pixelsDrawn_ += static_cast<std::uint64_t>(area.Area());
    }
    // A difference last used in frame 100 is still kept in frame 190 and dropped in frame 191.
    std::erase_if(shifts_, [this](const Shift& shift) { return frame_ - shift.lastUsed > kKeepShiftFrames; });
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
            // A tint alpha below 255 lets what lies beneath through even where the picture itself
            // is opaque.
            if (blit.tint.a != 255 || !blit.bounds.Contains(area)) continue;
            const PixelRect inPicture{area.x0 - blit.x, area.y0 - blit.y, area.x1 - blit.x, area.y1 - blit.y};
            if (!blit.picture->mask.OpaqueOver(inPicture)) continue;
            firstLayer = l;
            firstBlit = b;
            covered = true;
            break;
        }
    }
    // A covering blit overwrites the whole area, so the background is needed only without one;
    // drawing then starts from the very first blit.
    if (!covered) FillArea(out, area, backgroundArgb);
    for (std::size_t l = firstLayer; l < layers_.size(); ++l) {
        const std::vector<Blit>& blits = layers_[l].blits;
        // The starting index applies to the first layer only; layers above it are drawn from their
        // beginning.
        for (std::size_t b = l == firstLayer ? firstBlit : 0; b < blits.size(); ++b) {
            const Blit& blit = blits[b];
            if (!blit.bounds.Intersects(area)) continue;
            const TransformedPicture& picture = *blit.picture;
            BlendPicture(out, area.Intersection(blit.clip), picture.pixels, &picture.mask, blit.x, blit.y, blit.tint);
        }
    }
}

}  // namespace residue
