/*
 * Tests the amino acid table, the structure checks, the layout and the finished pictures. Table
 * tests compare codes and formulas with literal lists, and the fault cases feed in broken entries
 * and compare whole error messages. Layout tests read coordinates and bond directions from the
 * molecule. The drawing test writes real PNG files to a temporary folder and measures their
 * visible pixels through cairo. CheckStructure comes before LayOutStructure throughout, as the
 * layout needs the backbone it finds.
 */
#include "AminoAcidStructures.h"
#include "StructureDrawing.h"
#include "StructureModel.h"

#include <GraphMol/RWMol.h>
#include <cairo.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace residue::structures {
namespace {

// Runs both stages and gives the error message, or an empty string when the entry passes. Other
// exception types are not caught, so they fail the test instead of looking like a reported fault.
std::string CheckError(const StructureEntry& entry) {
    try {
        CheckedStructure checked = CheckStructure(entry);
        LayOutStructure(checked);
    } catch (const StructureError& error) {
        return error.what();
    }
    return "";
}

TEST(AminoAcidStructures, TableHoldsTheTwentyCodesOnce) {
    // A set makes the comparison independent of the order of the table.
    std::set<std::string_view> codes;
    for (const StructureEntry& entry : kAminoAcidStructures) codes.insert(entry.code);
    EXPECT_EQ(codes, (std::set<std::string_view>{"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu",
                                                 "Gly", "His", "Ile", "Leu", "Lys", "Met", "Phe",
                                                 "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"}));
}

// The drawings take their codes from the catalogue by position: each code
// must land on its own side chain.
TEST(AminoAcidStructures, EachCodeGetsItsOwnFormula) {
    // This looks at the formula written in the table, not one computed from the SMILES.
    // CheckStructure ties that field to the SMILES, so the two tests together link code, formula
    // and molecule.
    const std::map<std::string_view, std::string_view> expected{
        {"Ala", "C3H7NO2"},
        {"Arg", "C6H14N4O2"},
        {"Asn", "C4H8N2O3"},
        {"Asp", "C4H7NO4"},
        {"Cys", "C3H7NO2S"},
        {"Glu", "C5H9NO4"},
        {"Gln", "C5H10N2O3"},
        {"Gly", "C2H5NO2"},
        {"His", "C6H9N3O2"},
        {"Ile", "C6H13NO2"},
        {"Leu", "C6H13NO2"},
        {"Lys", "C6H14N2O2"},
        {"Met", "C5H11NO2S"},
        {"Phe", "C9H11NO2"},
        {"Pro", "C5H9NO2"},
        {"Ser", "C3H7NO3"},
        {"Thr", "C4H9NO3"},
        {"Trp", "C11H12N2O2"},
        {"Tyr", "C9H11NO3"},
        {"Val", "C5H11NO2"},
    };
    for (const StructureEntry& entry : kAminoAcidStructures) {
        const auto found = expected.find(entry.code);
        // Has to be an ASSERT: the next line dereferences the iterator, which is not allowed at
        // the end of the map.
        ASSERT_NE(found, expected.end()) << entry.code;
        EXPECT_EQ(entry.formula, found->second) << entry.code;
    }
}

TEST(AminoAcidStructures, EveryEntryPassesItsChecks) {
    for (const StructureEntry& entry : kAminoAcidStructures) {
        EXPECT_EQ(CheckError(entry), "") << entry.code;
    }
}

struct FaultCase {
    StructureEntry entry;
    std::string message;
};

TEST(StructureCheck, FaultsAreReportedInOneLineNamingTheAcid) {
    // Each entry is built to get past the checks that come before the one it targets. The methyl
    // ester N[C@@H](C)C(=O)OC is given its true formula C4H9NO2, so it reaches the backbone search
    // and fails there for lack of a hydroxyl hydrogen. In the isoleucine case with no beta label,
    // atoms count from 0 in SMILES order, which makes the beta carbon atom 2.
    const FaultCase cases[] = {
        {{"Ala", "N[C@H](C)C(=O)O", "C3H7NO2", 'S', 0}, "Ala: alpha carbon is R, expected S"},
        {{"Cys", "N[C@H](CS)C(=O)O", "C3H7NO2S", 'R', 0}, "Cys: alpha carbon is S, expected R"},
        {{"Thr", "N[C@@H]([C@H](C)O)C(=O)O", "C4H9NO3", 'S', 'R'}, "Thr: beta carbon is S, expected R"},
        {{"Ala", "NC(C)C(=O)O", "C3H7NO2", 'S', 0}, "Ala: alpha carbon has no stereo label, expected S"},
        {{"Ile", "N[C@@H]([C@@H](C)CC)C(=O)O", "C6H13NO2", 'S', 0}, "Ile: unexpected stereocentre (S) at atom 2"},
        {{"Ile", "N[C@@H](C(C)CC)C(=O)O", "C6H13NO2", 'S', 'S'}, "Ile: beta carbon has no stereo label, expected S"},
        {{"Ala", "N[C@@H](C", "C3H7NO2", 'S', 0}, "Ala: SMILES \"N[C@@H](C\" does not parse"},
        {{"Ala", "[NH3+][C@@H](C)C(=O)[O-]", "C3H7NO2", 'S', 0}, "Ala: not the neutral form (charged atom)"},
        {{"Ser", "N[C@@H](C)C(=O)O", "C3H7NO3", 'S', 0}, "Ser: formula is C3H7NO2, expected C3H7NO3"},
        {{"Ala", "N[C@@H](C)C(=O)OC", "C4H9NO2", 'S', 0},
         "Ala: expected one amino acid backbone H2N-CA-C(=O)OH, found 0"},
    };
    for (const FaultCase& c : cases) {
        const std::string error = CheckError(c.entry);
        // The whole text is compared, so changing the wording or the order of the checks means
        // updating the cases.
        EXPECT_EQ(error, c.message) << c.entry.smiles;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(StructureCheck, HillFormulaCountsImplicitHydrogens) {
    // Index 12 must be methionine, so this depends on the order of the table. None of its
    // hydrogens is an atom of its own: 2 on nitrogen, 1 + 2 + 2 + 3 on the carbons and 1 on the
    // hydroxyl oxygen make 11.
    CheckedStructure met = CheckStructure(kAminoAcidStructures[12]);
    EXPECT_EQ(HillFormula(*met.mol), "C5H11NO2S");
}

TEST(StructureLayout, BackboneHasTheSameOrientationInEveryDrawing) {
    for (const StructureEntry& entry : kAminoAcidStructures) {
        CheckedStructure s = CheckStructure(entry);
        LayOutStructure(s);
        const RDKit::Conformer& conf = s.mol->getConformer();
        auto at = [&](unsigned index) { return conf.getAtomPos(index); };
        // The alpha carbon is moved exactly to the origin, hence the tight tolerance; the other
        // atoms sit where the depictor put them and get 0.01.
        EXPECT_NEAR(at(s.backbone.alpha).x, 0.0, 1e-6) << entry.code;
        EXPECT_NEAR(at(s.backbone.alpha).y, 0.0, 1e-6) << entry.code;
        EXPECT_NEAR(at(s.backbone.nitrogen).x, -1.299, 0.01) << entry.code;
        EXPECT_NEAR(at(s.backbone.nitrogen).y, -0.75, 0.01) << entry.code;
        EXPECT_NEAR(at(s.backbone.carboxylCarbon).x, 1.299, 0.01) << entry.code;
        EXPECT_NEAR(at(s.backbone.oxo).y, -2.25, 0.01) << entry.code;
        EXPECT_NEAR(at(s.backbone.hydroxyl).x, 2.598, 0.01) << entry.code;
        // The side chain goes up: no side-chain atom below the carboxyl oxygen.
        for (unsigned i = 0; i < s.mol->getNumAtoms(); ++i) {
            // The lowest backbone atom is the oxo oxygen at -2.25; the limit adds 0.01 of slack.
            EXPECT_GE(at(i).y, -2.26) << entry.code << " atom " << i;
        }
    }
}

TEST(StructureLayout, OneWedgePerStereocentre) {
    for (const StructureEntry& entry : kAminoAcidStructures) {
        CheckedStructure s = CheckStructure(entry);
        LayOutStructure(s);
        int wedges = 0;
        for (const RDKit::Bond* bond : s.mol->bonds()) {
            if (bond->getBondDir() == RDKit::Bond::BEGINWEDGE || bond->getBondDir() == RDKit::Bond::BEGINDASH) {
                ++wedges;
            }
        }
        // A nonzero label marks a centre, so an entry with both labels must show two wedges or
        // dashes and one with neither must show none.
        const int centres = (entry.alphaLabel ? 1 : 0) + (entry.betaLabel ? 1 : 0);
        EXPECT_EQ(wedges, centres) << entry.code;
    }
}

// Bounds of the visible pixels. The starting values lie outside any picture, so the first inked
// pixel replaces all four. Bounds are inclusive, hence the + 1: left 10 and right 12 give a width
// of 3. Without ink, width and height come out negative.
struct InkBox {
    int inked = 0;
    int edgeInk = 0;  // within 4 pixels of the border
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

InkBox ReadInk(const std::string& file) {
    InkBox box;
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    EXPECT_EQ(width, kCanvasPixels) << file;
    EXPECT_EQ(height, kCanvasPixels) << file;
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Reads a pixel as a 32-bit word in cairo's ARGB32 layout, where the top byte is
            // alpha; any pixel that is not fully transparent counts as ink. Rows are stepped by
            // stride because it need not equal width * 4.
            if ((*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) >> 24) == 0) continue;
            ++box.inked;
            // On a 640 pixel canvas this covers columns and rows 0 to 3 and 636 to 639.
            if (x < 4 || y < 4 || x >= width - 4 || y >= height - 4) ++box.edgeInk;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    // The surface owns the pixel data, so it is released only after the last read.
    cairo_surface_destroy(image);
    return box;
}

// Every picture is the common square, transparent at the edges (so even the
// largest structure fits inside), and has ink in it. Each is drawn as large as
// it fits, but no bond is longer than tryptophan's: glycine stays smaller.
TEST(StructureDrawing, EachPictureFillsItsCanvasUpToTheReferenceBondLength) {
    std::vector<CheckedStructure> structures;
    for (const StructureEntry& entry : kAminoAcidStructures) {
        structures.push_back(CheckStructure(entry));
        // Drawing needs the coordinates and wedges set here, and the stored element is updated in
        // place.
        LayOutStructure(structures.back());
    }
    // A folder of this process's own: two builds' tests may run at once.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                      ("residue_structures_test_" + std::to_string(getpid()));
    // Clears leftovers from an earlier process with the same id, so an old picture cannot pass for
    // a new one.
    std::filesystem::remove_all(dir);
    const std::vector<double> scales = DrawStructures(structures, dir);
    // Scales are matched to structures by index below, so a length mismatch must stop the test.
    ASSERT_EQ(scales.size(), structures.size());

    std::map<std::string, InkBox> ink;
    std::map<std::string, double> scaleOf;
    for (std::size_t i = 0; i < structures.size(); ++i) {
        const std::string code(structures[i].entry->code);
        ink[code] = ReadInk((dir / (code + ".png")).string());
        scaleOf[code] = scales[i];
        EXPECT_GT(ink[code].inked, 1000) << code;
        EXPECT_EQ(ink[code].edgeInk, 0) << code;
    }
    const double cap = scaleOf.at(std::string(kBondLengthReference));
    const auto reference = std::find_if(structures.begin(), structures.end(), [](const CheckedStructure& s) {
        return s.entry->code == kBondLengthReference;
    });
    ASSERT_NE(reference, structures.end());
    // The reference is drawn under a cap equal to its own fitted scale, so it must come out at
    // exactly that scale.
    EXPECT_NEAR(cap, FittedScale(*reference), 1e-9);
    for (const auto& [code, scale] : scaleOf) EXPECT_LE(scale, cap + 1e-9) << code;
    // The long arginine is shrunk to fit; glycine keeps the reference bond length.
    EXPECT_LT(scaleOf.at("Arg"), cap * 0.99);
    // Glycine would fit at a larger scale, so it lands on the cap itself. The smaller ink box
    // checked next follows from that shared scale.
    EXPECT_NEAR(scaleOf.at("Gly"), cap, 1e-9);
    EXPECT_LT(ink.at("Gly").width(), ink.at("Trp").width());
    EXPECT_LT(ink.at("Gly").height(), ink.at("Trp").height());
    // The tall ones use most of the canvas height.
    EXPECT_GT(ink.at("Arg").height(), kCanvasPixels * 0.85);
    // 0.85 of 640 is 544 pixels.
    EXPECT_GT(ink.at("Trp").height(), kCanvasPixels * 0.85);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace residue::structures
