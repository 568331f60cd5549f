// The focus ring must stand out wherever it is drawn: against every colour a
// button or the backdrop has, one of the ring's bands reaches 3:1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "TestHost.h"
#include "core/KeyboardNavigation.h"

namespace residue::testing {
namespace {

// Computes the WCAG contrast ratio between the focus ring's colours and whatever the ring may be
// drawn on. The ring's bands are the fill colours read from its SVG files; the backgrounds are the
// backdrop's gradient stops and the image colours of the loaded scene. For each background the
// best band counts, so a single band may fail as long as another reaches 3.
const std::filesystem::path kAssets = std::filesystem::path(RESIDUE_SCENE_FILE).parent_path();

// A file that cannot be opened gives an empty text; for the ring's files the check for empty fills
// then reports it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "#RRGGBB" colours a file names after `attribute="`.
std::set<std::string> ColoursIn(const std::string& text, const std::string& attribute) {
    std::set<std::string> colours;
    const std::regex pattern(attribute + "=\"(#[0-9A-Fa-f]{6})\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        colours.insert((*it)[1]);
    return colours;
}

// Turns an sRGB byte into linear light, as only linear values may be weighted and summed. Bytes up
// to 10 fall on the straight part of the curve.
double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return 0.2126 * Channel(byte(c.r)) + 0.7152 * Channel(byte(c.g)) + 0.0722 * Channel(byte(c.b));
}

double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Lighter over darker, so the argument order does not matter and the result runs from 1 to 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color FromHex(const std::string& hex) {
    // Skips the "#", so part(1) reads the two digits from index 3.
    const auto part = [&](int i) { return static_cast<float>(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
    return {part(0), part(1), part(2), 1.0f};
}

TEST(FocusRingContrast, OneBandReachesThreeToOneOnEveryBackground) {
    std::set<std::string> ring;
    for (const char* file : {"icons/focus_corner.svg", "icons/focus_edge_h.svg", "icons/focus_edge_v.svg"}) {
        const std::set<std::string> fills = ColoursIn(ReadFile(kAssets / file), "fill");
        ASSERT_FALSE(fills.empty()) << file;
        ring.insert(fills.begin(), fills.end());
    }

    // What the ring may lie on: the backdrop's colours and the opaque colours of every button and card.
    TestHost host;
    ASSERT_TRUE(host.LoadScene());
    std::vector<std::pair<std::string, Color>> backgrounds;
    for (const std::string& stop : ColoursIn(ReadFile(kAssets / "background/backdrop.svg"), "stop-color"))
        backgrounds.push_back({"backdrop " + stop, FromHex(stop)});
    host.scene.ForEachInHierarchy([&](SceneObject& object) {
        if (object.name().rfind("desktop_", 0) == 0 || !object.image()) return;
        const Color c = object.image()->color();
        // More transparent images let what lies beneath show through, so their own colour is not
        // what the ring meets.
        if (c.a >= 0.9f) backgrounds.push_back({object.name(), c});
    });
    // Guards against the loop below passing because hardly anything was collected.
    ASSERT_GT(backgrounds.size(), 50u);

    for (const auto& [what, background] : backgrounds) {
        double best = 0.0;
        for (const std::string& band : ring) best = std::max(best, Contrast(FromHex(band), background));
        EXPECT_GE(best, 3.0) << "the focus ring on " << what;
    }
}

}  // namespace
}  // namespace residue::testing
