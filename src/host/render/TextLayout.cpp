#include "host/render/TextLayout.h"

#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "host/render/RichTextParser.h"
#include "platform/Scene.h"

namespace residue {
namespace {

// Latin, Greek and Cyrillic come from Noto Sans and Arabic from its Arabic
// companion (ahead of other fonts that cover it); CJK falls back through
// fontconfig by the text language, which picks the regional Noto Sans CJK face.
constexpr const char* kFamily = "Noto Sans,Noto Sans Arabic";
// The face whose line a text of any script is measured against.
constexpr const char* kLatinFamily = "Noto Sans";
// Left-to-right override: every character, Arabic ones included, runs left to right.
constexpr std::string_view kLeftToRightOverride = "\u202D";
// One such character stands in the text for each icon, since a shape attribute needs text to
// cover.
constexpr std::string_view kObjectReplacement = "\uFFFC";

// Words are lower case without separators, because names are brought to that form, or at least to
// lower case, before they are compared.
struct MaterialWeight {
    std::string_view word;
    PangoWeight weight;
};

// Most specific words first: "semibold" must not match as "bold".
constexpr std::array kMaterialWeights{
    MaterialWeight{"extrabold", PANGO_WEIGHT_ULTRABOLD}, MaterialWeight{"ultrabold", PANGO_WEIGHT_ULTRABOLD},
    MaterialWeight{"semibold", PANGO_WEIGHT_SEMIBOLD},   MaterialWeight{"demibold", PANGO_WEIGHT_SEMIBOLD},
    MaterialWeight{"extralight", PANGO_WEIGHT_ULTRALIGHT}, MaterialWeight{"ultralight", PANGO_WEIGHT_ULTRALIGHT},
    MaterialWeight{"black", PANGO_WEIGHT_HEAVY},         MaterialWeight{"heavy", PANGO_WEIGHT_HEAVY},
    MaterialWeight{"bold", PANGO_WEIGHT_BOLD},           MaterialWeight{"medium", PANGO_WEIGHT_MEDIUM},
    MaterialWeight{"light", PANGO_WEIGHT_LIGHT},         MaterialWeight{"thin", PANGO_WEIGHT_THIN},
    MaterialWeight{"regular", PANGO_WEIGHT_NORMAL},      MaterialWeight{"normal", PANGO_WEIGHT_NORMAL},
    MaterialWeight{"book", PANGO_WEIGHT_BOOK},
};

// Pango measures in 1/1024 pixel in an int: spacings are held well inside
// that range before they are converted, and a font is never asked for at more
// pixels than the largest picture has (a glyph is rasterised whole).
constexpr float kMaxPixels = 100000.0f;
constexpr float kMaxFontPixels = 4096.0f;
// Converts pixels to Pango units: 2.5 pixels become 2560. The limit of 100000 pixels gives
// 102400000 units, far below what an int holds.
int PangoUnits(float pixels) {
    // Clamping would let NaN through, and converting NaN to an int is undefined.
    if (!(pixels == pixels)) return 0;  // NaN
    return static_cast<int>(std::clamp(pixels, -kMaxPixels, kMaxPixels) * PANGO_SCALE);
}

// Maps 0..1 to Pango's 16-bit range: 0.5 becomes 32768, and values outside are held at the ends.
guint16 Channel(float v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); }

// Covers the bytes from start up to, but not including, end. The list takes ownership of the
// attribute, so callers must not free it or insert it twice.
void Insert(PangoAttrList* list, PangoAttribute* attr, std::size_t start, std::size_t end) {
    attr->start_index = static_cast<guint>(start);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr);
}

// Gives each copy of a shape attribute its own icon, so that every attribute can free its data by
// itself.
gpointer CopyIcon(gconstpointer data) { return new InlineIcon(*static_cast<const InlineIcon*>(data)); }
void FreeIcon(gpointer data) { delete static_cast<InlineIcon*>(data); }

}  // namespace

// Finds a weight word anywhere in the name, with case, spaces, hyphens and underscores ignored:
// "Title Semi-Bold" becomes "titlesemibold" and gives semibold. A name without such a word, an
// empty one included, counts as bold.
PangoWeight WeightForMaterial(std::string_view material) {
    std::string lower(material);
    std::erase_if(lower, [](char c) { return c == ' ' || c == '-' || c == '_'; });
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const MaterialWeight& entry : kMaterialWeights)
        if (lower.find(entry.word) != std::string::npos) return entry.weight;
    return PANGO_WEIGHT_BOLD;
}

