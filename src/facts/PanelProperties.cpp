/*
 * Writes the chosen amino acid's properties into one text label each time the information panel is
 * filled. Bind looks the label up and reports an error if it is missing. InformationPanelFilled
 * uses that pointer without checking it, so Bind must have succeeded first.
 */
#include "facts/PanelProperties.h"

#include <initializer_list>

#include "core/AminoAcid.h"
#include "facts/FactTexts.h"
#include "i18n/Language.h"
#include "i18n/SourceTexts.h"

namespace residue {

namespace {
constexpr std::string_view kPropertySeparator = " \u00B7 ";
}  // namespace

std::vector<std::string> PanelProperties::Bind(Scene& scene) {
    m3_AminoAcidInfo_Properties = scene.Find("m3_AminoAcidInfo_Properties");
    if (!m3_AminoAcidInfo_Properties || !m3_AminoAcidInfo_Properties->text())
        return {"no text label named m3_AminoAcidInfo_Properties (the information panel's properties)"};
    return {};
}

void PanelProperties::InformationPanelFilled(const AminoAcid& aa) {
    const std::string& language = host_->CurrentTexts().languageName;
    const PropertyLines lines =
        PropertyLinesOf(kAminoAcidFacts[CatalogueIndexOf(aa.threeLetterAbr)], SourceTextsOf(language), language);
    // Hydropathy and pKa share a line, as in "Hydropathy: −1.3 · Side-chain pKa: 10.07". Without a
    // pKa the separator is left out as well.
    std::string measures = lines.hydropathy;
    if (!lines.pka.empty()) measures += std::string(kPropertySeparator) + lines.pka;
    const ArabicShaper& shaper = host_->platform().shaper;
    std::string text;
    for (const std::string* line : std::initializer_list<const std::string*>{&lines.groups, &lines.charge, &measures}) {
        if (line->empty()) continue;
        if (!text.empty()) text += '\n';
        // Shaping comes after the measures are joined and before the line breaks go in, so
        // DisplayLine gets one whole line at a time.
        text += DisplayLine(*line, language, shaper);
    }
    m3_AminoAcidInfo_Properties->text()->SetText(text);
}

}  // namespace residue
