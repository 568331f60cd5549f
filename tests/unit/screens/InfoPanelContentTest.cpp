// What the information panel shows and how it grows open, without a scene.

#include "screens/InfoPanelContent.h"

#include <gtest/gtest.h>

#include "i18n/Language.h"

namespace residue {
namespace {

// The code is the three letters after the screen prefix, whether or not a suffix follows, so tiles
// and results boxes are read alike. With just two letters after the prefix the result is empty,
// not a cut-off code.
TEST(InfoPanelContent, TheTileButtonsNameCarriesTheCode) {
    EXPECT_EQ(CodeInButtonName("m3_Arg_Button"), "Arg");
    EXPECT_EQ(CodeInButtonName("m4_Trp"), "Trp");
    EXPECT_EQ(CodeInButtonName("m3_Ar"), "");
}

TEST(InfoPanelContent, EssentialityReadsTheLanguagesText) {
    Language texts("English");
    texts.nonEssential = "Non-Essential";
    texts.essential = "Essential";
    texts.conditionallyEssential = "Conditionally Essential";
    EXPECT_EQ(EssentialityText(&texts, 0), "Non-Essential");
    EXPECT_EQ(EssentialityText(&texts, 1), "Essential");
    EXPECT_EQ(EssentialityText(&texts, 2), "Conditionally Essential");
    // A code outside 0 to 2 gives an empty line, and so does a null language, even with a valid
    // code.
    EXPECT_EQ(EssentialityText(&texts, 3), "");
    EXPECT_EQ(EssentialityText(nullptr, 1), "");
}

TEST(InfoPanelContent, WithoutAClassLineBetweenThemTheLinesCloseUp) {
    const InfoLinePlaces with = InfoLinePlacesFor(true);
    const InfoLinePlaces without = InfoLinePlacesFor(false);
    EXPECT_GT(with.essentiality.y, with.codons.y);
    EXPECT_GT(without.essentiality.y, without.codons.y);
    // y grows upwards, so the essentiality stands above the codons in both layouts; what shrinks
    // without the class line is the distance between them.
    EXPECT_LT(without.essentiality.y - without.codons.y, with.essentiality.y - with.codons.y);
    EXPECT_EQ(without.codons.x, with.codons.x);
}

TEST(InfoPanelContent, TheGrowthRunsFromTheTileToThePanelsOwnFrame) {
    const Vec2 tileSize{200, 300};
    const Vec3 tilePosition{-100, 50, 0};
    const Vec2 ownSize{1200, 1600};
    const Vec3 ownPosition{0, 0, 0};
    const PanelFrame start = PanelFrameAt(tileSize, tilePosition, ownSize, ownPosition, 0.0f);
    EXPECT_EQ(start.size, tileSize);
    EXPECT_EQ(start.position, tilePosition);
    EXPECT_FLOAT_EQ(start.contentScale, kPanelContentStartScale);
    const PanelFrame half = PanelFrameAt(tileSize, tilePosition, ownSize, ownPosition, 0.5f);
    // Progress 0.5 lies midway between tile and panel: 200 + (1200 - 200) / 2 = 700 wide, 300 +
    // (1600 - 300) / 2 = 950 high, and x goes from -100 to -50.
    EXPECT_EQ(half.size, (Vec2{700, 950}));
    EXPECT_EQ(half.position, (Vec3{-50, 25, 0}));
    const PanelFrame end = PanelFrameAt(tileSize, tilePosition, ownSize, ownPosition, 1.0f);
    EXPECT_EQ(end.size, ownSize);
    EXPECT_EQ(end.position, ownPosition);
    EXPECT_FLOAT_EQ(end.contentScale, 1.0f);
}

}  // namespace
}  // namespace residue