// Unlike a material, a face must have the whole last word match: "Noto Sans Bold" splits into
// "Noto Sans" and bold, while "Noto Sans" keeps both words and has no weight. A face without a
// space is taken as a family, even if it is a weight word.
FontFace SplitFontFace(std::string_view face) {
    const std::size_t space = face.find_last_of(' ');
    if (space != std::string_view::npos) {
        std::string word(face.substr(space + 1));
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const MaterialWeight& entry : kMaterialWeights)
            if (entry.word == word) return {std::string(face.substr(0, space)), entry.weight};
    }
    return {std::string(face), std::nullopt};
}

// Measures the face once per weight at 100 pixels and divides by that size in Pango units: an
// ascent of 107 pixels is 109568 units, and 109568 / 102400 gives a share of 1.07.
TextLayoutBuilder::LineShare TextLayoutBuilder::LatinLine(PangoWeight weight) {
    const auto found = latinLines_.find(weight);
    if (found != latinLines_.end()) return found->second;
    constexpr int kSize = 100;
    PangoFontDescription* latin = pango_font_description_new();
    pango_font_description_set_family(latin, kLatinFamily);
    pango_font_description_set_weight(latin, weight);
    pango_font_description_set_absolute_size(latin, kSize * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context_.get(), latin, pango_language_from_string("en"));
    const LineShare share{static_cast<double>(pango_font_metrics_get_ascent(metrics)) / (kSize * PANGO_SCALE),
                          static_cast<double>(pango_font_metrics_get_descent(metrics)) / (kSize * PANGO_SCALE)};
    pango_font_metrics_unref(metrics);
    pango_font_description_free(latin);
    return latinLines_[weight] = share;
}

// Both the metrics and the described size are in Pango units, so their quotient is a plain share
// of the size.
double TextLayoutBuilder::RunLine(const PangoAnalysis& analysis, const PangoFontDescription* font) {
    const char* family = pango_font_description_get_family(font);
    // Pango keeps one lasting pointer for each language tag, so the pointer itself can be compared
    // as a key.
    auto key = std::make_pair(std::string(family ? family : ""), static_cast<const void*>(analysis.language));
    const auto found = runLines_.find(key);
    if (found != runLines_.end()) return found->second;
    PangoFontMetrics* metrics = pango_font_get_metrics(analysis.font, analysis.language);
    // Held at one unit or more so that the division below never meets zero.
    const double size = std::max(static_cast<double>(pango_font_description_get_size(font)), 1.0);
    const double share =
        static_cast<double>(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) / size;
    pango_font_metrics_unref(metrics);
    return runLines_[std::move(key)] = share;
}

// Collects the runs to correct first and changes the attributes only after the iterator is freed,
// because new attributes make Pango lay the text out again. The layout needs its text, font and
// width before this is called.
void TextLayoutBuilder::MatchLatinLineHeights(PangoLayout* layout) {
    struct Span {
        int start, end, height;
    };
    std::vector<Span> spans;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // Pango reports a null run at the end of each line. In this loop `continue` still
        // evaluates the condition below, so the iterator moves on.
        if (run == nullptr) continue;
        const PangoAnalysis& analysis = run->item->analysis;
        PangoFontDescription* font = pango_font_describe_with_absolute_size(analysis.font);
        const double size = pango_font_description_get_size(font);
        const LineShare latin = LatinLine(pango_font_description_get_weight(font));
        const double line = RunLine(analysis, font);
        pango_font_description_free(font);
        // A little slack for rounding: only fonts with a clearly taller line are corrected.
        if (line <= (latin.ascent + latin.descent) * 1.01) continue;
        // In Pango units: Latin shares that add up to 1.25 give 51200 at 40 pixels, which is a
        // line of 50 pixels.
        const int height = static_cast<int>(std::lround((latin.ascent + latin.descent) * size));
        const int start = run->item->offset, end = run->item->offset + run->item->length;
        // Neighbouring runs share one attribute: a boundary between them would
        // split the text into items anew and could change their fonts.
        if (!spans.empty() && spans.back().end == start && spans.back().height == height)
            spans.back().end = end;
        else
            spans.push_back({start, end, height});
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    // Leaves the layout as it is when no run needs a correction, which saves laying it out again.
    if (spans.empty()) return;
    PangoAttrList* current = pango_layout_get_attributes(layout);
    // The current list belongs to the layout, so the line heights are added to a copy, which also
    // copies the icons' data.
    PangoAttrList* corrected = current ? pango_attr_list_copy(current) : pango_attr_list_new();
    for (const Span& span : spans)
        Insert(corrected, pango_attr_line_height_new_absolute(span.height), static_cast<std::size_t>(span.start),
               static_cast<std::size_t>(span.end));
    pango_layout_set_attributes(layout, corrected);
    pango_attr_list_unref(corrected);
}

