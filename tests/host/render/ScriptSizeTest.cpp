// Text of the same role draws at the same visual size in every script: a
// heading in Arabic or Japanese is as tall on screen as the English one, and
// the same percentage has the same digits in every language. Labels size
// themselves to fit their box, so a script whose font has taller line
// metrics would otherwise come out smaller. Measured by ink height: the rows
// of the label's picture that hold glyphs, at the 1080 x 1920 scale.

#include <gtest/gtest.h>

#include <string>

#include "../../unit/i18n/LocalisedApp.h"
#include "RenderTestSupport.h"
#include "host/render/PictureRasteriser.h"
#include "host/render/TextRasteriser.h"
#include "host/services/FribidiShaper.h"

namespace residue::testing {
namespace {

constexpr float kPixelsPerUnit = 0.75f;

// Rows of the picture with at least one pixel more than half covered.
int InkHeight(const TextPicture& picture) {
    cairo_surface_t* surface = picture.surface.get();
    if (!surface) return 0;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) > 127) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

class ScriptSize : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.Start());
        // The icons of the label's set draw nothing here (their sprite is
        // missing) but keep their room, so only the glyphs are measured.
        icons = {{"score", {"no-such-sprite"}}};
        texts = std::make_unique<TextRasteriser>(pictures, icons);
    }

    // The ink height of a label in a language, with its own text or `text`.
    int Ink(const char* language, const char* labelName, const std::string& text = {}) {
        app.translations->ChangeLanguage(language);
        TextLabel& label = *app.Object(labelName).text();
        const std::string kept = label.text();
        if (!text.empty()) label.SetText(text);
        const int height = InkHeight(texts->Render(label, label.owner().rectSize(), kPixelsPerUnit));
        label.SetText(kept);
        return height;
    }

    FribidiShaper shaper;
    LocalisedApp app{&shaper};
    test::RecordingLog log;
    PictureRasteriser pictures{"/nonexistent", log};
    IconSets icons;
    std::unique_ptr<TextRasteriser> texts;
};

TEST_F(ScriptSize, TheQuestionsHeadingIsAsTallInArabicAndJapaneseAsInEnglish) {
    const int english = Ink("English", "questions_Text");
    ASSERT_GT(english, 30);
    for (const char* language : {"Arabic", "Japanese"}) {
        const int other = Ink(language, "questions_Text");
        EXPECT_GE(other, english * 0.9) << language << " " << other << " px against English " << english << " px";
        EXPECT_LE(other, english * 1.1) << language << " " << other << " px against English " << english << " px";
    }
}

TEST_F(ScriptSize, APercentageHasDigitsOfOneHeightInEveryLanguage) {
    const std::string percentage = "<sprite=0> 70%";
    const int english = Ink("English", "m3_Ala_Percent_Text", percentage);
    ASSERT_GT(english, 10);
    for (const char* language : {"Arabic", "Japanese", "Korean", "Greek"}) {
        const int other = Ink(language, "m3_Ala_Percent_Text", percentage);
        EXPECT_GE(other, english * 0.95) << language << " " << other << " px against English " << english << " px";
        EXPECT_LE(other, english * 1.05) << language << " " << other << " px against English " << english << " px";
    }
}

}  // namespace
}  // namespace residue::testing
