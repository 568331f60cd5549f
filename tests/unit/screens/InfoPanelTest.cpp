// The amino acid information panel on the real scene: filled from the tapped
// tile or results box, grown from it, its two layouts, and closing.

#include <gtest/gtest.h>

#include "../core/ControllerFixture.h"

namespace residue::testing {
namespace {

// Colours eased to their end can differ from it in the last bit.
void ExpectColour(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Brings the app to the selection screen before each test. The ASSERTs in SetUp matter: a fatal
// failure there keeps the test body from running on the wrong screen.
class InfoPanelTest : public ControllerFixture {
protected:
    void SetUp() override {
        StartAndSettle();
        // Through the chooser, as a learner comes: the pair is Name -> Structure.
        controller->ShowMenu(2, false);
        Settle();
        ASSERT_TRUE(Tap("m2_Continue_Button"));
        Settle();
        ASSERT_EQ(controller->currentMenu, 3);
        // Read before any opening, because opening resizes the panel. This is the frame of the
        // large layout, against which the tests measure the small one.
        panelSize = controller->m3_AminoAcidInfo->sizeDelta();
        panelPosition = controller->m3_AminoAcidInfo->position();
    }

    SceneObject& Panel() { return *controller->m3_AminoAcidInfo; }
    const std::string& Label(SceneObject* object) { return object->text()->text(); }
    // Opens the panel from a tile's main button and lets the opening end.
    void Open(const std::string& code) {
        // A failed tap ends this helper but not the calling test, which goes on to its own checks.
        ASSERT_TRUE(Tap("m3_" + code + "_Button"));
        Settle();
    }

    Vec2 panelSize;
    Vec3 panelPosition;
};

// The parts of the panel that show, from its top down: the lowest part's
// bottom, and the widest gap between one part and the next.
struct PanelExtent {
    float lowest = 0.0f;
    // Starts at 0, so parts that touch or overlap count as no gap.
    float widestGap = 0.0f;
};
// Looks at the direct children alone and works in the panel's local coordinates, where y grows
// upwards and a lower edge is a smaller number.
PanelExtent ShownParts(const SceneObject& panel, const SceneObject& cancel) {
    std::vector<std::pair<float, float>> spans;  // top, bottom
    for (const SceneObject* part : panel.children()) {
        if (!part->activeSelf() || part == &cancel) continue;
        // An empty label is active but shows nothing. Counting it would fill the very row that the
        // gap check has to find empty.
        if (part->text() && part->text()->text().empty()) continue;
        // The local position is that of the pivot, so the bottom lies pivot.y of the height below
        // it: a part 100 high with pivot 0.5 at y 20 spans from -30 to 70.
        const float bottom = part->localPosition().y - part->rectSize().y * part->pivot().y;
        spans.emplace_back(bottom + part->rectSize().y, bottom);
    }
    // Children need not be listed in the order they stand, so they are sorted by their top edge,
    // highest first, to make list neighbours panel neighbours.
    std::sort(spans.begin(), spans.end(), [](auto a, auto b) { return a.first > b.first; });
    // Seeded with a real bottom edge, since a seed of 0 would win whenever all parts end above 0.
    // A panel with nothing to show gives zeros.
    PanelExtent extent{spans.empty() ? 0.0f : spans.front().second, 0.0f};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        extent.lowest = std::min(extent.lowest, spans[i].second);
        // The gap runs from the bottom of the part above to the top of this one: spans 100 to 60
        // and 50 to 20 leave 60 - 50 = 10.
        if (i > 0) extent.widestGap = std::max(extent.widestGap, spans[i - 1].second - spans[i].first);
    }
    return extent;
}

// Without answers the panel leaves out the history and is as much shorter as
// the history took; every other part keeps its place under the top, so the
// panel ends as close under its last part as the large layout does, and no
// row stands empty between two parts.
TEST_F(InfoPanelTest, WithoutAnswersTheSmallLayoutEndsUnderItsLastPart) {
    // Gives Trp a history and leaves Arg without one, so the same test sees the large layout first
    // and then the small one.
    host.store.SetString("Name:Structure:Trp:Ans", "1:0:");
    Open("Trp");
    GameController& c = *controller;
    const PanelExtent large = ShownParts(*c.m3_AminoAcidInfo_Panel, *c.m3_AminoAcidInfo_Cancel);
    // Measured from the panel's centre, its bottom edge is at minus half the height. With a height
    // of 1600 and a lowest part ending at -720, the margin is 800 - 720 = 80.
    const float largeMargin = large.lowest + Panel().sizeDelta().y / 2.0f;
    // Places are kept as copies because the second opening moves these same objects.
    const Vec3 nameLarge = c.m3_AminoAcidInfo_Name->localPosition();
    const Vec3 codonsLarge = c.m3_AminoAcidInfo_Codons->localPosition();
    c.ClickMoreInfoButtonCancel();
    Settle();
    Open("Arg");
    EXPECT_TRUE(Panel().activeSelf());
    EXPECT_FALSE(c.m3_AminoAcidInfo_Score->activeSelf());
    EXPECT_FALSE(c.m3_AminoAcidInfo_ProgressBar->activeSelf());
    EXPECT_FALSE(c.m3_AminoAcidInfo_ProgressBar_Title->activeSelf());
    const float shorter = panelSize.y - Panel().sizeDelta().y;
    EXPECT_GT(shorter, 200.0f);
    EXPECT_EQ(Panel().sizeDelta().x, panelSize.x);
    // Under the top as before: down by half of what the panel lost, which keeps its centre.
    EXPECT_FLOAT_EQ(c.m3_AminoAcidInfo_Name->localPosition().y, nameLarge.y - shorter / 2.0f);
    // If the panel loses 300, each line sits 150 lower from the centre, which leaves its distance
    // to the top edge unchanged.
    EXPECT_FLOAT_EQ(c.m3_AminoAcidInfo_Codons->localPosition().y, codonsLarge.y - shorter / 2.0f);
    const PanelExtent small = ShownParts(*c.m3_AminoAcidInfo_Panel, *c.m3_AminoAcidInfo_Cancel);
    const float smallMargin = small.lowest + Panel().sizeDelta().y / 2.0f;
    EXPECT_NEAR(smallMargin, largeMargin, 1.0f);
    // Equal margins alone would also pass if both layouts ended far too high, so the margin and
    // the gaps have fixed limits as well.
    EXPECT_LT(smallMargin, 120.0f);
    for (const PanelExtent& extent : {large, small}) EXPECT_LT(extent.widestGap, 40.0f);
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_Name), "Arginine");
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_1LetterCode), "R");
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_3LetterCode), "Arg");
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_Polarity), "Basic polar");
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_isEssential), c.gameTranslations->english.conditionallyEssential);
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_Codons), c.GetMenuThreeCodonString(c.arg));
    EXPECT_EQ(c.m3_AminoAcidInfo_Image->image()->sprite(), c.arg.image);
}

