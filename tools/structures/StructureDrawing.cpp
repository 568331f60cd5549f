#include "StructureDrawing.h"

#include <GraphMol/MolDraw2D/MolDraw2DCairo.h>
#include <GraphMol/RWMol.h>

#include <algorithm>
#include <limits>

namespace residue::structures {
namespace {

// Room around the atom positions for atom labels such as "NH2" and "OH",
// in depictor units (a bond is 1.5).
constexpr double kLabelMargin = 1.1;

RDKit::DrawColour Hex(unsigned rgb) {
    return RDKit::DrawColour(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                             (rgb & 0xFF) / 255.0, 1.0);
}

void SetLook(RDKit::MolDrawOptions& options) {
    options.clearBackground = false;  // transparent: the card behind shows through
    options.bondLineWidth = 5.0;
    options.scaleBondWidth = false;
    options.multipleBondOffset = 0.17;
    options.prepareMolsBeforeDrawing = false;  // wedges are already chosen
    options.minFontSize = -1;
    options.maxFontSize = -1;
    options.additionalAtomLabelPadding = 0.08;
    options.fontFile = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    const RDKit::DrawColour ink = Hex(0x1B2330);
    options.atomColourPalette.clear();
    options.atomColourPalette[-1] = ink;
    options.atomColourPalette[1] = ink;
    options.atomColourPalette[6] = ink;
    options.atomColourPalette[7] = Hex(0x2456C8);   // nitrogen: blue
    options.atomColourPalette[8] = Hex(0xD0342C);   // oxygen: red
    options.atomColourPalette[16] = Hex(0xB07A00);  // sulfur: dark amber, readable on white
    options.symbolColour = ink;
}

struct Box {
    RDGeom::Point2D low, high;
};

Box Bounds(const RDKit::RWMol& mol) {
    Box box{RDGeom::Point2D(std::numeric_limits<double>::max(), std::numeric_limits<double>::max()),
            RDGeom::Point2D(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest())};
    const RDKit::Conformer& conf = mol.getConformer();
    for (unsigned i = 0; i < mol.getNumAtoms(); ++i) {
        const RDGeom::Point3D& p = conf.getAtomPos(i);
        box.low.x = std::min(box.low.x, p.x);
        box.low.y = std::min(box.low.y, p.y);
        box.high.x = std::max(box.high.x, p.x);
        box.high.y = std::max(box.high.y, p.y);
    }
    box.low -= RDGeom::Point2D(kLabelMargin, kLabelMargin);
    box.high += RDGeom::Point2D(kLabelMargin, kLabelMargin);
    return box;
}

}  // namespace

double StructureWindowSide(const std::vector<CheckedStructure>& structures) {
    double side = 0;
    for (const CheckedStructure& s : structures) {
        const Box box = Bounds(*s.mol);
        side = std::max({side, box.high.x - box.low.x, box.high.y - box.low.y});
    }
    return side;
}

void DrawStructures(const std::vector<CheckedStructure>& structures, const std::filesystem::path& dir) {
    // One window size for all (set by the largest structure) gives one scale;
    // each window is centred on its own structure so it sits centred on its card.
    const double side = StructureWindowSide(structures);
    std::filesystem::create_directories(dir);
    for (const CheckedStructure& s : structures) {
        const Box box = Bounds(*s.mol);
        const RDGeom::Point2D centre((box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2);
        const RDGeom::Point2D half(side / 2, side / 2);
        RDKit::MolDraw2DCairo drawer(kCanvasPixels, kCanvasPixels);
        SetLook(drawer.drawOptions());
        drawer.setScale(kCanvasPixels, kCanvasPixels, centre - half, centre + half);
        drawer.drawMolecule(*s.mol);
        drawer.finishDrawing();
        const std::filesystem::path file = dir / (std::string(s.entry->code) + ".png");
        drawer.writeDrawingText(file.string());
        if (!std::filesystem::is_regular_file(file) || std::filesystem::file_size(file) == 0) {
            throw StructureError(std::string(s.entry->code) + ": cannot write " + file.string());
        }
    }
}

}  // namespace residue::structures
