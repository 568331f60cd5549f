/*
 * Holds one picture per label, found by the label's address, and renders it again when an input
 * recorded with it differs from the one now asked for. The serial of a replaced picture goes to
 * the shared retired list, and the new one gets a fresh serial.
 */
#include "host/render/TextCache.h"

#include "host/render/SpriteCache.h"
#include "host/render/TextRasteriser.h"
#include "platform/Scene.h"

namespace residue {

TextRaster TextCache::Get(const TextLabel& label, Vec2 box, float pixelsPerUnit, std::uint32_t rgb,
                          const std::string& language) {
    Entry& entry = entries_[&label];
    if (!entry.made || entry.layoutRevision != label.layoutRevision() || !(entry.box == box) || entry.rgb != rgb ||
        entry.bucket != pixelsPerUnit || entry.language != language || entry.text != label.text()) {
        // Serial 0 marks an entry that has never held a picture.
        if (entry.serial) retired_.push_back(entry.serial);
        TextPicture picture = texts_.Render(label, box, pixelsPerUnit);
        entry.surface = std::move(picture.surface);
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
    return {{entry.surface.get(), entry.serial}, entry.boxLeft, entry.boxTop};
}

void TextCache::Invalidate() {
    // Only the flag is cleared: the old serial must stay until Get retires it.
    for (auto& [label, entry] : entries_) entry.made = false;
}

}  // namespace residue
