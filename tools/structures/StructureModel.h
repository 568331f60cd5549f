#pragma once

#include "AminoAcidStructures.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace RDKit {
class RWMol;
}

namespace residue::structures {

// A structure that failed a check; the message is one line naming the amino acid.
class StructureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Atom indices of the backbone H2N-CA-C(=O)-OH.
struct Backbone {
    unsigned nitrogen = 0;
    unsigned alpha = 0;
    unsigned carboxylCarbon = 0;
    unsigned oxo = 0;
    unsigned hydroxyl = 0;
};

struct CheckedStructure {
    const StructureEntry* entry = nullptr;
    std::shared_ptr<RDKit::RWMol> mol;  // shared: RWMol is incomplete here
    Backbone backbone;
};

// Parses the SMILES and checks it: neutral, the expected formula, one
// amino acid backbone, and CIP labels exactly as the entry expects.
CheckedStructure CheckStructure(const StructureEntry& entry);

// Gives the molecule 2D coordinates with the backbone in the common
// orientation (alpha carbon at the origin, side chain upwards), kekulises it,
// and wedges one bond per stereocentre. Verifies that the wedges alone encode
// the expected configuration.
void LayOutStructure(CheckedStructure& structure);

// The Hill formula (C, H, then the other elements alphabetically) counting implicit hydrogens.
std::string HillFormula(const RDKit::RWMol& mol);

}  // namespace residue::structures