TEST_F(InfoPanelTest, WithAnswersTheLargeLayoutShowsTheHistory) {
    host.store.SetString("Name:Structure:Trp:Ans", "1:0:");
    Open("Trp");
    GameController& c = *controller;
    EXPECT_EQ(Panel().sizeDelta(), panelSize);
    EXPECT_TRUE(c.m3_AminoAcidInfo_Score->activeSelf());
    EXPECT_TRUE(c.m3_AminoAcidInfo_ProgressBar->activeSelf());
    // The stored text holds one entry per answer, each closed by a colon: "1:0:" is one right and
    // one wrong, hence 50%, a green box 0 and a red box 1.
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_Score), "50%");
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_isEssential), c.gameTranslations->english.essential);
    // The boxes end on the colours the history gave them, outlines black.
    ExpectColour(c.m3_ProgressBar_Boxes[0]->image()->color(), GameController::lightGreen);
    ExpectColour(c.m3_ProgressBar_Boxes[0]->outline(0)->color(), GameController::lightGreen);
    ExpectColour(c.m3_ProgressBar_Boxes[0]->outline(1)->color(), GameController::black);
    ExpectColour(c.m3_ProgressBar_Boxes[1]->image()->color(), GameController::lightRed);
    // Two answers fill boxes 0 and 1. Box 5 has none, so it takes the background colour and its
    // first outline turns black instead of matching an answer.
    ExpectColour(c.m3_ProgressBar_Boxes[5]->image()->color(), c.backgroundColor);
    ExpectColour(c.m3_ProgressBar_Boxes[5]->outline(0)->color(), GameController::black);
}

