// Toggling amino acids on screen 3: the stored selection of the current pair
// and the tile's look.

#include "RecordsFixture.h"

#include <algorithm>

namespace residue::testing {
namespace {

using SelectionTest = RecordsFixture;

// The click handler takes no argument and works on the object currently selected in the scene, so
// the toggle is selected first. It stays selected, and the second call undoes the first.
TEST_F(SelectionTest, ToggleStoresThePairsSelectionAndTwoClicksRestoreIt) {
    GameController& c = *controller;
    host.scene.SetCurrentSelected(&Toggle("Ala"));
    c.ClickAminoAcid_Menu2();
    EXPECT_FALSE(c.ala.isToBeTested);
    // Reading with a default of 1 makes a missing key fail here, since only a written 0 passes.
    EXPECT_EQ(host.store.GetInt("Name:Structure:Ala:SetActive", 1), 0);
    // The tile looks faded and its toggle offers to select it again.
    EXPECT_FLOAT_EQ(Tile("Ala").image()->color().a, 0.2f);
    // Red keeps the 0.9 given by the fixture, so fading changes the alpha and not the colour.
    EXPECT_FLOAT_EQ(Tile("Ala").image()->color().r, 0.9f);
    EXPECT_EQ(Toggle("Ala").image()->sprite(), c.setActiveSprite);
    EXPECT_FLOAT_EQ(Toggle("Ala").image()->color().a, 0.27f);
    EXPECT_EQ(PercentLabel("Ala").color(), GameController::fadedBlack);

    c.ClickAminoAcid_Menu2();
    EXPECT_TRUE(c.ala.isToBeTested);
    EXPECT_EQ(host.store.GetInt("Name:Structure:Ala:SetActive", 0), 1);
    EXPECT_FLOAT_EQ(Tile("Ala").image()->color().a, 1.0f);
    EXPECT_EQ(Toggle("Ala").image()->sprite(), c.setInactiveSprite);
    EXPECT_EQ(host.scene.Find("m3_Ala_Name")->text()->color(), GameController::black);
    EXPECT_EQ(PercentLabel("Ala").color(), GameController::percentageInk);
}

// The press effect runs as a routine over several frames, so the scale is sampled after each one
// and the smallest value kept. This avoids depending on the exact frame of the lowest point.
TEST_F(SelectionTest, ToggleParentDipsToNinetyPercentAndComesBack) {
    GameController& c = *controller;
    SceneObject& tile = Tile("Lys");
    c.ChangeAminoAcidActivity(Toggle("Lys"));
    float smallest = 1.0f;
    for (int frame = 0; frame < 15; ++frame) {
        Frames(1);
        smallest = std::min(smallest, tile.localScale().x);
    }
    // The tolerance allows for frames that fall just beside the lowest point. After 15 frames the
    // scale must be back at exactly its start value.
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_FLOAT_EQ(tile.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Toggle("Lys").localScale().x, 1.0f);  // the toggle itself is not pressed
}

TEST_F(SelectionTest, SecondToLastPictureFollowsOnlyOnTheResultsScreen) {
    GameController& c = *controller;
    // An arbitrary colour that differs from the two expected later, so leaving it alone and
    // overwriting it cannot be confused.
    const Color before{0.3f, 0.4f, 0.5f, 0.6f};
    host.scene.Find("m3_Asn_PercentBack")->image()->SetColor(before);
    c.ChangeAminoAcidActivity(Toggle("Asn"));
    EXPECT_EQ(PercentBack("Asn"), before);  // screen 3: the percentage keeps its colour

    c.currentMenu = 4;
    // On menu 4 the percentage background turns black with an alpha of 0.15 when deselected and 1
    // when selected. The method also stores the state it is given: the toggle above stored 0, so
    // the 1 read at the end comes from the last call.
    c.UpdateAminoAcidActivity(Tile("Asn"), c.asn, false);
    EXPECT_EQ(PercentBack("Asn"), (Color{0.0f, 0.0f, 0.0f, 0.15f}));
    c.UpdateAminoAcidActivity(Tile("Asn"), c.asn, true);
    EXPECT_EQ(PercentBack("Asn"), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(host.store.GetInt("Name:Structure:Asn:SetActive", -1), 1);
}

// The sound is switched on and attached first, so that silence can only come from the closed gate.
// The same click with the gate open then proves that the setup does play a sound.
TEST_F(SelectionTest, ClosedGateChangesNothingAndPlaysNothing) {
    GameController& c = *controller;
    c.isSoundOn = true;
    c.AddSoundsToButtons();
    c.canClickMoreInfoButton = false;
    host.scene.SetCurrentSelected(&Toggle("Gly"));
    c.ClickAminoAcid_Menu2();
    EXPECT_TRUE(c.gly.isToBeTested);
    EXPECT_EQ(host.store.setCount(), 0);
    EXPECT_TRUE(host.audio.plays().empty());

    c.canClickMoreInfoButton = true;
    c.ClickAminoAcid_Menu2();
    EXPECT_FALSE(c.gly.isToBeTested);
    // Exactly one play in total, so the refused click left nothing behind to be played later.
    ASSERT_EQ(host.audio.plays().size(), 1u);
    EXPECT_EQ(host.audio.plays()[0].clip, "changeSmallButtonActivitySound");
}

// The four names fail in different ways: no code at all, a code that is too short, three letters
// that match no amino acid, and a right code in the wrong case.
TEST_F(SelectionTest, NamesWithoutACodeChangeNothing) {
    GameController& c = *controller;
    SceneObject& tile = Tile("Ala");
    for (const char* name : {"m3", "m3_Al", "m3_Xyz_Toggle", "m3_ala_Toggle"}) {
        // The odd objects sit under the Ala tile, so falling back on the parent's name would
        // deselect Ala and be noticed.
        SceneObject& odd = host.scene.CreateObject(name, &tile);
        c.ChangeAminoAcidActivity(odd);
    }
    for (AminoAcid* aa : c.aminoAcids) EXPECT_TRUE(aa->isToBeTested) << aa->name;
    EXPECT_EQ(host.store.setCount(), 0);
}

// The records hold one selection at a time, for the current pair. After the pair changes,
// GetSelectedAminoAcidsSettings has to reload them: the reversed pair has nothing stored and reads
// as fully selected, and switching back brings the two deselections out of the store.
TEST_F(SelectionTest, PairsKeepTheirOwnSelection) {
    GameController& c = *controller;
    c.ChangeAminoAcidActivity(Toggle("Ala"));
    c.ChangeAminoAcidActivity(Toggle("Trp"));

    c.currentQuestionType = "Structure";
    c.currentAnswerType = "Name";
    c.GetSelectedAminoAcidsSettings();
    for (AminoAcid* aa : c.aminoAcids) EXPECT_TRUE(aa->isToBeTested) << aa->name;

    c.currentQuestionType = "Name";
    c.currentAnswerType = "Structure";
    c.GetSelectedAminoAcidsSettings();
    EXPECT_FALSE(c.ala.isToBeTested);
    EXPECT_FALSE(c.trp.isToBeTested);
    EXPECT_TRUE(c.arg.isToBeTested);
}

TEST_F(SelectionTest, ApplyingAllLooksWritesNothing) {
    GameController& c = *controller;
    // Set on the record directly, bypassing the store, so a write counted below could only come
    // from applying the looks.
    c.val.isToBeTested = false;
    c.UpdateAllAminoAcidActivity();
    EXPECT_EQ(host.store.setCount(), 0);
    EXPECT_EQ(Toggle("Val").image()->sprite(), c.setActiveSprite);
    EXPECT_EQ(Toggle("Leu").image()->sprite(), c.setInactiveSprite);
}

}  // namespace
}  // namespace residue::testing
