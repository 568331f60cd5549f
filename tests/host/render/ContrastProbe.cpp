/*
 * Measures how clearly labels and icons stand out, as WCAG contrast ratios taken in two ways: from
 * the drawn pixels with and without the item, and from the scene's colours blended in draw order.
 * Prepare has to run first: it lists the drawn objects with their group alpha and keeps a picture
 * of the backdrop alone and one of the full scene. Labels and Icons then walk that list, fade one
 * item at a time in the live scene, redraw and compare. Each item's colour is put back before the
 * next, so output_ matches full_ again between items.
 */
#include "ContrastProbe.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <string_view>

#include "RenderTestSupport.h"
#include "host/render/CanvasFit.h"
#include "host/render/RichTextParser.h"
#include "host/render/SpriteSource.h"
#include "host/runtime/AppSession.h"
#include "platform/Visibility.h"

namespace residue::test {
namespace {

// Undoes the sRGB encoding of a channel in 0..1, since luminance adds up linear light: 0.5 becomes
// about 0.214.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The alpha byte is dropped, so the result is the visible colour only for an opaque pixel.
Rgb FromPixel(std::uint32_t p) {
    return {((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0};
}

// The largest difference of one colour channel, not the sum, alpha left out: 0xFF102030 against
// 0xFF132A30 differs by 3, 10 and 0, which gives 10.
int ChannelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// The tag is looked for on the root alone, so everything below a tagged root counts as backdrop.
bool IsBackdrop(const SceneObject& object) {
    const SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    return root->CompareTag("WindowBackground");
}

// A material named "...Outline..." rings every letter in black, as the text
// rasteriser draws it; the letters then read by the ring where their fill does not.
bool Outlined(std::string_view material) {
    std::string lower(material);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("outline") != std::string::npos;
}

// WCAG asks nothing of an inactive control; here that is one whose button
// takes no taps and which is drawn faded.
bool SwitchedOff(const SceneObject& object, float alpha) {
    // The nearest button decides, the object's own first; one further up is not asked. A caption
    // at alpha 1 on a button that takes no taps still counts as switched on.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const Button* button = o->button()) return !button->interactable() && alpha < 1.0f;
    return false;
}

bool Within(const SceneObject& object, const SceneObject* within) {
    return within == nullptr || &object == within || object.IsDescendantOf(*within);
}

// Whether a canvas point falls on the shape an image draws.
bool OnShape(const SceneObject& object, SpriteKind kind, Vec2 canvasPoint) {
    // Taking the point back into the object's own space accounts for position, turning and scale
    // at once. A transform with no inverse covers nothing.
    const Affine world = object.LocalToWorld();
    if (!world.Invertible()) return false;
    const Vec2 local = world.Inverse().Apply(canvasPoint);
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    // Local coordinates start at the pivot, so this moves them to 0..1 across the rectangle: width
    // 100, pivot 0.5 and local x -50 give u = 0.
    const float u = (local.x + pivot.x * size.x) / size.x, v = (local.y + pivot.y * size.y) / size.y;
    // In u and v the radius is 0.5, hence 0.25 squared; in a rectangle that is not square this
    // tests an ellipse. Other kinds are tested as the full rectangle, rounded corners included.
    if (kind == SpriteKind::Circle) return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.25f;
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

// Glyph pixels below this change are anti-aliasing noise.
constexpr int kChangeThreshold = 6;
// A part of the glyphs needs this many pixels to be judged on its own.
constexpr std::size_t kPartPixels = 12;
// An item at this alpha is not drawn, so what lies behind it shows exactly;
// only the places it covered are drawn again.
constexpr float kFaintAlpha = 0.0f;

// The ratio of the glyphs' bodies: in each third of the ink (left to right,
// or top to bottom for a tall one) the ratio that 90 % of the changed pixels
// stay under, so that edge pixels do not pull it down; the worst third counts,
// so that a part of a label over a lighter or darker patch shows.
double BodyRatio(const std::vector<std::pair<int, double>>& pixelsByPosition, int from, int to) {
    // Both ends count, so the last position stays in the last third: for ink from 10 to 39 the
    // span is 30, position 19 falls in part 0, 20 in part 1 and 39 in part 2.
    const double span = std::max(1, to - from + 1);
    std::vector<double> parts[3];
    for (const auto& [position, ratio] : pixelsByPosition)
        parts[std::min(2, static_cast<int>((position - from) * 3 / span))].push_back(ratio);
    double worst = 0.0;
    bool judged = false;
    // Reorders the values and needs at least one, as size() - 1 would wrap on an empty list.
    // Twelve values give index 9, the tenth smallest.
    auto percentile90 = [](std::vector<double>& values) {
        const std::size_t k = static_cast<std::size_t>(static_cast<double>(values.size() - 1) * 0.9);
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
        return values[k];
    };
    for (std::vector<double>& part : parts) {
        if (part.size() < kPartPixels) continue;
        const double value = percentile90(part);
        worst = judged ? std::min(worst, value) : value;
        judged = true;
    }
    if (judged) return worst;
    // Small ink, say 11 pixels in each third, has no part to judge, so all its pixels are taken
    // together; no pixels at all give 0.
    std::vector<double> all;
    for (const auto& entry : pixelsByPosition) all.push_back(entry.second);
    return all.empty() ? 0.0 : percentile90(all);
}

}  // namespace

double RelativeLuminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The order of the colours does not matter. The result runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black and white.
double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends the encoded channel values, not linear light, and treats the bottom as opaque: white at
// alpha 0.5 over black gives 0.5.
Rgb Over(Rgb top, double alpha, Rgb bottom) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    return {top.r * alpha + bottom.r * (1 - alpha), top.g * alpha + bottom.g * (1 - alpha),
            top.b * alpha + bottom.b * (1 - alpha)};
}

ContrastProbe::ContrastProbe(Scene& scene, const std::string& assets, int width, int height)
    : scene_(scene), width_(width), height_(height),
      output_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    drawer_ = std::make_unique<LayeredPicture>(assets, log_);
    drawer_->SetIconSets(SceneIconSets(scene));
}

ContrastProbe::~ContrastProbe() = default;

// output_ carries over between calls: only the places that changed are drawn into it, and their
// rectangles are returned.
const std::vector<PixelRect>& ContrastProbe::Redraw() {
    return drawer_->Update(scene_, PixelView{output_.data(), width_, height_, width_});
}

// Points outside the picture read the nearest edge pixel, which also keeps the index in range.
// backdrop_ is filled by Prepare.
Rgb ContrastProbe::BackdropAt(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, width_ - 1), py = std::clamp(static_cast<int>(y), 0, height_ - 1);
    return FromPixel(backdrop_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(px)]);
}