// Pairs a code with the text it should show. A pointer to member is used because the parameters
// are made before a controller with its translations exists; the test resolves it against the
// English texts.
struct Essentiality {
    int code;
    std::string LanguageFields<std::string>::*field;  // null: no text
};

class EssentialityTest : public InfoPanelTest, public ::testing::WithParamInterface<Essentiality> {};

TEST_P(EssentialityTest, EssentialityLineByCode) {
    // Set before the opening, since the panel takes its content from the amino acid when it opens.
    controller->ala.isEssential = GetParam().code;
    Open("Ala");
    const Language& english = controller->gameTranslations->english;
    EXPECT_EQ(Label(controller->m3_AminoAcidInfo_isEssential), GetParam().field ? english.*GetParam().field : "");
}

// 3 and -1 lie just outside the known codes on either side and must leave the line empty.
INSTANTIATE_TEST_SUITE_P(Codes, EssentialityTest,
                         ::testing::Values(Essentiality{0, &LanguageFields<std::string>::nonEssential},
                                           Essentiality{1, &LanguageFields<std::string>::essential},
                                           Essentiality{2, &LanguageFields<std::string>::conditionallyEssential},
                                           Essentiality{3, nullptr}, Essentiality{-1, nullptr}));

TEST_F(InfoPanelTest, ThePropertiesStandUnderTheCodonsInAFewLines) {
    Open("Tyr");
    // The minus is the character U+2212 and the separator a middle dot, so a plain hyphen would
    // not match.
    EXPECT_EQ(Object("m3_AminoAcidInfo_Properties").text()->text(),
              "Aromatic \u00B7 Hydroxyl\nCharge at pH 7.4: none\nHydropathy: \u22121.3 \u00B7 Side-chain pKa: 10.07");
    controller->ClickMoreInfoButtonCancel();
    Settle();
    // Without a group or a pKa, the lines that are left.
    Open("Pro");
    // Without a pKa the separator goes too, so the last line ends at the hydropathy. The no-break
    // space keeps the two words of the first line together.
    EXPECT_EQ(Object("m3_AminoAcidInfo_Properties").text()->text(),
              "Imino\u00A0acid\nCharge at pH 7.4: none\nHydropathy: \u22121.6");
    controller->ClickMoreInfoButtonCancel();
    Settle();
    Open("His");
    // Here the group is missing but the pKa is present: the text starts straight at the charge,
    // with no blank first line.
    EXPECT_EQ(Object("m3_AminoAcidInfo_Properties").text()->text(),
              "Charge at pH 7.4: mostly none, partly positive\nHydropathy: \u22123.2 \u00B7 Side-chain pKa: 6.00");
}

TEST_F(InfoPanelTest, WithoutASideChainClassTheLinesMoveUp) {
    controller->gly.sideChainPolarity = "unusual";
    Open("Gly");
    EXPECT_EQ(Label(controller->m3_AminoAcidInfo_Polarity), "");
    // They take the class line's place: the essentiality moves up, the codons under it.
    const float down = (panelSize.y - Panel().sizeDelta().y) / 2.0f;
    // Glycine has no stored answers, so the small layout applies on top of the closed-up lines. If
    // the panel lost 300, down is 150 and the essentiality stands at 62 - 150 = -88.
    EXPECT_EQ(controller->m3_AminoAcidInfo_isEssential->localPosition(), (Vec3{0.0f, 62.0f - down, 0.0f}));
    EXPECT_EQ(controller->m3_AminoAcidInfo_Codons->localPosition(), (Vec3{-10.0f, -40.0f - down, 0.0f}));
}

