#pragma once

// The information panel's content and its opening, as plain code: the amino
// acid a tile's button names, the essentiality line, where the lines sit, and
// the panel's frame at each moment of its growth out of the tile.

#include <string>
#include <string_view>

#include "i18n/LanguageFields.h"
#include "platform/Math.h"

namespace residue {

// The three-letter code a tile button's name carries at characters 4 to 6
// ("m3_Arg_Button" gives "Arg"); empty for a shorter name.
std::string_view CodeInButtonName(std::string_view buttonName);

// The essentiality line for the catalogue's value (0 non-essential, 1
// essential, 2 conditionally essential) in these texts; empty without texts
// or for any other value.
std::string EssentialityText(const LanguageFields<std::string>* texts, int isEssential);

// Where the essentiality and codon lines sit in the large layout: closer
// together when no side-chain class line stands between them.
struct InfoLinePlaces {
    Vec3 essentiality;
    Vec3 codons;
};
InfoLinePlaces InfoLinePlacesFor(bool hasClassLine);

// The panel's frame while it grows: at 0 the tile's size and place with the
// contents at their start scale, at 1 its own size and place at full scale.
struct PanelFrame {
    Vec2 size;
    Vec3 position;
    float contentScale = 1.0f;
};
inline constexpr float kPanelContentStartScale = 0.17f;
PanelFrame PanelFrameAt(Vec2 tileSize, Vec3 tilePosition, Vec2 ownSize, Vec3 ownPosition, float progress);

}  // namespace residue
