/*
 * Renders laid-out molecules as square PNG pictures that share one look. Both public functions go
 * through Draw, which sets the options, draws in memory, writes a file when given a path, and
 * returns the scale used. DrawStructures first measures the reference structure's fitted scale,
 * then passes it as the cap for the whole set. The molecules must already have 2D coordinates and
 * wedges, because preparation is switched off here.
 */
#include "StructureDrawing.h"

#include <GraphMol/MolDraw2D/MolDraw2DCairo.h>
#include <GraphMol/RWMol.h>

#include <algorithm>

namespace residue::structures {
namespace {

// Splits 0xRRGGBB into fractions: in 0xD0342C the red byte 0xD0 is 208, giving 208 / 255, about
// 0.816.
RDKit::DrawColour Hex(unsigned rgb) {
    return RDKit::DrawColour(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                             (rgb & 0xFF) / 255.0, 1.0);
}

void SetLook(RDKit::MolDrawOptions& options) {
    options.clearBackground = false;  // transparent: the card behind shows through
    options.bondLineWidth = 6.0;
    options.scaleBondWidth = false;
    options.multipleBondOffset = 0.17;
    options.prepareMolsBeforeDrawing = false;  // wedges are already chosen
    options.fixedFontSize = kLabelFontPixels;  // one label size in every picture
    options.additionalAtomLabelPadding = 0.08;
    options.padding = 0.07;  // room between the ink and a card's rounded edge
    options.fontFile = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    const RDKit::DrawColour ink = Hex(0x1B2330);
    // Emptying the default palette first makes entry -1, the fallback for unlisted elements, apply
    // to everything not set below.
    options.atomColourPalette.clear();
    options.atomColourPalette[-1] = ink;
    options.atomColourPalette[1] = ink;
    options.atomColourPalette[6] = ink;
    options.atomColourPalette[7] = Hex(0x2456C8);   // nitrogen: blue
    options.atomColourPalette[8] = Hex(0xD0342C);   // oxygen: red
    options.atomColourPalette[16] = Hex(0xB07A00);  // sulfur: dark amber, readable on white
    options.symbolColour = ink;
}

// Draws one structure fitted to the canvas, at no more than maxScale when it is positive.
double Draw(const CheckedStructure& structure, double maxScale, const std::filesystem::path* file) {
    RDKit::MolDraw2DCairo drawer(kCanvasPixels, kCanvasPixels);
    SetLook(drawer.drawOptions());
    // At zero the option keeps its default, so the canvas alone decides the scale; FittedScale
    // depends on that.
    if (maxScale > 0) drawer.drawOptions().fixedBondLength = maxScale;
    drawer.drawMolecule(*structure.mol);
    drawer.finishDrawing();
    if (file) {
        drawer.writeDrawingText(file->string());
        if (!std::filesystem::is_regular_file(*file) || std::filesystem::file_size(*file) == 0)
            throw StructureError(std::string(structure.entry->code) + ": cannot write " + file->string());
    }
    return drawer.scale();
}

}  // namespace

// The scale is known only after drawing, so this draws in memory and discards the picture.
double FittedScale(const CheckedStructure& structure) { return Draw(structure, 0, nullptr); }

std::vector<double> DrawStructures(const std::vector<CheckedStructure>& structures, const std::filesystem::path& dir) {
    const auto reference = std::find_if(structures.begin(), structures.end(), [](const CheckedStructure& s) {
        return s.entry->code == kBondLengthReference;
    });
    if (reference == structures.end())
        throw StructureError(std::string(kBondLengthReference) + ": the reference structure is missing");
    // Measured before the loop because the cap also applies to pictures listed ahead of the
    // reference.
    const double cap = FittedScale(*reference);

    std::filesystem::create_directories(dir);
    std::vector<double> scales;
    for (const CheckedStructure& s : structures) {
        const std::filesystem::path file = dir / (std::string(s.entry->code) + ".png");
        scales.push_back(Draw(s, cap, &file));
    }
    return scales;
}

}  // namespace residue::structures