TEST_F(InfoPanelTest, PanelGrowsSmoothlyFromTheTileInAQuarterSecond) {
    GameController& c = *controller;
    SceneObject& button = Object("m3_Leu_Button");
    const SceneObject& tile = Object("m3_Leu");
    const Vec3 tileAt = tile.position();
    const Vec2 tileSize = tile.rectSize();
    ASSERT_TRUE(Tap("m3_Leu_Button"));
    // The locks close with the tap itself, before the panel is visible, so nothing else can start
    // during the press.
    EXPECT_FALSE(c.canClickMoreInfoButton);
    EXPECT_FALSE(c.canClickBackButton);
    EXPECT_TRUE(c.isShowingAminoAcidInfo);
    // The press: the button shrinks to 0.9 over 1/8 s while the panel waits.
    Frames(3);
    EXPECT_LT(button.localScale().x, 1.0f);
    EXPECT_FALSE(Panel().activeSelf());
    // At 30 frames per second three frames are 0.1 s, still within the eighth of a second; the
    // fourth reaches 0.133 s and brings the panel.
    Frames(1);
    ASSERT_TRUE(Panel().activeSelf());
    EXPECT_FALSE(button.activeSelf());
    // The press scale is undone while the button is hidden, so it comes back at full size when the
    // panel closes.
    EXPECT_EQ(button.localScale().x, 1.0f);
    // Leucine has no history, so the growth ends at the small layout's size and not at panelSize.
    const Vec2 endSize = controller->size2_m3_AminoAcidInfo;
    // The first frame of the growth is just past the tile.
    EXPECT_GT(Panel().sizeDelta().y, tileSize.y);
    EXPECT_LT(Panel().sizeDelta().y - tileSize.y, 0.1f * (endSize.y - tileSize.y));
    // The extra 1 keeps the limit usable for a tile that stands almost at the panel's own x, where
    // a tenth of the distance is close to nothing.
    EXPECT_LT(std::abs(Panel().position().x - tileAt.x), 0.1f * std::abs(panelPosition.x - tileAt.x) + 1.0f);
    float lastHeight = Panel().sizeDelta().y;
    float lastScale = c.m3_AminoAcidInfo_Panel->localScale().x;
    EXPECT_GT(lastScale, 0.17f);
    EXPECT_LT(lastScale, 0.3f);
    // Starts at 1 because the frame that showed the panel already took a step of growth.
    int growthFrames = 1;
    // The cap of 30 ends the loop if the panel never reaches its size; the count below then fails.
    // Strict comparisons inside also catch a frame that stands still.
    while (Panel().sizeDelta().y < endSize.y && growthFrames < 30) {
        Frames(1);
        ++growthFrames;
        EXPECT_GT(Panel().sizeDelta().y, lastHeight);
        EXPECT_GT(c.m3_AminoAcidInfo_Panel->localScale().x, lastScale);
        lastHeight = Panel().sizeDelta().y;
        lastScale = c.m3_AminoAcidInfo_Panel->localScale().x;
    }
    // 0.25 * 30 = 7.5, and the started frame counts, so 8.
    EXPECT_EQ(growthFrames, 8);  // 0.25 s at 30 frames per second
    EXPECT_EQ(Panel().sizeDelta(), endSize);
    EXPECT_EQ(Panel().position(), panelPosition);
    EXPECT_EQ(c.m3_AminoAcidInfo_Panel->localScale().x, 1.0f);
    EXPECT_FALSE(c.canClickBackButton);
    // The back button is released one frame after the panel has landed, not on the landing frame.
    Frames(1);
    EXPECT_TRUE(c.canClickBackButton);
    EXPECT_TRUE(c.canClickSettingsButton);
    Settle();
    ExpectColour(Panel().image()->color(), c.inactiveColor);
    EXPECT_EQ(Panel().localEulerAngles().z, 0.0f);
    EXPECT_EQ(c.m3_AminoAcidInfo_Name->text()->color().a, 1.0f);
    // The screen behind made way.
    EXPECT_FALSE(c.m3_Title_SelectAminoAcids->activeSelf());
    EXPECT_FALSE(c.m3_StartQuiz_Button->activeSelf());
    EXPECT_FALSE(c.m3_AminoAcids_canvas->canvas()->enabled());
    EXPECT_FALSE(Object("m3_Ala").activeSelf());
}