// The context is created from the font map, so fontMap_ must stay declared before context_.
TextLayoutBuilder::TextLayoutBuilder()
    : fontMap_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(fontMap_.get())) {
    // Unhinted outlines and metrics lay text out the same at every scale, so
    // sizes measured in layout units hold when drawn at any pixel size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_base_dir(context_.get(), PANGO_DIRECTION_LTR);
    // Rounding each glyph to a whole pixel would make widths depend on the scale.
    pango_context_set_round_glyph_positions(context_.get(), FALSE);
}

// The label needs an owner in a scene, since the language is read from there. Without a language,
// English is used. The returned layout is measured in pixels, as the font size, spacing and
// wrapping width are all multiplied by pixelsPerUnit.
GObjectPtr<PangoLayout> TextLayoutBuilder::Build(const TextLabel& label, Vec2 box, float fontSize, float pixelsPerUnit) {
    PangoContext* context = context_.get();
    const std::string& language = label.owner().scene().textLanguage();
    pango_context_set_language(context, language.empty() ? pango_language_from_string("en")
                                                         : pango_language_from_string(language.c_str()));

    const float basePixels = std::clamp(fontSize * pixelsPerUnit, 0.1f, kMaxFontPixels);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFamily);
    pango_font_description_set_weight(font, WeightForMaterial(label.material()));
    pango_font_description_set_absolute_size(font, PangoUnits(basePixels));

    // The override takes three bytes, so the first segment starts at byte 3, and attribute ranges
    // have to be taken from this string and not from the label's text.
    std::string text(kLeftToRightOverride);
    PangoAttrList* attrs = pango_attr_list_new();
    const Color labelColor = label.color();
    for (const RichSegment& segment : ParseRichText(label.text())) {
        const RichStyle& style = segment.style;
        // The label's own alpha is left out, since drawing applies it; an alpha given by a colour
        // in the text is kept.
        const Color color = style.color.value_or(Color{labelColor.r, labelColor.g, labelColor.b, 1.0f});
        // An absolute size is in layout units and needs the scale, while a factor applies to the
        // base size, which is already in pixels: a factor of 0.5 on 40 pixels gives 20.
        const float sizePixels = std::clamp(style.size ? *style.size * pixelsPerUnit : basePixels * style.sizeFactor,
                                            0.1f, kMaxFontPixels);
        const std::size_t start = text.size();
        if (segment.sprite >= 0) {
            text.append(kObjectReplacement);
        } else {
            for (char c : segment.text) {
                text.push_back(c);
                // An override ends with its paragraph, so without a new one the next line would be
                // reordered again.
                if (c == '\n') text.append(kLeftToRightOverride);  // a new paragraph starts a new bidi run
            }
        }
        const std::size_t end = text.size();
        // A segment without text would only add attributes over an empty range.
        if (start == end) continue;
        Insert(attrs, pango_attr_foreground_new(Channel(color.r), Channel(color.g), Channel(color.b)), start, end);
        // Pango takes an alpha of 0 as not set, which would draw a fully transparent run opaque,
        // so the least value used is 1.
        if (color.a < 1.0f) Insert(attrs, pango_attr_foreground_alpha_new(std::max<guint16>(Channel(color.a), 1)), start, end);
        if (!style.font.empty()) {
            // A face names its weight; a material opened after it still overrides that.
            const FontFace face = SplitFontFace(style.font);
            // The default families follow the named one, so characters it lacks still get their
            // usual fonts.
            Insert(attrs, pango_attr_family_new((face.family + "," + kFamily).c_str()), start, end);
            if (face.weight && style.material.empty()) Insert(attrs, pango_attr_weight_new(*face.weight), start, end);
        }
        if (!style.material.empty()) Insert(attrs, pango_attr_weight_new(WeightForMaterial(style.material)), start, end);
        if (sizePixels != basePixels) Insert(attrs, pango_attr_size_new_absolute(PangoUnits(sizePixels)), start, end);
        // Spacing in em follows the run's size, and spacing in units follows the scale: 0.1 em at
        // 20 pixels plus 3 units at 2 pixels per unit is 2 + 6 = 8 pixels.
        const float spacing = style.letterSpacingEm * sizePixels + style.letterSpacingUnits * pixelsPerUnit;
        if (spacing != 0.0f) Insert(attrs, pango_attr_letter_spacing_new(PangoUnits(spacing)), start, end);
        if (segment.sprite >= 0) {
            // An icon is a square as tall as the Latin line at the run's size, in every language.
            const LineShare line =
                LatinLine(style.material.empty() ? WeightForMaterial(label.material()) : WeightForMaterial(style.material));
            const int ascent = static_cast<int>(std::lround(line.ascent * sizePixels * PANGO_SCALE));
            const int descent = static_cast<int>(std::lround(line.descent * sizePixels * PANGO_SCALE));
            // The y axis points down from the baseline, so the square starts at minus the ascent.
            // With 20 pixels above the baseline and 5 below, it runs from -20480 for 25600 units
            // both ways.
            const PangoRectangle square{0, -ascent, ascent + descent, ascent + descent};
            // The attribute owns its data and frees it with FreeIcon.
            auto* icon = new InlineIcon{segment.sprite, color};
            Insert(attrs, pango_attr_shape_new_with_data(&square, &square, icon, CopyIcon, FreeIcon), start, end);
        }
    }

    GObjectPtr<PangoLayout> layout(pango_layout_new(context));
    // Keeps Pango from taking a paragraph's direction from its text, so the context's
    // left-to-right base direction holds.
    pango_layout_set_auto_dir(layout.get(), FALSE);
    pango_layout_set_font_description(layout.get(), font);
    // The layout keeps its own copy of the description, and its own reference to the attribute
    // list released below.
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout.get(), attrs);
    pango_attr_list_unref(attrs);
    if (label.wordWrap()) {
        // Kept positive, since Pango reads a negative width as no wrapping at all. Without word
        // wrap the width stays unset, and lines end only at line breaks in the text.
        pango_layout_set_width(layout.get(), std::max(1, PangoUnits(box.x * pixelsPerUnit)));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    }
    switch (label.hAlign()) {
        case HAlign::Left: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT); break;
        case HAlign::Center: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER); break;
        case HAlign::Right: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT); break;
    }
    // Has to come last, because the runs it reads depend on everything set above.
    MatchLatinLineHeights(layout.get());
    return layout;
}

