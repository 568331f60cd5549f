// The records' screen work on the real scene: the selection tiles of screen 3
// (percentage, colours, order, toggles), the information panel's ten boxes
// and the two sound buttons, as the laid-out objects hold them.

#include "../core/ControllerFixture.h"

namespace residue::testing {
namespace {

// Checks the records as the laid-out scene shows them, by reading colours, texts, sprites,
// positions and child order from the scene's own objects. Most tests seed the store, start the
// app, show screen 3 for Name to Structure and then look up objects by name. The others fill the
// information panel's ten boxes for one amino acid, or check the pair of sound buttons right after
// the start. What a test stores before the start is what the app finds when it comes up; a later
// change to the store shows only once the screen is shown again.
class RealSceneRecordsTest : public ControllerFixture {
protected:
    // The pair has to be set before the menu is shown, because the tiles take their percentages,
    // order and selection from the records of the current pair.
    void ShowSelectionScreen() {
        controller->currentQuestionType = "Name";
        controller->currentAnswerType = "Structure";
        controller->ShowMenu(3, false);
        Settle();
    }
    Color ColorOf(std::string_view name) { return Object(name).image()->color(); }

    // The button of the setting in force is unpressable with a white icon; the other is faded.
    void ExpectSoundButtons(bool on) {
        // Checks both buttons whichever is in force, so a button left in its old look after a
        // change would be caught. The button in force can't be pressed, as pressing it would
        // change nothing.
        EXPECT_EQ(controller->isSoundOn, on);
        SceneObject& active = Object(on ? "m7_Button_Sound_On" : "m7_Button_Sound_Off");
        SceneObject& other = Object(on ? "m7_Button_Sound_Off" : "m7_Button_Sound_On");
        // The faded look is the inactive colour at an alpha of 0.35. It applies to the button's
        // background; the icon, its first child, has the inactive colour at its own alpha.
        const Color faded = controller->inactiveColor.WithAlpha(0.35f);
        EXPECT_FALSE(active.button()->interactable());
        EXPECT_TRUE(other.button()->interactable());
        EXPECT_EQ(active.image()->color(), controller->inactiveColor);
        EXPECT_EQ(active.child(0)->image()->color(), GameController::white);
        EXPECT_EQ(other.image()->color(), faded);
        EXPECT_EQ(other.child(0)->image()->color(), controller->inactiveColor);
    }
};

TEST_F(RealSceneRecordsTest, SelectionTilesShowShareColourAndOrder) {
    // Three shares are set up, 0.5, 1 and 0, and the other seventeen amino acids have no answers.
    host.store.SetString("Name:Structure:Ala:Ans", "1:0:");
    host.store.SetString("Name:Structure:Trp:Ans", "1:1:1:1:");
    host.store.SetString("Name:Structure:Gly:Ans", "0:0:0:");
    StartAndSettle();
    ShowSelectionScreen();

    EXPECT_EQ(Object("m3_Ala_Percent_Text").text()->text(), "<sprite=0> 50%");
    EXPECT_EQ(ColorOf("m3_Ala_Percent"), (Color{1.0f, 1.0f, 0.5f, 1.0f}));
    // The name sits higher on a tile that has a percentage, and at 5 on one that has none.
    EXPECT_FLOAT_EQ(Object("m3_Ala_Name").localPosition().y, 20.0f);
    EXPECT_EQ(ColorOf("m3_Trp_Percent"), GameController::lightGreen);
    EXPECT_EQ(ColorOf("m3_Gly_Percent"), GameController::lightRed);
    EXPECT_EQ(Object("m3_Arg_Percent_Text").text()->text(), "");
    // No answers gives the inactive colour and an empty label, which keeps such a tile apart from
    // Gly, whose 0 % is shown in light red.
    EXPECT_EQ(ColorOf("m3_Arg_Percent"), controller->inactiveColor);
    EXPECT_FLOAT_EQ(Object("m3_Arg_Name").localPosition().y, 5.0f);

    SceneObject& grid = *controller->m3_GridLayoutGroup;
    EXPECT_EQ(grid.child(0)->name(), "m3_Trp");
    EXPECT_EQ(grid.child(1)->name(), "m3_Ala");
    EXPECT_EQ(grid.child(2)->name(), "m3_Gly");  // 0% still ranks above no answers
    EXPECT_EQ(grid.child(3)->name(), "m3_Arg");
    // Tiles without answers follow in catalogue order, and Val is the last entry there, so it ends
    // the grid.
    EXPECT_EQ(grid.child(grid.childCount() - 1)->name(), "m3_Val");
}

// Before its first answer for the pair a tile shows an empty slot where the
// percentage will stand, and the icon before a percentage is not one of the
// check marks that the toggle and the right answers show.
TEST_F(RealSceneRecordsTest, ATileWithoutAnswersShowsAnEmptySlotAndPercentagesTheirOwnIcon) {
    host.store.SetString("Name:Structure:Ala:Ans", "1:0:");
    StartAndSettle();
    ShowSelectionScreen();
    const Scene& scene = host.scene;
    EXPECT_EQ(Object("m3_Arg_Percent").image()->sprite(), scene.FindSprite("percentBarEmpty"));
    EXPECT_EQ(ColorOf("m3_Arg_Percent"), controller->inactiveColor);
    EXPECT_EQ(Object("m3_Ala_Percent").image()->sprite(), scene.FindSprite("percentBar"));

    // The "<sprite=0>" in the label refers to the first icon of the text's icon set, which is why
    // front() is the one compared below.
    const std::vector<SpriteId>* icons = scene.FindIconSet(Object("m3_Ala_Percent_Text").text()->iconSet());
    ASSERT_TRUE(icons && !icons->empty());
    // Compares where the sprites come from and not their ids, so the same picture under another id
    // would still be noticed.
    const std::string& iconSource = scene.sprite(icons->front())->source;
    for (const char* checkMark : {"setInactiveSprite", "setActiveSprite", "right", "correctWhiteImage"})
        EXPECT_NE(iconSource, scene.sprite(scene.FindSprite(checkMark))->source) << checkMark;

    // Once answered, the slot becomes the coloured bar.
    host.store.SetString("Name:Structure:Arg:Ans", "1:");
    // The record was written while the screen was already up, so it has to be shown again for the
    // tile to read it.
    ShowSelectionScreen();
    EXPECT_EQ(Object("m3_Arg_Percent").image()->sprite(), scene.FindSprite("percentBar"));
    EXPECT_EQ(ColorOf("m3_Arg_Percent"), GameController::lightGreen);
}

TEST_F(RealSceneRecordsTest, TappingAToggleFadesItsTileAndStoresTheChoice) {
    StartAndSettle();
    ShowSelectionScreen();
    // Kept to show that the percentage bar doesn't fade with the rest of the tile.
    const Color percentBefore = ColorOf("m3_Gly_Percent");

    ASSERT_TRUE(Tap("m3_Gly_Toggle"));
    EXPECT_FALSE(controller->gly.isToBeTested);
    // The fallback is the opposite of the expected value, so a record that was never written fails
    // here. The check after the second tap uses 0 for the same reason.
    EXPECT_EQ(host.store.GetInt("Name:Structure:Gly:SetActive", 1), 0);
    EXPECT_FLOAT_EQ(ColorOf("m3_Gly_Button").a, 0.2f);
    EXPECT_EQ(Object("m3_Gly_Name").text()->color(), GameController::fadedBlack);
    // setActiveSprite belongs to the deselected state and setInactiveSprite to the selected one,
    // so the icon swaps with each tap.
    EXPECT_EQ(Object("m3_Gly_Toggle_Icon").image()->sprite(), controller->setActiveSprite);
    EXPECT_FLOAT_EQ(ColorOf("m3_Gly_Toggle_Icon").a, 0.27f);
    EXPECT_EQ(ColorOf("m3_Gly_Percent"), percentBefore);

    Settle();
    ASSERT_TRUE(Tap("m3_Gly_Toggle"));
    EXPECT_TRUE(controller->gly.isToBeTested);
    EXPECT_EQ(host.store.GetInt("Name:Structure:Gly:SetActive", 0), 1);
    EXPECT_FLOAT_EQ(ColorOf("m3_Gly_Button").a, 1.0f);
    EXPECT_EQ(Object("m3_Gly_Name").text()->color(), GameController::black);
    EXPECT_EQ(Object("m3_Gly_Percent_Text").text()->color(), GameController::percentageInk);
    EXPECT_EQ(Object("m3_Gly_Toggle_Icon").image()->sprite(), controller->setInactiveSprite);

    // A stored deselection shows when the screen is shown again.
    host.store.SetInt("Name:Structure:Pro:SetActive", 0);
    // Loads the stored choices into the isToBeTested flags. It comes before the screen is shown,
    // so that the tiles are drawn from the new flags.
    controller->GetSelectedAminoAcidsSettings();
    ShowSelectionScreen();
    EXPECT_FLOAT_EQ(ColorOf("m3_Pro_Button").a, 0.2f);
    EXPECT_EQ(Object("m3_Pro_Toggle_Icon").image()->sprite(), controller->setActiveSprite);
}

// The newest mark goes to box 10 and older ones run down from there. "0:1:1:" therefore gives a
// wrong mark in box 10, right ones in 9 and 8, and nothing in 7 to 1.
TEST_F(RealSceneRecordsTest, ProgressBarFillsFromBoxTen) {
    host.store.SetString("Name:Structure:Phe:Ans", "0:1:1:");
    StartAndSettle();
    controller->currentQuestionType = "Name";
    controller->currentAnswerType = "Structure";
    controller->UpdateProgressBar(controller->phe);

    SceneObject& box10 = Object("m3_ProgressBar_Box10");
    EXPECT_EQ(box10.image()->color(), GameController::lightRed);
    // Must hold before the two outlines are read by position.
    ASSERT_EQ(box10.outlineCount(), 2);
    EXPECT_EQ(box10.outline(0)->color(), GameController::lightRed);
    EXPECT_EQ(box10.outline(1)->color(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Object("m3_ProgressBar_Box10_Mark").image()->enabled());
    EXPECT_EQ(Object("m3_ProgressBar_Box10_Mark").image()->sprite(), controller->incorrectWhiteImageFaded);
    EXPECT_EQ(ColorOf("m3_ProgressBar_Box9"), GameController::lightGreen);
    EXPECT_EQ(Object("m3_ProgressBar_Box8_Mark").image()->sprite(), controller->correctWhiteImageFaded);
    for (int box = 7; box >= 1; --box) {
        const std::string name = "m3_ProgressBar_Box" + std::to_string(box);
        EXPECT_EQ(ColorOf(name), controller->backgroundColor) << box;
        // An empty box keeps its mark object, with the image switched off.
        EXPECT_FALSE(Object(name + "_Mark").image()->enabled()) << box;
    }
    // 2 right of 3 is 66.7 %, which is rounded to the nearest whole number.
    EXPECT_EQ(Object("m3_AminoAcidInfo_Score").text()->text(), "67%");
}

TEST_F(RealSceneRecordsTest, SoundOnAtFirstStartMakesOnTheUnpressableButton) {
    StartApp();
    ExpectSoundButtons(true);
}

TEST_F(RealSceneRecordsTest, StoredSoundValueOtherThanOneMakesOffTheUnpressableButton) {
    // Only a stored 1 is meant to switch the sound on, so 2 shows that the value isn't just tested
    // for being nonzero.
    host.store.SetInt("isSoundEnabled", 2);
    StartApp();
    ExpectSoundButtons(false);
}

}  // namespace
}  // namespace residue::testing