TEST_F(InfoPanelTest, TiltedTileGivesThePanelItsTiltAndColourToStartFrom) {
    Object("m3_Ser").SetLocalEulerAngles({0.0f, 0.0f, 12.0f});
    ASSERT_TRUE(Tap("m3_Ser_Button"));
    // Four frames end the press, so this looks at the first step of the growth, when most of the
    // 12 degrees must still be left.
    Frames(4);
    ASSERT_TRUE(Panel().activeSelf());
    EXPECT_GT(Panel().localEulerAngles().z, 9.0f);
    EXPECT_LT(Panel().localEulerAngles().z, 12.0f);
    EXPECT_GT(Panel().image()->color().r, controller->inactiveColor.r);  // still near the white tile
    Settle();
    EXPECT_EQ(Panel().localEulerAngles().z, 0.0f);
}

TEST_F(InfoPanelTest, ASecondTapWhileOpeningDoesNothing) {
    ASSERT_TRUE(Tap("m3_Arg_Button"));
    Frames(2);
    // With the hit test out of the way, the controller's own lock has to refuse this click.
    host.scene.Click(Object("m3_Ala_Button"));  // even a click that bypasses the hit test
    Frames(5);
    // The result is left unchecked: whether or not this tap lands, the panel must stay with
    // arginine.
    Tap("m3_Ala_Button");
    Settle();
    EXPECT_EQ(controller->currentMoreInfoButton, &Object("m3_Arg_Button"));
    EXPECT_EQ(Label(controller->m3_AminoAcidInfo_Name), "Arginine");
}

TEST_F(InfoPanelTest, CancelHidesThePanelAndBringsTheTilesBackAtOnce) {
    GameController& c = *controller;
    Open("Arg");
    ASSERT_TRUE(Tap("m3_AminoAcidInfo_Cancel"));
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_FALSE(c.isShowingAminoAcidInfo);
    EXPECT_TRUE(Object("m3_Arg_Button").activeSelf());
    EXPECT_TRUE(Object("m3_Ala").activeSelf());
    EXPECT_TRUE(c.m3_Title_SelectAminoAcids->activeSelf());
    EXPECT_TRUE(c.m3_StartQuiz_Button->activeSelf());
    EXPECT_TRUE(c.m3_AminoAcids_canvas->canvas()->enabled());
    EXPECT_FALSE(c.canClickMoreInfoButton);  // until the fade-in's frame
    const float firstAlpha = c.m3_BackFade->image()->color().a;
    EXPECT_GT(firstAlpha, 0.0f);
    // One frame adds 7.5 / 30 = 0.25, so the limits admit a single step of the fade but not two.
    EXPECT_LT(firstAlpha, 0.5f);  // rising from 0 at speed 7.5
    Frames(1);
    EXPECT_TRUE(c.canClickMoreInfoButton);
    Settle();
    EXPECT_EQ(c.m3_BackFade->image()->color().a, 1.0f);
}

TEST_F(InfoPanelTest, RepeatedOpeningsLandInTheSamePlaceEvenAfterAnEarlyClose) {
    Open("Arg");
    const Vec3 landed = Panel().position();
    ASSERT_TRUE(Tap("m3_AminoAcidInfo_Cancel"));
    Frames(2);
    ASSERT_TRUE(Tap("m3_Val_Button"));
    // Four of the six frames go to the press, so the panel is closed with its frame still between
    // tile and end.
    Frames(6);  // mid-growth
    ASSERT_TRUE(Panel().activeSelf());
    ASSERT_TRUE(Tap("m3_AminoAcidInfo_Cancel"));
    Frames(2);
    Open("Ala");
    EXPECT_EQ(Panel().position(), landed);
    // Checked against the laid-out place too, as a shift in the very first opening would be in
    // landed as well.
    EXPECT_EQ(Panel().position(), panelPosition);
    EXPECT_EQ(Panel().sizeDelta(), controller->size2_m3_AminoAcidInfo);
}