// Shapes are flat colours; pictures (icons, drawings) are not backgrounds.
const Image* ContrastProbe::ShapeAt(const Drawn& drawn, Vec2 canvasPoint) const {
    const Image* image = drawn.object->image();
    // The backdrop's objects are passed over because BackdropAt supplies its colour from drawn
    // pixels.
    if (!image || !image->enabled() || IsBackdrop(*drawn.object)) return nullptr;
    const SpriteInfo* sprite = scene_.sprite(image->sprite());
    if (!sprite) return nullptr;
    const SpriteSource source = ParseSpriteSource(sprite->source);
    return source.IsShape() && OnShape(*drawn.object, source.kind, canvasPoint) ? image : nullptr;
}

// Rebuilds the colours at one point in painter's order: the backdrop pixel, the shapes below the
// object, each ink over them, then the shapes above. The ink with the lowest ratio counts. Black
// ink at alpha 0.5 on an opaque white shape becomes 0.5 against 1, a ratio of about 3.98.
double ContrastProbe::SceneRatio(const SceneObject& object, bool ownPictureBehind, Vec2 canvasPoint,
                                 const std::vector<std::pair<Rgb, double>>& inks) const {
    const Vec2 pixel = CanvasFit::For(width_, height_).CanvasToPixels(canvasPoint);
    Rgb behind = BackdropAt(pixel.x, pixel.y);
    std::size_t i = 0;
    for (; i < drawOrder_.size() && drawOrder_[i].object != &object; ++i) {
        if (const Image* shape = ShapeAt(drawOrder_[i], canvasPoint))
            behind = Over({shape->color().r, shape->color().g, shape->color().b}, shape->color().a * drawOrder_[i].alpha, behind);
    }
    // i now stands at the object itself. A label's own image lies behind its text and belongs to
    // the background; an icon's image is the ink, so Icons passes false.
    if (ownPictureBehind && i < drawOrder_.size()) {
        if (const Image* shape = ShapeAt(drawOrder_[i], canvasPoint))
            behind = Over({shape->color().r, shape->color().g, shape->color().b}, shape->color().a * drawOrder_[i].alpha, behind);
    }
    double worst = 0.0;
    bool any = false;
    for (const auto& [ink, alpha] : inks) {
        Rgb front = Over(ink, alpha, behind), back = behind;
        // Shapes drawn later over the same place (a dimming layer) tint both alike.
        for (std::size_t j = i + 1; j < drawOrder_.size(); ++j) {
            // A layer above lowers the contrast: black at alpha 0.5 over white on black leaves 0.5
            // on 0, about 5.3 instead of 21.
            if (const Image* shape = ShapeAt(drawOrder_[j], canvasPoint)) {
                const Rgb c{shape->color().r, shape->color().g, shape->color().b};
                const double a = shape->color().a * drawOrder_[j].alpha;
                front = Over(c, a, front);
                back = Over(c, a, back);
            }
        }
        const double ratio = ContrastRatio(front, back);
        worst = any ? std::min(worst, ratio) : ratio;
        any = true;
    }
    return worst;
}

