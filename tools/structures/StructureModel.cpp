/*
 * Turns a table entry's SMILES into a verified molecule and then into a drawing layout with wedged
 * stereocentres. CheckStructure must run first: it finds the backbone indices and stores the CIP
 * labels on the atoms, and LayOutStructure relies on both. The layout pins the backbone to fixed
 * coordinates, picks a wedge or dash per centre, and reads the configuration back from the drawing
 * alone. CheckLabels serves both stages, so the parsed and the drawn molecule are held to the same
 * expectation. A mismatch ends in a StructureError that starts with the entry's code.
 */
#include "StructureModel.h"

#include <CIPLabeler/CIPLabeler.h>
#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/MolDraw2D/MolDraw2D.h>
#include <GraphMol/MolDraw2D/MolDraw2DUtils.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/Substruct/SubstructMatch.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace residue::structures {
namespace {

[[noreturn]] void Fail(const StructureEntry& entry, const std::string& what) {
    throw StructureError(std::string(entry.code) + ": " + what);
}

// Gives the first character of the stored CIP code, or nothing when the atom has no code. The
// labels must have been assigned beforehand; this does not compute them.
std::optional<char> CipLabel(const RDKit::Atom& atom) {
    std::string code;
    if (atom.getPropIfPresent(RDKit::common_properties::_CIPCode, code) && !code.empty()) {
        return code[0];
    }
    return std::nullopt;
}

// Every labelled stereocentre of the molecule, by atom index.
std::map<unsigned, char> StereoLabels(const RDKit::ROMol& mol) {
    std::map<unsigned, char> labels;
    for (const RDKit::Atom* atom : mol.atoms()) {
        if (auto label = CipLabel(*atom)) labels[atom->getIdx()] = *label;
    }
    return labels;
}

// The beta carbon is the alpha carbon's carbon neighbour outside the backbone. Glycine has none
// and yields an empty result, which callers must handle.
std::optional<unsigned> BetaCarbon(const RDKit::ROMol& mol, const Backbone& backbone) {
    for (const RDKit::Atom* neighbour : mol.atomNeighbors(mol.getAtomWithIdx(backbone.alpha))) {
        unsigned index = neighbour->getIdx();
        if (index != backbone.nitrogen && index != backbone.carboxylCarbon &&
            neighbour->getAtomicNum() == 6) {
            return index;
        }
    }
    return std::nullopt;
}

Backbone FindBackbone(const StructureEntry& entry, const RDKit::ROMol& mol) {
    // The pattern's atoms are written in the order nitrogen, alpha, carboxyl carbon, oxo,
    // hydroxyl, and the match pairs below are read by that position. Reordering the SMARTS would
    // silently mix up the Backbone fields.
    static const std::unique_ptr<RDKit::RWMol> pattern(
        RDKit::SmartsToMol("[NX3][CX4][CX3](=[OX1])[OX2H1]"));
    std::vector<RDKit::MatchVectType> matches;
    RDKit::SubstructMatch(mol, *pattern, matches, true);
    // Exactly one match is required, since with several there would be no telling which one to
    // orient. The carboxyl group in the side chain of aspartic acid adds no match, because the
    // carbon next to it carries no nitrogen.
    if (matches.size() != 1) {
        Fail(entry, "expected one amino acid backbone H2N-CA-C(=O)OH, found " +
                        std::to_string(matches.size()));
    }
    const RDKit::MatchVectType& m = matches.front();
    return Backbone{static_cast<unsigned>(m[0].second), static_cast<unsigned>(m[1].second),
                    static_cast<unsigned>(m[2].second), static_cast<unsigned>(m[3].second),
                    static_cast<unsigned>(m[4].second)};
}

// Compares the labels found with the entry's: the alpha carbon, the beta
// carbon where expected, and no other stereocentre.
void CheckLabels(const StructureEntry& entry, const RDKit::ROMol& mol, const Backbone& backbone,
                 const std::map<unsigned, char>& found, const std::string& context) {
    std::map<unsigned, char> expected;
    // A label of 0 means that no stereocentre is expected at that position, as for glycine's alpha
    // carbon.
    if (entry.alphaLabel != 0) expected[backbone.alpha] = entry.alphaLabel;
    if (entry.betaLabel != 0) {
        auto beta = BetaCarbon(mol, backbone);
        if (!beta) Fail(entry, "has no beta carbon but a beta label is expected");
        expected[*beta] = entry.betaLabel;
    }
    for (const auto& [index, label] : expected) {
        const std::string where = index == backbone.alpha ? "alpha carbon" : "beta carbon";
        auto it = found.find(index);
        if (it == found.end()) {
            Fail(entry, context + where + " has no stereo label, expected " + label);
        }
        if (it->second != label) {
            Fail(entry, context + where + " is " + it->second + ", expected " + label);
        }
    }
    // The loop above catches missing and wrong labels; this one catches extra ones. With {1: S}
    // expected and {1: S, 2: S} found, the first loop passes and atom 2 is reported here.
    for (const auto& [index, label] : found) {
        if (!expected.contains(index)) {
            Fail(entry, context + "unexpected stereocentre (" + label + ") at atom " +
                            std::to_string(index));
        }
    }
}

// Re-derives the configuration from the wedges and the 2D coordinates only.
std::map<unsigned, char> LabelsFromWedges(const RDKit::RWMol& mol) {
    // Works on a copy so that the caller's molecule keeps its tags. Tags and codes inherited from
    // the SMILES are wiped first; otherwise they could answer for a wedge that is wrong.
    RDKit::RWMol copy(mol);
    for (RDKit::Atom* atom : copy.atoms()) {
        atom->setChiralTag(RDKit::Atom::CHI_UNSPECIFIED);
        atom->clearProp(RDKit::common_properties::_CIPCode);
    }
    // -1 selects the default conformer, and true replaces existing chiral tags.
    RDKit::MolOps::assignChiralTypesFromBondDirs(copy, -1, true);
    RDKit::CIPLabeler::assignCIPLabels(copy);
    return StereoLabels(copy);
}

// The bond to wedge at a stereocentre: one that starts there (a wedge's narrow
// end is its first atom), preferring an explicit hydrogen, then the side chain
// for the alpha carbon, then a terminal, acyclic, non-stereogenic neighbour.
RDKit::Bond* WedgeBondFor(RDKit::RWMol& mol, unsigned centre, std::optional<unsigned> preferred) {
    // Each weight exceeds the sum of the smaller ones, so a lower preference cannot outvote a
    // higher one. For N[C@@H]([C@H](C)O)C(=O)O at the alpha carbon, the bond from nitrogen is
    // skipped because it starts there, the beta carbon scores 500 + 100 + 7 = 607, and the
    // carboxyl carbon scores 100 + 50 + 7 = 157.
    RDKit::Bond* best = nullptr;
    int bestScore = -1;
    for (RDKit::Bond* bond : mol.atomBonds(mol.getAtomWithIdx(centre))) {
        if (bond->getBeginAtomIdx() != centre || bond->getBondType() != RDKit::Bond::SINGLE) continue;
        const RDKit::Atom* other = bond->getEndAtom();
        int score = 0;
        if (other->getAtomicNum() == 1) score += 1000;
        if (preferred && other->getIdx() == *preferred) score += 500;
        if (!mol.getRingInfo()->numBondRings(bond->getIdx())) score += 100;
        if (other->getChiralTag() == RDKit::Atom::CHI_UNSPECIFIED) score += 50;
        score += 10 - std::min(10, static_cast<int>(other->getDegree()));
        // The strict comparison keeps the first bond on a tie, so the choice follows bond order.
        // If no bond qualifies, the result stays null and the caller reports it.
        if (score > bestScore) {
            best = bond;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::string HillFormula(const RDKit::RWMol& mol) {
    std::map<std::string, unsigned> counts;
    for (const RDKit::Atom* atom : mol.atoms()) {
        ++counts[atom->getSymbol()];
        // Hydrogens held implicitly on an atom are added here, while explicit hydrogen atoms are
        // counted by their symbol above, so neither kind is counted twice.
        counts["H"] += atom->getTotalNumHs();
    }
    std::string formula;
    auto append = [&](const std::string& symbol) {
        auto it = counts.find(symbol);
        if (it == counts.end() || it->second == 0) return;
        formula += symbol;
        if (it->second > 1) formula += std::to_string(it->second);
        counts.erase(it);
    };
    append("C");
    append("H");
    while (!counts.empty()) append(counts.begin()->first);
    return formula;
}

CheckedStructure CheckStructure(const StructureEntry& entry) {
    std::shared_ptr<RDKit::RWMol> mol;
    try {
        mol.reset(RDKit::SmilesToMol(std::string(entry.smiles)));
    } catch (const std::exception& error) {
        Fail(entry, "SMILES \"" + std::string(entry.smiles) + "\" does not parse: " + error.what());
    }
    // RDKit reports bad syntax with a null result and chemistry it cannot sanitize with an
    // exception, so both paths are turned into the same kind of error.
    if (!mol) Fail(entry, "SMILES \"" + std::string(entry.smiles) + "\" does not parse");

    // The formula check cannot replace this one: the zwitterion [NH3+][C@@H](C)C(=O)[O-] has the
    // same C3H7NO2 as neutral alanine.
    for (const RDKit::Atom* atom : mol->atoms()) {
        if (atom->getFormalCharge() != 0) Fail(entry, "not the neutral form (charged atom)");
    }
    const std::string formula = HillFormula(*mol);
    if (formula != entry.formula) {
        Fail(entry, "formula is " + formula + ", expected " + std::string(entry.formula));
    }
    // The result keeps a pointer to the entry, so the entry must outlive it.
    CheckedStructure checked{&entry, mol, FindBackbone(entry, *mol)};
    RDKit::CIPLabeler::assignCIPLabels(*mol);
    CheckLabels(entry, *mol, checked.backbone, StereoLabels(*mol), "");
    return checked;
}

void LayOutStructure(CheckedStructure& structure) {
    const StructureEntry& entry = *structure.entry;
    RDKit::RWMol& mol = *structure.mol;
    const Backbone& b = structure.backbone;
    const std::optional<unsigned> beta = BetaCarbon(mol, b);

    // Depictor units: bond length 1.5. A zigzag H2N-CA-C with the carboxyl
    // oxygens below and to the right, the side chain straight up.
    RDGeom::INT_POINT2D_MAP fixed{
        {static_cast<int>(b.nitrogen), RDGeom::Point2D(-1.299, -0.75)},
        {static_cast<int>(b.alpha), RDGeom::Point2D(0.0, 0.0)},
        {static_cast<int>(b.carboxylCarbon), RDGeom::Point2D(1.299, -0.75)},
        {static_cast<int>(b.oxo), RDGeom::Point2D(1.299, -2.25)},
        {static_cast<int>(b.hydroxyl), RDGeom::Point2D(2.598, 0.0)},
    };
    // A ring through the backbone (proline) finds its own shape.
    if (beta && !mol.getRingInfo()->numAtomRings(*beta)) {
        // One bond length straight up. The nitrogen and carboxyl carbon are equally far from the
        // alpha carbon: the square root of 1.299² + 0.75² is 1.5.
        fixed[static_cast<int>(*beta)] = RDGeom::Point2D(0.0, 1.5);
    }
    // The false turns off canonical orientation, which would rotate the pinned backbone; the true
    // drops earlier conformers.
    RDDepict::compute2DCoords(mol, &fixed, false, true);
    // Kekulises and allows chiral hydrogens, but leaves wedging off because the bonds are chosen
    // below.
    RDKit::MolDraw2DUtils::prepareMolForDrawing(mol, true, true, false, false);

    // The depictor keeps the fixed atoms but may shift the whole drawing.
    RDKit::Conformer& conf = mol.getConformer();
    // Must be a copy: the loop moves the alpha carbon too, and a reference would read zero for the
    // atoms after it.
    const RDGeom::Point3D origin = conf.getAtomPos(b.alpha);
    for (unsigned i = 0; i < mol.getNumAtoms(); ++i) conf.setAtomPos(i, conf.getAtomPos(i) - origin);

    // Leftover wedges would take part in the read-back below, so they are cleared before any is
    // set.
    for (RDKit::Bond* bond : mol.bonds()) {
        if (bond->getBondDir() == RDKit::Bond::BEGINWEDGE || bond->getBondDir() == RDKit::Bond::BEGINDASH) {
            bond->setBondDir(RDKit::Bond::NONE);
        }
    }
    for (const auto& [centre, label] : StereoLabels(mol)) {
        RDKit::Bond* bond = WedgeBondFor(mol, centre, centre == b.alpha ? beta : std::nullopt);
        if (!bond) Fail(entry, "no bond starts at stereocentre " + std::to_string(centre) + " to wedge");
        bond->setBondDir(RDKit::Bond::BEGINWEDGE);
        auto derived = LabelsFromWedges(mol);
        // A solid wedge is tried first. If the drawing then reads back as the other label, or as
        // none, the bond becomes a dash.
        if (!derived.contains(centre) || derived[centre] != label) {
            bond->setBondDir(RDKit::Bond::BEGINDASH);
        }
    }
    // The centres were settled one at a time, so the finished drawing is checked once more as a
    // whole.
    CheckLabels(entry, mol, b, LabelsFromWedges(mol), "as drawn, ");
}

}  // namespace residue::structures