void TextLayoutBuilder::ForgetFonts() {
    // The cast is valid only for a font map based on fontconfig; with another kind this does
    // nothing.
    if (PANGO_IS_FC_FONT_MAP(fontMap_.get())) pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fontMap_.get()));
}

bool LayoutFits(PangoLayout* layout, float boxWidth, float boxHeight, bool wrap, float slack) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const float width = static_cast<float>(logical.width) / PANGO_SCALE;
    const float height = static_cast<float>(logical.height) / PANGO_SCALE;
    if (width > boxWidth + slack || height > boxHeight + slack) return false;
    if (!wrap) return true;
    // A line that starts where no line break is allowed split a word that is
    // too long; so does one that starts inside a word where the script lets
    // lines break between any two letters (a katakana name, a Hangul word),
    // unless the text itself offers the break there with a soft hyphen.
    const char* text = pango_layout_get_text(layout);
    gint attrCount = 0;
    const PangoLogAttr* logAttrs = pango_layout_get_log_attrs_readonly(layout, &attrCount);
    bool first = true;
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next, first = false) {
        const auto* line = static_cast<PangoLayoutLine*>(l->data);
        // A first line that holds only the direction mark the text begins
        // with: the first word was too wide for the line, and went down.
        if (first && l->next && line->length <= static_cast<int>(kLeftToRightOverride.size())) return false;
        if (first) continue;
        const glong offset = g_utf8_pointer_to_offset(text, text + line->start_index);
        if (offset >= attrCount || logAttrs[offset].is_mandatory_break) continue;
        if (!logAttrs[offset].is_line_break) return false;
        const char* start = text + line->start_index;
        const bool afterSoftHyphen = start > text && g_utf8_get_char(g_utf8_prev_char(start)) == 0x00AD;
        if (!logAttrs[offset].is_word_boundary && !afterSoftHyphen) return false;
    }
    return true;
}

Vec2 LayoutOriginInBox(const TextLabel& label, PangoLayout* layout, float boxWidth, float boxHeight) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // In floats: the sum of a long text's position and width does not fit Pango's integer units.
    auto px = [](int units) { return static_cast<float>(units) / PANGO_SCALE; };
    const float hf = label.hAlign() == HAlign::Left ? 0.0f : label.hAlign() == HAlign::Center ? 0.5f : 1.0f;
    const float vf = label.vAlign() == VAlign::Top ? 0.0f : label.vAlign() == VAlign::Middle ? 0.5f : 1.0f;
    const float x = label.wordWrap() ? 0.0f : (boxWidth - px(logical.width)) * hf - px(logical.x);
    const float y = (boxHeight - px(logical.height)) * vf - px(logical.y);
    return {x, y};
}

}  // namespace residue