TEST_F(InfoPanelTest, BackKeyOnAnOpenPanelClosesItAndGoesToTheChooser) {
    Open("Arg");
    host.device.backKeyDown = true;
    Frames(1);
    // Released after one frame, so the frames that follow do not read a second press.
    host.device.backKeyDown = false;
    EXPECT_EQ(controller->currentMenu, 2);
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_FALSE(controller->isShowingAminoAcidInfo);
    EXPECT_TRUE(Object("m3_Arg_Button").activeSelf());
    Settle();
    // Leaving by the back key must also release the tile lock, or no panel could be opened on
    // return.
    EXPECT_TRUE(controller->canClickMoreInfoButton);
}

TEST_F(InfoPanelTest, BackKeyWhileOpeningIsIgnored) {
    ASSERT_TRUE(Tap("m3_Arg_Button"));
    // Five frames in, the panel is already growing but back is still locked.
    Frames(5);
    host.device.backKeyDown = true;
    Frames(1);
    host.device.backKeyDown = false;
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_TRUE(controller->isShowingAminoAcidInfo);
}

TEST_F(InfoPanelTest, ResultsBoxesOpenThePanelAndMakeWayByTheirScreensRules) {
    GameController& c = *controller;
    // Sets the quiz's outcome by hand: two amino acids were asked, and alanine's box is hidden as
    // one that was not.
    for (AminoAcid* aa : c.aminoAcids) aa->isToBeTested = aa == &c.his || aa == &c.lys;
    c.ala.endButton->SetActive(false);
    c.hasShownEndScoreTransition = true;
    c.ShowMenu(4, false);
    Settle();
    // Both screens share one panel object, which moves under the results screen when that is
    // shown.
    ASSERT_EQ(Panel().parent(), c.menu4);
    SceneObject& box = Object("m4_His");
    const Vec3 boxAt = box.position();
    ASSERT_TRUE(Tap("m4_His"));
    Frames(4);
    ASSERT_TRUE(Panel().activeSelf());
    // It grows from the box itself, not from the grid around it.
    EXPECT_LT(Panel().sizeDelta().x, box.rectSize().x * 2.0f);
    // After one step the panel must be nearer to the box than the whole way from box to resting
    // place.
    EXPECT_LT(std::abs(Panel().position().y - boxAt.y), std::abs(panelPosition.y - boxAt.y));
    Settle();
    EXPECT_EQ(Label(c.m3_AminoAcidInfo_Name), "Histidine");
    EXPECT_FALSE(c.m4_GridLayoutGroup->canvas()->enabled());
    EXPECT_FALSE(c.m4_EndScore_Text->activeSelf());
    EXPECT_FALSE(c.m4_Button_Restart->activeSelf());
    EXPECT_FALSE(Object("m4_Lys").activeSelf());
    EXPECT_FALSE(c.ala.endButton->activeSelf());  // not asked: left as it was
    EXPECT_TRUE(Tap("m3_AminoAcidInfo_Cancel"));
    EXPECT_TRUE(c.m4_GridLayoutGroup->canvas()->enabled());
    EXPECT_TRUE(Object("m4_Lys").activeSelf());
    EXPECT_TRUE(Object("m4_His").activeSelf());
    EXPECT_TRUE(c.m4_Button_Restart->activeSelf());
    // Closing may bring back just what opening hid. Showing every box would make alanine appear
    // among the results.
    EXPECT_FALSE(c.ala.endButton->activeSelf());
}

}  // namespace
}  // namespace residue::testing
