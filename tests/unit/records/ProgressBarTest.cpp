// The information panel's ten-box bar: newest answer in Box10.

#include "RecordsFixture.h"

namespace residue::testing {
namespace {

// Builds the information panel by hand in the test scene, hands its parts to the controller, and
// checks how UpdateProgressBar paints a stored history onto them. A history string has its newest
// mark first, and the bar is filled from Box10 downwards, so the first mark belongs to Box10.
// SetUp has to finish before a box is looked up, because Box and Mark find the objects by the
// names and the child order it gives them.
class ProgressBarTest : public RecordsFixture {
protected:
    // The base set-up comes first, as everything after it uses the host's scene and the
    // controller.
    void SetUp() override {
        RecordsFixture::SetUp();
        Scene& scene = host.scene;
        scene.AddSprite({"correctWhiteImageFaded", {64, 64}, "svg:icons/right.svg"});
        scene.AddSprite({"incorrectWhiteImageFaded", {64, 64}, "svg:icons/wrong.svg"});
        // The tests compare sprites by pointer, so the controller gets the scene's own sprites,
        // looked up after they were added.
        controller->correctWhiteImageFaded = scene.FindSprite("correctWhiteImageFaded");
        controller->incorrectWhiteImageFaded = scene.FindSprite("incorrectWhiteImageFaded");
        controller->backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
        // The panel's parts that its two layouts move, show and hide.
        GameController& c = *controller;
        SceneObject& panel = scene.CreateObject("m3_AminoAcidInfo", nullptr);
        // Makes a child of the panel, stores its address in the controller's field and returns it,
        // so that a caller can add a text straight away.
        const auto part = [&](SceneObject*& field, const std::string& name) -> SceneObject& {
            field = &scene.CreateObject(name, &panel);
            return *field;
        };
        part(c.m3_AminoAcidInfo_Score, "m3_AminoAcidInfo_Score").AddText();
        part(c.m3_AminoAcidInfo_ProgressBar_Title, "m3_AminoAcidInfo_ProgressBar_Title").AddText();
        // The first entry spells out std::pair so that the list's type can be deduced; the bare
        // braces after it convert to that type.
        for (auto [field, name] : {std::pair{&c.m3_AminoAcidInfo_Cancel, "m3_AminoAcidInfo_Cancel"},
                                   {&c.m3_AminoAcidInfo_1LetterCode, "m3_AminoAcidInfo_1LetterCode"},
                                   {&c.m3_AminoAcidInfo_3LetterCode, "m3_AminoAcidInfo_3LetterCode"},
                                   {&c.m3_AminoAcidInfo_Name, "m3_AminoAcidInfo_Name"},
                                   {&c.m3_AminoAcidInfo_Image, "m3_AminoAcidInfo_Image"},
                                   {&c.m3_AminoAcidInfo_BackFade, "m3_AminoAcidInfo_BackFade"}})
            part(*field, name);
        // One object stands for both the information and its panel.
        c.m3_AminoAcidInfo = &panel;
        c.m3_AminoAcidInfo_Panel = &panel;
        SceneObject& bar = part(c.m3_AminoAcidInfo_ProgressBar, "m3_AminoAcidInfo_ProgressBar");
        // The array runs against the box numbers: Box10 is at index 0, Box1 at index 9.
        for (int number = 10; number >= 1; --number) {
            SceneObject& box = scene.CreateObject("m3_ProgressBar_Box" + std::to_string(number), &bar);
            box.AddImage();
            box.AddOutline({0, 0, 0, 1}, 4);
            // Box10 alone has a second outline. The one of width 4 was added first and is
            // outline(0), which the test reads.
            if (number == 10) box.AddOutline({0, 0, 0, 1}, 8);
            // The mark must stay the box's first child, as Mark takes child 0.
            scene.CreateObject("m3_ProgressBar_Box" + std::to_string(number) + "_Mark", &box).AddImage();
            controller->m3_ProgressBar_Boxes[static_cast<std::size_t>(10 - number)] = &box;
        }
        // Comes last, when the fields for the panel's parts have been filled.
        c.AssignAminoAcidInfoPositions();
    }
    SceneObject& Box(int number) { return *host.scene.Find("m3_ProgressBar_Box" + std::to_string(number)); }
    Image& Mark(int number) { return *Box(number).child(0)->image(); }
};

TEST_F(ProgressBarTest, ThreeAnswersFillBoxesTenToEight) {
    GameController& c = *controller;
    // Newest first: right for Box10, wrong for Box9, right for Box8. Two right of three is 66.7
    // percent, shown rounded as 67%.
    host.store.SetString("Name:Structure:Phe:Ans", "1:0:1:");
    c.UpdateProgressBar(c.phe);
    EXPECT_EQ(host.scene.Find("m3_AminoAcidInfo_Score")->text()->text(), "67%");
    EXPECT_EQ(Box(10).image()->color(), GameController::lightGreen);
    EXPECT_EQ(Box(10).outline(0)->color(), GameController::lightGreen);
    EXPECT_EQ(Mark(10).sprite(), c.correctWhiteImageFaded);
    EXPECT_EQ(Box(9).image()->color(), GameController::lightRed);
    EXPECT_EQ(Mark(9).sprite(), c.incorrectWhiteImageFaded);
    EXPECT_TRUE(Mark(9).enabled());
    EXPECT_EQ(Box(9).outline(0)->color(), (Color{0, 0, 0, 1}));  // only Box10's outline follows
    EXPECT_EQ(Box(8).image()->color(), GameController::lightGreen);
    // A box without an answer takes the background colour and has its mark switched off.
    for (int number = 7; number >= 1; --number) {
        EXPECT_EQ(Box(number).image()->color(), c.backgroundColor) << number;
        EXPECT_FALSE(Mark(number).enabled()) << number;
    }
}

TEST_F(ProgressBarTest, NewestAnswerAlwaysInBoxTen) {
    GameController& c = *controller;
    // The scores are kept for the amino acid of the current question, so it must be set before the
    // first answer.
    c.question = &c.phe;
    // Twelve right answers and then a wrong one are more than the bar can hold. The wrong one,
    // given last, takes Box10, and nine of the right ones fill the rest.
    for (int i = 0; i < 12; ++i) c.UpdatePreviousAnswersScores(true);
    c.UpdatePreviousAnswersScores(false);
    c.UpdateProgressBar(c.phe);
    EXPECT_EQ(Box(10).image()->color(), GameController::lightRed);
    for (int number = 9; number >= 1; --number) EXPECT_EQ(Box(number).image()->color(), GameController::lightGreen);
}

}  // namespace
}  // namespace residue::testing
