// After a language switch, Han characters are laid out with the font cut of
// the current language: Simplified and Traditional Chinese, Japanese and
// Korean readers each get the forms they expect.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>

#include "../../unit/i18n/LocalisedApp.h"
#include "host/render/TextLayout.h"

namespace residue::testing {
namespace {

// The family of the font Pango chose for the first run of the label's text.
std::string FirstRunFamily(TextLayoutBuilder& builder, const TextLabel& label) {
    const auto layout = builder.Build(label, label.owner().rectSize(), 72.0f, 1.0f);
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
    if (line == nullptr || line->runs == nullptr) return {};
    const auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
    PangoFontDescription* description = pango_font_describe(run->item->analysis.font);
    std::string family = pango_font_description_get_family(description);
    pango_font_description_free(description);
    return family;
}

TEST(HanGlyphForms, TheSameHanTextTakesTheCutOfTheCurrentLanguage) {
    LocalisedApp app;
    ASSERT_TRUE(app.Start());
    TextLayoutBuilder builder;
    TextLabel& label = *app.Object("start_Text").text();
    struct Case {
        const char* language;
        const char* text;
        const char* cut;
    };
    // 直 and 開 are drawn differently in the Chinese and Japanese traditions.
    // Korean texts are written in Hangul, which takes the Korean cut (the text
    // layout does not count Han characters as Korean script).
    const Case cases[] = {
        {"ChineseSimplified", "直開氨", "SC"},
        {"ChineseTraditional", "直開氨", "TC"},
        {"Japanese", "直開氨", "JP"},
        {"Korean", "시작 직", "KR"},
    };
    for (const Case& c : cases) {
        app.translations->ChangeLanguage(c.language);
        label.SetText(c.text);
        const std::string family = FirstRunFamily(builder, label);
        EXPECT_NE(family.find(c.cut), std::string::npos) << c.language << " laid out with " << family;
    }
}

}  // namespace
}  // namespace residue::testing
