/*
 * Formats isoelectric points with integer arithmetic and fills a record from its constructor
 * arguments.
 */
#include "core/AminoAcid.h"

#include <utility>

namespace residue {

std::string IsoelectricPoint::ToString() const {
    const bool negative = hundredths < 0;
    // Widened before negating, since the lowest 32-bit value has no positive counterpart. The sign
    // is kept apart so that -5 gives "-0.05".
    const std::int64_t magnitude = negative ? -static_cast<std::int64_t>(hundredths) : hundredths;
    const std::int64_t fraction = magnitude % 100;
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    if (fraction < 10) text += '0';
    text += std::to_string(fraction);
    return text;
}

// The three-letter code comes before the one-letter code; both are strings, so swapped arguments
// would still compile.
AminoAcid::AminoAcid(std::string nam, std::string thr, std::string one, std::int32_t ess, std::string pol,
                     SpriteId img, SceneObject* but, SceneObject* end, bool tes)
    : image(img),
      name(std::move(nam)),
      oneLetterAbr(std::move(one)),
      threeLetterAbr(std::move(thr)),
      sideChainPolarity(std::move(pol)),
      isEssential(ess),
      button(but),
      endButton(end),
      isToBeTested(tes) {}

}  // namespace residue
