/*
 * Works out the information panel's texts and positions from the values passed in, keeping no
 * state.
 */
#include "screens/InfoPanelContent.h"

namespace residue {

std::string_view CodeInButtonName(std::string_view buttonName) {
    // The length check keeps substr from throwing on a very short name or returning a cut-off
    // code.
    return buttonName.size() >= 6 ? buttonName.substr(3, 3) : std::string_view();
}

std::string EssentialityText(const LanguageFields<std::string>* texts, int isEssential) {
    if (!texts) return {};
    if (isEssential == 2) return texts->conditionallyEssential;
    if (isEssential == 1) return texts->essential;
    if (isEssential == 0) return texts->nonEssential;
    return {};
}

InfoLinePlaces InfoLinePlacesFor(bool hasClassLine) {
    if (hasClassLine) return {{0.0f, 105.0f, 0.0f}, {-10.0f, -85.0f, 0.0f}};
    return {{0.0f, 62.0f, 0.0f}, {-10.0f, -40.0f, 0.0f}};
}

PanelFrame PanelFrameAt(Vec2 tileSize, Vec3 tilePosition, Vec2 ownSize, Vec3 ownPosition, float progress) {
    // Each part is blended linearly and progress is not clamped; halfway, the content scale is
    // 0.585.
    return {tileSize + (ownSize - tileSize) * progress, tilePosition + (ownPosition - tilePosition) * progress,
            kPanelContentStartScale + (1.0f - kPanelContentStartScale) * progress};
}

}  // namespace residue
