// Laying out a label's text: the size automatic sizing picks for a heading
// box (a dozen layouts each), in Latin, Arabic (already shaped, as the
// language table holds it) and Japanese, where fonts with taller lines are
// given the Latin line height; and for labels of many widths, each fitted
// at sizes not tried before.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "host/render/TextMeasure.h"
#include "host/services/FribidiShaper.h"
#include "platform/Scene.h"

namespace residue {
namespace {

struct Heading {
    const char* language;
    const char* text;
};

constexpr Heading kHeadings[] = {
    {"en", "Select Amino Acids"},
    {"ar", "اختر الأحماض الأمينية"},
    {"ja", "アミノ酸を選択"},
};

void BM_AutoSizeHeading(benchmark::State& state) {
    const Heading& heading = kHeadings[state.range(0)];
    Scene scene;
    scene.SetTextLanguage(heading.language);
    SceneObject& object = scene.CreateObject("heading", nullptr);
    object.SetSizeDelta({1300.0f, 110.0f});
    TextLabel& label = object.AddText();
    FribidiShaper shaper;
    const bool arabic = std::string_view(heading.language) == "ar";
    label.SetText(arabic ? shaper.Shape(heading.text, {.dropVowelMarks = true, .easternArabicDigits = true}) : heading.text);
    label.SetAutoSize(true);
    label.SetFontSizeMin(34.0f);
    label.SetFontSizeMax(120.0f);
    label.SetWordWrap(false);
    TextMeasure measure;
    for (auto _ : state) benchmark::DoNotOptimize(measure.EffectiveFontSize(label, object.rectSize()));
    state.SetLabel(heading.language);
}
BENCHMARK(BM_AutoSizeHeading)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Automatic text sizing of labels of many box widths, as a scene has them:
// the sizes tried while fitting are measured at one reference size, so they
// cost the font library no new searches.
void BM_AutoSizedLabel(benchmark::State& state) {
    Scene scene;
    SceneObject& object = scene.CreateObject("label", nullptr);
    object.SetSizeDelta({800, 200});
    TextLabel& label = object.AddText();
    label.SetAutoSize(true);
    label.SetFontSizeMin(18.0f);
    label.SetFontSizeMax(200.0f);
    TextMeasure measure;
    const char* const names[] = {"Alanine", "Phenylalanine", "Tryptophan", "Glycine", "Asparagine"};
    int i = 0;
    for (auto _ : state) {
        label.SetText(names[i % 5]);
        const Vec2 box{600.0f + static_cast<float>(i % 997) * 0.37f, 200.0f};
        ++i;
        benchmark::DoNotOptimize(measure.EffectiveFontSize(label, box));
    }
}
BENCHMARK(BM_AutoSizedLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace residue

BENCHMARK_MAIN();
