/*
 * Turns the text a screen shows into words to be spoken, and tells whether an object is hidden
 * under another. Labels go through SpokenText with two callbacks, one recovering the logical form
 * of shaped text and one turning icon numbers into words. Covered combines a hit test with the
 * drawing order, which is worked out from the two objects' paths in the scene tree.
 */
#include "access/AccessContext.h"

#include "access/ObjectFacts.h"
#include "access/SpokenText.h"
#include "core/AminoAcid.h"
#include "i18n/ShapedTextMemory.h"
#include "platform/SceneGeometry.h"

#include <algorithm>
#include <vector>

namespace residue {

std::string AccessContext::Spoken(std::string_view shown) const {
    // A text with no remembered logical form comes back as shown.
    std::optional<std::string> logical = memory.LogicalOf(shown);
    return logical ? *logical : std::string(shown);
}

std::string AccessContext::SpokenLabel(const TextLabel& label) const { return SpokenLabel(label, label.text()); }

std::string AccessContext::SpokenLabel(const TextLabel& label, std::string_view text) const {
    const Scene& scene = label.owner().scene();
    const std::vector<SpriteId>* icons = scene.FindIconSet(label.iconSet());
    SpokenTextSource source;
    source.logicalOf = [this](std::string_view shaped) { return memory.LogicalOf(shaped); };
    // This callback refers to locals of this call, so the source must not outlive it.
    source.iconWord = [&](int icon) -> std::string {
        // With three icons, 0 to 2 are accepted; other numbers, or a label without an icon set,
        // give no word.
        if (!icons || icon < 0 || icon >= static_cast<int>(icons->size())) return {};
        const SpriteInfo* sprite = scene.sprite((*icons)[static_cast<std::size_t>(icon)]);
        return sprite ? IconWord(*this, sprite->name) : std::string();
    };
    source.rightToLeft = rightToLeft;
    return SpokenText(text, source);
}

std::string AccessContext::NameOf(const AminoAcid& aa) const { return Spoken(aa.name); }

// The comma needs text on both sides, so "Serine" joined with "" stays "Serine".
std::string AccessContext::Joined(std::string first, std::string_view second) const {
    // The Arabic comma for the one language written right to left.
    if (!first.empty() && !second.empty()) first += rightToLeft ? "\u060C " : ", ";
    first += second;
    return first;
}

namespace {

// The chain of objects from the root down to the object.
std::vector<const SceneObject*> PathTo(const SceneObject& object) {
    std::vector<const SceneObject*> path;
    for (const SceneObject* o = &object; o; o = o->parent()) path.push_back(o);
    std::reverse(path.begin(), path.end());
    return path;
}

// Whether `a` is drawn after `b` (neither holding the other): the one whose
// branch comes later under their nearest common holder, or the later root.
bool DrawnAfter(const SceneObject& a, const SceneObject& b) {
    const std::vector<const SceneObject*> pathA = PathTo(a);
    const std::vector<const SceneObject*> pathB = PathTo(b);
    std::size_t i = 0;
    while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i]) ++i;
    // One path is the start of the other: the same object, or one holding the other, so neither
    // counts as later.
    if (i == pathA.size() || i == pathB.size()) return false;
    // Different roots share no parent, so their places in the scene's root list decide.
    if (i == 0) {
        const std::vector<SceneObject*>& roots = a.scene().roots();
        return std::find(roots.begin(), roots.end(), pathA[0]) > std::find(roots.begin(), roots.end(), pathB[0]);
    }
    // For root/A/X against root/B, i is 1 and A is compared with B; X's own index plays no part.
    return pathA[i]->GetSiblingIndex() > pathB[i]->GetSiblingIndex();
}

}  // namespace

bool Covered(const SceneObject& object) {
    const SceneObject* hit = object.scene().HitTest(WorldCentre(object)).hit;
    if (!hit || hit == &object || object.IsDescendantOf(*hit) || hit->IsDescendantOf(object)) return false;
    // A hit alone is not enough, as something drawn earlier hides nothing.
    return DrawnAfter(*hit, object);
}

std::string Filled(std::string_view pattern, std::string_view slot, std::string_view value) {
    std::string text(pattern);
    // Only the first slot is filled, and a pattern without it is returned unchanged.
    const std::size_t at = text.find(slot);
    if (at != std::string::npos) text.replace(at, slot.size(), value);
    return text;
}

}  // namespace residue
