#include "StructureDrawing.h"

#include <GraphMol/MolDraw2D/MolDraw2DCairo.h>
#include <GraphMol/RWMol.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace residue::structures {
namespace {

using RDGeom::Point2D;

// A hashed wedge on the canvas: from its narrow end (the stereocentre) to its wide end.
struct HashedWedge {
    Point2D narrow, wide;
};

// One short stroke of a hashed wedge as the depictor drew it.
struct HashStroke {
    Point2D a, b;
    RDKit::DrawColour colour;
    double along = 0;  // from the narrow end, 0 to 1
};

// The depictor draws a hashed wedge as many thin strokes close together; shrunk
// to the size of a card's picture they run together into a grey wedge that reads
// like a solid one. This drawer holds those strokes back and draws the wedge
// again as a few strokes as thick as a bond with wide gaps between them, which
// stay apart in the smallest picture the app shows (a shrink to about a fifth).
class StructureDrawer : public RDKit::MolDraw2DCairo {
public:
    explicit StructureDrawer(std::vector<HashedWedge> wedges)
        : MolDraw2DCairo(kCanvasPixels, kCanvasPixels), wedges_(std::move(wedges)) {}

    using MolDraw2DCairo::drawLine;

    void drawLine(const Point2D& cds1, const Point2D& cds2, const RDKit::DrawColour& col1,
                  const RDKit::DrawColour& col2, bool rawCoords) override {
        const Point2D a = rawCoords ? cds1 : getDrawCoords(cds1);
        const Point2D b = rawCoords ? cds2 : getDrawCoords(cds2);
        for (std::size_t w = 0; w < wedges_.size(); ++w) {
            double along = 0;
            if (IsStrokeOf(wedges_[w], a, b, along)) {
                held_[w].push_back({a, b, col1, along});
                return;
            }
        }
        MolDraw2D::drawLine(cds1, cds2, col1, col2, rawCoords);
    }

    // Draws every held wedge on `cr` as kHashStrokes strokes, from its
    // narrowest to its widest stroke.
    void DrawHeldWedges(cairo_t* cr_, double lineWidth) const {
        for (const std::vector<HashStroke>& strokes : held_) {
            if (strokes.size() < 2) continue;
            const auto [first, last] = std::minmax_element(
                strokes.begin(), strokes.end(), [](const HashStroke& x, const HashStroke& y) { return x.along < y.along; });
            cairo_save(cr_);
            cairo_set_line_width(cr_, lineWidth);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
            const RDKit::DrawColour& c = last->colour;
            cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
            for (int i = 0; i < kHashStrokes; ++i) {
                const double t = static_cast<double>(i) / (kHashStrokes - 1);
                const Point2D a = first->a + (last->a - first->a) * t;
                const Point2D b = first->b + (last->b - first->b) * t;
                cairo_move_to(cr_, a.x, a.y);
                cairo_line_to(cr_, b.x, b.y);
            }
            cairo_stroke(cr_);
            cairo_restore(cr_);
        }
    }

    static constexpr int kHashStrokes = 5;

private:
    // A stroke of the wedge crosses it: across its axis, its middle on the axis.
    static bool IsStrokeOf(const HashedWedge& wedge, Point2D a, Point2D b, double& along) {
        const Point2D axis = wedge.wide - wedge.narrow;
        const double length = axis.length();
        if (length <= 0) return false;
        const Point2D unit = axis / length;
        const Point2D stroke = b - a;
        const double strokeLength = stroke.length();
        if (strokeLength <= 0 || strokeLength > length * 0.6) return false;
        if (std::abs(stroke.dotProduct(unit)) > 0.3 * strokeLength) return false;  // not across the axis
        const Point2D middle = (a + b) / 2.0 - wedge.narrow;
        along = middle.dotProduct(unit) / length;
        const double off = std::abs(middle.x * unit.y - middle.y * unit.x);
        return along >= -0.05 && along <= 1.05 && off < strokeLength * 0.25 + 1.0;
    }

    std::vector<HashedWedge> wedges_;
    std::vector<std::vector<HashStroke>> held_ = std::vector<std::vector<HashStroke>>(wedges_.size());
};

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

// Reads PNG bytes held in a string, for cairo's stream reader.
struct PngBytes {
    const std::string* bytes;
    std::size_t at = 0;
    static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
        auto* self = static_cast<PngBytes*>(closure);
        if (self->at + length > self->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(self->bytes->data() + self->at, length, data);
        self->at += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

// Draws one structure fitted to the canvas, at no more than maxScale when it
// is positive, and writes it to `file` when given. Hashed wedges are found on
// a first drawing (where their atoms land) and drawn in few thick strokes over the second.
double Draw(const CheckedStructure& structure, double maxScale, const std::filesystem::path* file) {
    std::vector<HashedWedge> wedges;
    {
        StructureDrawer first({});
        SetLook(first.drawOptions());
        if (maxScale > 0) first.drawOptions().fixedBondLength = maxScale;
        first.drawMolecule(*structure.mol);
        for (const RDKit::Bond* bond : structure.mol->bonds())
            if (bond->getBondDir() == RDKit::Bond::BEGINDASH)
                wedges.push_back({first.getDrawCoords(static_cast<int>(bond->getBeginAtomIdx())),
                                  first.getDrawCoords(static_cast<int>(bond->getEndAtomIdx()))});
    }
    StructureDrawer drawer(wedges);
    SetLook(drawer.drawOptions());
    if (maxScale > 0) drawer.drawOptions().fixedBondLength = maxScale;
    drawer.drawMolecule(*structure.mol);
    drawer.finishDrawing();
    if (!file) return drawer.scale();
    if (wedges.empty()) {
        drawer.writeDrawingText(file->string());
        if (!std::filesystem::is_regular_file(*file) || std::filesystem::file_size(*file) == 0)
            throw StructureError(std::string(structure.entry->code) + ": cannot write " + file->string());
        return drawer.scale();
    }

    const std::string png = drawer.getDrawingText();
    PngBytes reader{&png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(&PngBytes::Read, &reader);
    cairo_t* cr = cairo_create(surface);
    drawer.DrawHeldWedges(cr, drawer.drawOptions().bondLineWidth);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
                                      ? cairo_surface_write_to_png(surface, file->string().c_str())
                                      : cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS || !std::filesystem::is_regular_file(*file) ||
        std::filesystem::file_size(*file) == 0)
        throw StructureError(std::string(structure.entry->code) + ": cannot write " + file->string());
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