// faint(true) must hide the item and faint(false) restore it, and output_ must equal full_ on
// entry. When no pixel changes enough it returns false, with glyphPixels 0 and neither the ratio
// nor inkCentre written.
bool ContrastProbe::MeasurePixels(const std::function<void(bool)>& faint, Measured& out, Vec2& inkCentre) {
    // Without the item only the places it covered are drawn again.
    faint(true);
    const std::vector<PixelRect> changed = Redraw();
    std::vector<std::pair<int, int>> positions;
    std::vector<double> ratios;
    int minX = width_, maxX = -1, minY = height_, maxY = -1;
    double sumX = 0, sumY = 0;
    for (const PixelRect& area : changed) {
        for (int y = area.y0; y < area.y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
            for (int x = area.x0; x < area.x1; ++x) {
                const std::uint32_t with = full_[row + static_cast<std::size_t>(x)];
                const std::uint32_t behind = output_[row + static_cast<std::size_t>(x)];
                if (ChannelDifference(with, behind) <= kChangeThreshold) continue;
                positions.emplace_back(x, y);
                ratios.push_back(ContrastRatio(FromPixel(with), FromPixel(behind)));
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                sumX += x, sumY += y;
            }
        }
    }
    // Restored before the early return below, so that the next item is again compared with a
    // complete picture.
    faint(false);
    Redraw();
    out.glyphPixels = static_cast<int>(positions.size());
    if (positions.empty()) return false;
    // The thirds are cut along the longer side of the ink; a square one is cut left to right.
    const bool wide = maxX - minX >= maxY - minY;
    std::vector<std::pair<int, double>> byPosition;
    byPosition.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        byPosition.emplace_back(wide ? positions[i].first : positions[i].second, ratios[i]);
    out.pixelRatio = wide ? BodyRatio(byPosition, minX, maxX) : BodyRatio(byPosition, minY, maxY);
    const double n = static_cast<double>(positions.size());
    // The mean position of the changed pixels, not the middle of the rectangle, in the canvas
    // units SceneRatio expects.
    inkCentre = CanvasFit::For(width_, height_).PixelsToCanvas({static_cast<float>(sumX / n), static_cast<float>(sumY / n)});
    return true;
}

// Fills in what is known before measuring; the callers add the ratios. Group alpha 1 with an own
// alpha of 0.5 already counts as faded.
Measured ContrastProbe::Begin(const Drawn& drawn, std::string what, Color colour) {
    Measured m;
    m.object = drawn.object;
    m.what = std::move(what);
    m.colour = colour;
    // Faded by its group or by its own colour (an option a hint took out of play).
    m.switchedOff = SwitchedOff(*drawn.object, drawn.alpha * colour.a);
    return m;
}

