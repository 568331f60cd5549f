#include "host/render/TextRasteriser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "host/render/PictureRasteriser.h"
#include "host/render/SpriteSource.h"
#include "platform/Scene.h"

namespace residue {
namespace {
constexpr int kMaxSide = 4096;
constexpr float kPadding = 2.0f;  // room for antialiased edges
// An outlined material rings every letter in black, this wide on each side
// (in em of the label's size), so that light letters read on any background.
constexpr float kOutlineEm = 0.07f;

bool IsOutlined(std::string_view material) {
    std::string lower(material);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("outline") != std::string::npos;
}
}  // namespace

TextRasteriser::TextRasteriser(PictureRasteriser& pictures, const IconSets& iconSets)
    : pictures_(pictures), iconSets_(iconSets) {
    pango_cairo_context_set_shape_renderer(measure_.builder().context(), &TextRasteriser::DrawShape, this, nullptr);
}

TextPicture TextRasteriser::Render(const TextLabel& label, Vec2 box, float pixelsPerUnit) {
    TextPicture picture;
    picture.fontSize = measure_.EffectiveFontSize(label, box);
    if (label.text().empty() || pixelsPerUnit <= 0.0f) return picture;
    const auto layout = measure_.builder().Build(label, box, picture.fontSize, pixelsPerUnit);

    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    // In floats from here on: the sum of a long text's position and width
    // does not fit Pango's integer units.
    auto px = [](int units) { return static_cast<float>(units) / PANGO_SCALE; };
    const float boxW = box.x * pixelsPerUnit, boxH = box.y * pixelsPerUnit;
    const Vec2 origin = LayoutOriginInBox(label, layout.get(), boxW, boxH);
    const float originX = origin.x, originY = origin.y;

    const float outline = IsOutlined(label.material()) ? kOutlineEm * picture.fontSize * pixelsPerUnit : 0.0f;
    const float padding = kPadding + outline;

    // The picture spans the box and the ink, limited to a sane overflow.
    float left = std::min(0.0f, originX + px(ink.x)) - padding;
    float top = std::min(0.0f, originY + px(ink.y)) - padding;
    float right = std::max(boxW, originX + px(ink.x) + px(ink.width)) + padding;
    float bottom = std::max(boxH, originY + px(ink.y) + px(ink.height)) + padding;
    left = std::max(left, -boxW - padding);
    top = std::max(top, -boxH - padding);
    right = std::min(right, 2.0f * boxW + padding);
    bottom = std::min(bottom, 2.0f * boxH + padding);
    // Limited as floats, before the conversion to whole pixels.
    const int width = static_cast<int>(std::min<float>(kMaxSide, std::ceil(right - std::floor(left))));
    const int height = static_cast<int>(std::min<float>(kMaxSide, std::ceil(bottom - std::floor(top))));
    left = std::floor(left);
    top = std::floor(top);

    picture.surface = MakeArgbSurface(width, height);
    if (!picture.surface) return picture;
    picture.boxLeft = -left;
    picture.boxTop = -top;
    CairoContext cr(cairo_create(picture.surface.get()));
    if (outline > 0.0f) {
        // The letters' outlines stroked in black first; the letters then fill them.
        cairo_move_to(cr.get(), originX - left, originY - top);
        pango_cairo_layout_path(cr.get(), layout.get());
        cairo_set_source_rgba(cr.get(), 0.0, 0.0, 0.0, 1.0);
        cairo_set_line_width(cr.get(), 2.0 * outline);
        cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr.get());
    }
    cairo_move_to(cr.get(), originX - left, originY - top);
    current_ = &label;
    pango_cairo_show_layout(cr.get(), layout.get());
    current_ = nullptr;
    return picture;
}

void TextRasteriser::DrawShape(cairo_t* cr, PangoAttrShape* attr, gboolean doPath, gpointer data) {
    if (doPath || !attr->data) return;
    auto* self = static_cast<TextRasteriser*>(data);
    double x = 0.0, y = 0.0;
    cairo_get_current_point(cr, &x, &y);
    const double size = static_cast<double>(attr->logical_rect.height) / PANGO_SCALE;
    self->DrawIcon(cr, *static_cast<const InlineIcon*>(attr->data), x + static_cast<double>(attr->logical_rect.x) / PANGO_SCALE,
                   y + static_cast<double>(attr->logical_rect.y) / PANGO_SCALE, size);
}

void TextRasteriser::DrawIcon(cairo_t* cr, const InlineIcon& icon, double x, double y, double size) {
    if (!current_ || size < 1.0) return;
    const Scene& scene = current_->owner().scene();
    const std::string& setName = current_->iconSet();
    const auto index = static_cast<std::size_t>(icon.index);
    // The table given to the renderer names sprites; without it the scene's own icon sets hold sprite ids.
    const SpriteInfo* sprite = nullptr;
    bool known = false;
    if (const auto set = iconSets_.find(setName); set != iconSets_.end()) {
        if (index < set->second.size()) {
            known = true;
            sprite = scene.sprite(scene.FindSprite(set->second[index]));
        }
    } else if (const std::vector<SpriteId>* ids = scene.FindIconSet(setName)) {
        if (index < ids->size()) {
            known = true;
            sprite = scene.sprite((*ids)[index]);
        }
    }
    if (!known) {
        pictures_.ReportOnce("icon:" + setName + ":" + std::to_string(icon.index),
                             "Text " + current_->owner().name() + " shows icon " + std::to_string(icon.index) +
                                 " of icon set \"" + setName + "\", which has no such icon");
        return;
    }
    if (!sprite) {
        pictures_.ReportOnce("icon-sprite:" + setName + ":" + std::to_string(icon.index),
                             "Icon " + std::to_string(icon.index) + " of icon set \"" + setName + "\" is not a sprite of the scene");
        return;
    }
    // The icon keeps its own proportion inside the square.
    double w = size, h = size;
    if (sprite->naturalSize.x > 0.0f && sprite->naturalSize.y > 0.0f) {
        const double aspect = sprite->naturalSize.x / sprite->naturalSize.y;
        if (aspect > 1.0) h = size / aspect;
        else w = size * aspect;
    }
    const int iw = std::max(1, static_cast<int>(std::lround(w))), ih = std::max(1, static_cast<int>(std::lround(h)));
    const SpriteSource source = ParseSpriteSource(sprite->source);
    const float unitsToPixels = sprite->naturalSize.x > 0.0f ? static_cast<float>(iw) / sprite->naturalSize.x : 1.0f;
    CairoSurface raw = pictures_.Rasterise(source, iw, ih, unitsToPixels);
    if (!raw) return;
    // Draw into a private copy at the icon's size, then tint it with the run's colour.
    CairoSurface tinted = MakeArgbSurface(iw, ih);
    if (!tinted) return;
    {
        CairoContext copy(cairo_create(tinted.get()));
        const int rw = cairo_image_surface_get_width(raw.get()), rh = cairo_image_surface_get_height(raw.get());
        cairo_scale(copy.get(), static_cast<double>(iw) / rw, static_cast<double>(ih) / rh);
        cairo_set_source_surface(copy.get(), raw.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(copy.get()), CAIRO_FILTER_GOOD);
        cairo_paint(copy.get());
    }
    TintSurface(tinted.get(), icon.color.r, icon.color.g, icon.color.b, icon.color.a);
    cairo_save(cr);
    cairo_set_source_surface(cr, tinted.get(), x + (size - iw) * 0.5, y + (size - ih) * 0.5);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace residue
