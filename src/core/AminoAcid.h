#pragma once

// One amino acid of the catalogue: fixed data (codes, class, codons,
// isoelectric point, the two names it is most easily confused with) plus the
// few fields the screens change while the app runs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace residue {

// An isoelectric point held exactly, in hundredths (6.00 is 600), so that it
// keeps its two decimal places without any floating-point rounding.
struct IsoelectricPoint {
    std::int32_t hundredths = 0;

    // Two decimal places, trailing zeros kept: "7.60", "6.00".
    std::string ToString() const;
    friend constexpr bool operator==(IsoelectricPoint, IsoelectricPoint) = default;
};

struct AminoAcid {
    AminoAcid() = default;
    AminoAcid(std::string nam, std::string thr, std::string one, std::int32_t ess, std::string pol, SpriteId img,
              SceneObject* but, SceneObject* end, bool tes);

    SpriteId image = kNoSprite;
    std::string name;
    std::string oneLetterAbr;
    std::string threeLetterAbr;
    IsoelectricPoint isoelectricPoint;
    std::string sideChainPolarity;
    std::vector<std::string> codons;
    // 0 non-essential, 1 essential, 2 conditionally essential.
    std::int32_t isEssential = 0;
    SceneObject* button = nullptr;
    SceneObject* endButton = nullptr;
    bool isToBeTested = false;
    bool mostRecentlyCorrect = false;
    std::int32_t mostRecentQuestionNum = 0;
    float fractionCorrect = 0.0f;
    // Records of the same catalogue; never null once the catalogue is built.
    std::array<AminoAcid*, 2> similarNames{nullptr, nullptr};
};

}  // namespace residue
