#pragma once

// The controller's catalogue: the twenty records in catalogue order, each also
// by its own name, and the list of them (catalogue number = position + 1).

#include <vector>

#include "core/AminoAcidCatalogue.h"

namespace residue {

struct CatalogueState {
    CatalogueState() = default;
    CatalogueState(const CatalogueState&) = delete;
    CatalogueState& operator=(const CatalogueState&) = delete;

    AminoAcidCatalogue catalogue;
    AminoAcid& ala = catalogue[0];
    AminoAcid& arg = catalogue[1];
    AminoAcid& asn = catalogue[2];
    AminoAcid& asp = catalogue[3];
    AminoAcid& cys = catalogue[4];
    AminoAcid& glu = catalogue[5];
    AminoAcid& gln = catalogue[6];
    AminoAcid& gly = catalogue[7];
    AminoAcid& his = catalogue[8];
    AminoAcid& ile = catalogue[9];
    AminoAcid& leu = catalogue[10];
    AminoAcid& lys = catalogue[11];
    AminoAcid& met = catalogue[12];
    AminoAcid& phe = catalogue[13];
    AminoAcid& pro = catalogue[14];
    AminoAcid& ser = catalogue[15];
    AminoAcid& thr = catalogue[16];
    AminoAcid& trp = catalogue[17];
    AminoAcid& tyr = catalogue[18];
    AminoAcid& val = catalogue[19];
    std::vector<AminoAcid*> aminoAcids;
};

}  // namespace residue
