/*
 * Keeps one picture per text label, found by the label's address, and renders it again only when
 * something it depends on has changed. Get compares the stored inputs with the current ones; on a
 * difference it retires the old serial, renders, cuts the picture to its ink and stores it under a
 * new serial. Invalidate forces that path for every label.
 */
#include "host/render/TextCache.h"

#include "host/render/InkCrop.h"
#include "host/render/SpriteCache.h"
#include "host/render/WhitePictures.h"
#include "host/render/TextRasteriser.h"
#include "platform/Scene.h"

namespace residue {

TextRaster TextCache::Get(const TextLabel& label, Vec2 box, float pixelsPerUnit, std::uint32_t rgb,
                          const std::string& language) {
    Entry& entry = entries_[&label];
    if (!entry.made || entry.layoutRevision != label.layoutRevision() || !(entry.box == box) || entry.rgb != rgb ||
        entry.bucket != pixelsPerUnit || entry.language != language || entry.text != label.text()) {
        // Serial 0 marks an entry that has had no picture yet, so there is nothing to retire.
        if (entry.serial) retired_.push_back(entry.serial);
        TextPicture picture = texts_.Render(label, box, pixelsPerUnit);
        // Kept cut to its ink: the box around a short text is mostly empty.
        entry.frame = {};
        if (picture.surface) {
            // The full size is read before the cut replaces the surface. Ink starting at (12, 8)
            // in a 200 x 50 picture gives a frame of left 12, top 8, width 200, height 50.
            const InkFrame whole{0, 0, cairo_image_surface_get_width(picture.surface.get()),
                                 cairo_image_surface_get_height(picture.surface.get())};
            if (CairoSurface cut = CropToInk(picture.surface.get(), entry.frame.left, entry.frame.top)) {
                picture.surface = std::move(cut);
                entry.frame.width = whole.width;
                entry.frame.height = whole.height;
            }
        }
        // A white text is kept as its alphas, a quarter of the memory.
        entry.surface = KeepWhiteAsAlpha(std::move(picture.surface));
        // Textures are kept by serial, so a new one makes the changed text upload again.
        entry.serial = NextRasterSerial();
        entry.layoutRevision = label.layoutRevision();
        entry.box = box;
        entry.rgb = rgb;
        entry.bucket = pixelsPerUnit;
        entry.language = language;
        entry.text = label.text();
        entry.boxLeft = picture.boxLeft;
        entry.boxTop = picture.boxTop;
        entry.made = true;
        ++builds_;
    }
    return {{entry.surface.get(), entry.serial, entry.frame}, entry.boxLeft, entry.boxTop};
}

void TextCache::Invalidate() {
    // The entries stay, so the next Get can still retire their old serials.
    for (auto& [label, entry] : entries_) entry.made = false;
}

}  // namespace residue