// Results come in draw order. A label whose fading changes no pixel beyond the threshold gets no
// entry.
std::vector<Measured> ContrastProbe::Labels(const SceneObject* within) {
    std::vector<Measured> results;
    for (const Drawn& drawn : drawOrder_) {
        TextLabel* label = drawn.object->text();
        if (!label || !label->enabled() || label->text().empty() || !Within(*drawn.object, within)) continue;
        if (IsBackdrop(*drawn.object) || !CheckVisibility(*drawn.object).visible) continue;
        const Color colour = label->color();
        Measured m = Begin(drawn, label->text(), colour);
        Vec2 centre;
        const auto faint = [label, colour](bool on) { label->SetColor(on ? colour.WithAlpha(kFaintAlpha) : colour); };
        if (!MeasurePixels(faint, m, centre)) continue;
        // Every run of the rich text in its own colour, the label's by default.
        std::vector<std::pair<Rgb, double>> inks;
        for (const RichSegment& segment : ParseRichText(label->text())) {
            // Blank runs leave no ink, so their colour must not set the worst ratio. Sprite runs
            // stay, whatever their text.
            if (segment.sprite < 0 && segment.text.find_first_not_of(" \n") == std::string::npos) continue;
            // The default has alpha 1 because the label's alpha is multiplied in below; with
            // colour.a here a label at 0.5 would count as 0.25.
            const Color c = segment.style.color.value_or(Color{colour.r, colour.g, colour.b, 1.0f});
            inks.push_back({{c.r, c.g, c.b}, static_cast<double>(c.a) * colour.a * drawn.alpha});
        }
        m.sceneRatio = SceneRatio(*drawn.object, true, centre, inks);
        // The better of fill and ring counts: a white fill on white gives 1, its black ring 21, so
        // the label gets 21.
        if (Outlined(label->material())) {
            const double ring = SceneRatio(*drawn.object, true, centre, {{{0, 0, 0}, colour.a * drawn.alpha}});
            m.sceneRatio = std::max(m.sceneRatio, ring);
        }
        results.push_back(std::move(m));
    }
    return results;
}

std::vector<Measured> ContrastProbe::Icons(const SceneObject* within) {
    std::vector<Measured> results;
    for (const Drawn& drawn : drawOrder_) {
        Image* image = drawn.object->image();
        if (!image || !image->enabled() || !Within(*drawn.object, within) || IsBackdrop(*drawn.object)) continue;
        const SpriteInfo* sprite = scene_.sprite(image->sprite());
        if (!sprite || !CheckVisibility(*drawn.object).visible) continue;
        const SpriteSource source = ParseSpriteSource(sprite->source);
        const Vec2 size = drawn.object->rectSize();
        const bool icon = sprite->source.rfind("svg:icons/", 0) == 0;
        // A circle of up to 64 by 64 units is measured as an indicator; a larger one is only a
        // background shape.
        const bool indicator = source.kind == SpriteKind::Circle && size.x <= 64.0f && size.y <= 64.0f;
        if (!icon && !indicator) continue;
        const Color colour = image->color();
        Measured m = Begin(drawn, sprite->name, colour);
        Vec2 centre;
        const auto faint = [image, colour](bool on) { image->SetColor(on ? colour.WithAlpha(kFaintAlpha) : colour); };
        if (!MeasurePixels(faint, m, centre)) continue;
        m.sceneRatio = SceneRatio(*drawn.object, false, centre, {{{colour.r, colour.g, colour.b}, colour.a * drawn.alpha}});
        results.push_back(std::move(m));
    }
    return results;
}

void ContrastProbe::Prepare() {
    drawOrder_.clear();
    std::function<void(const SceneObject&, float)> collect = [&](const SceneObject& object, float alpha) {
        if (!object.activeSelf()) return;
        if (const Canvas* canvas = object.canvas(); canvas && !canvas->enabled()) return;
        // Group alphas multiply on the way down: 0.5 inside 0.5 gives 0.25. At 0 the whole branch
        // is left out.
        const float own = alpha * std::clamp(object.groupAlpha(), 0.0f, 1.0f);
        if (own <= 0.0f) return;
        // Parents go in before their children and siblings in order, which is the order SceneRatio
        // blends in.
        drawOrder_.push_back({&object, own});
        for (const SceneObject* child : object.children()) collect(*child, own);
    };
    for (const SceneObject* root : scene_.roots()) collect(*root, 1.0f);

    // The backdrop alone: the first picture of the background, nothing over it.
    std::vector<SceneObject*> hidden;
    for (SceneObject* root : scene_.roots()) {
        if (!root->activeSelf()) continue;
        if (!root->CompareTag("WindowBackground")) {
            hidden.push_back(root);
            continue;
        }
        // Starts at 1 to leave the first picture showing. Only active objects are noted, so that
        // switching them back on below does not wake any that were off.
        for (std::size_t i = 1; i < root->children().size(); ++i)
            if (root->children()[i]->activeSelf()) hidden.push_back(root->children()[i]);
    }
    for (SceneObject* object : hidden) object->SetActive(false);
    Redraw();
    backdrop_ = output_;
    for (SceneObject* object : hidden) object->SetActive(true);
    Redraw();
    // Taken last, so that output_ and full_ agree when the first item is measured.
    full_ = output_;
}

}  // namespace residue::test
