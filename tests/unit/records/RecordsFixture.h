/*
 * Builds a small scene by hand, wires a controller to it and leaves it on screen 3 with the pair
 * Name and Structure chosen, so that tests can call controller methods directly. SetUp creates the
 * objects first, then the controller, then fills the controller's fields and starts the two page
 * scrollers. Tests seed host.store, call the controller and read the result back through the small
 * accessors or the store. Time stands still unless a test calls Frames, which moves the clock and
 * the controller's routines together.
 */
#pragma once

// A controller over a small hand-built scene holding just what the records,
// selection and sound operations touch: the twenty tiles of screen 3 (tile
// picture, name label, percentage background and label, toggle), the two
// sound buttons with their icons, the chooser's best-result line and the
// results text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameController.h"
#include "support/TestHost.h"

namespace residue::testing {

class RecordsFixture : public ::testing::Test {
protected:
    // The order matters: objects are created before the controller's fields are pointed at them
    // and before the catalogue is built from the scene.
    void SetUp() override {
        Scene& scene = host.scene;
        scene.AddSprite({"setActiveSprite", {64, 64}, "svg:icons/setActive.svg"});
        scene.AddSprite({"setInactiveSprite", {64, 64}, "svg:icons/setInactive.svg"});
        SceneObject& root = scene.CreateObject("mainCanvas", nullptr);
        grid = &scene.CreateObject("m3_GridLayoutGroup", &root);
        // The names follow the pattern m3_ plus the three-letter code plus a part name, which is
        // how the accessors below find them. The percentage background comes before the toggle on
        // purpose: it is then the second-to-last picture of the tile, which the results-screen
        // test depends on.
        for (const AminoAcidRow& row : AminoAcidTable()) {
            const std::string code(row.threeLetter);
            SceneObject& tile = scene.CreateObject("m3_" + code, grid);
            // Red is 0.9 and alpha is 1, so a test can tell a change of alpha alone from a
            // replaced colour.
            tile.AddImage().SetColor({0.9f, 0.9f, 1.0f, 1.0f});
            tile.AddButton();
            scene.CreateObject("m3_" + code + "_Name", &tile).AddText();
            scene.CreateObject("m3_" + code + "_PercentBack", &tile).AddImage();
            scene.CreateObject("m3_" + code + "_Percent", &tile).AddText();
            SceneObject& toggle = scene.CreateObject("m3_" + code + "_Toggle", &tile);
            toggle.AddImage();
            toggle.AddButton();
        }
        // MakeSoundButton looks up mainCanvas by name, so the root has to exist by now.
        soundOn = &MakeSoundButton("m7_Button_Sound_On");
        soundOff = &MakeSoundButton("m7_Button_Sound_Off");
        for (const char* name : {"m2_highScore_Text", "m2_highScore_Time_Text"}) scene.CreateObject(name, &root).AddText();
        SceneObject& trophy = scene.CreateObject("m2_Trophy", &root);
        SceneObject& endScore = scene.CreateObject("m4_EndScore_Text", &root);
        endScore.AddText();
        SceneObject& questions = MakePager("m2_Scroller_Questions", root);
        SceneObject& answers = MakePager("m2_Scroller_Answers", root);

        // The controller is built on the platform object, which is therefore kept in a member and
        // not in a local variable.
        platform = std::make_unique<Platform>(host.platform());
        controller = std::make_unique<GameController>(*platform);
        GameController& c = *controller;
        c.mainCanvas = &root;
        c.m3_GridLayoutGroup = grid;
        c.m7_Button_Sound_On = soundOn;
        c.m7_Button_Sound_Off = soundOff;
        c.m2_highScore_Text = scene.Find("m2_highScore_Text");
        c.m2_highScore_Time_Text = scene.Find("m2_highScore_Time_Text");
        c.m2_Trophy = &trophy;
        c.m4_EndScore_Text = &endScore;
        c.m2_Scroller_Questions = &questions;
        c.m2_Scroller_Answers = &answers;
        c.inactiveColor = {0.8f, 0.8f, 0.85f, 0.9f};
        // The catalogue is built only once the tiles are in the scene. The list filled next holds
        // pointers to the catalogue's own records, so a change made through it is a change to the
        // record itself.
        c.catalogue.Build(scene);
        for (AminoAcid& aa : c.catalogue.records()) c.aminoAcids.push_back(&aa);
        c.setActiveSprite = scene.FindSprite("setActiveSprite");
        c.setInactiveSprite = scene.FindSprite("setInactiveSprite");
        // With this flag false the toggle click handler ignores clicks, so it is opened here and
        // tests close it when they need to.
        c.canClickMoreInfoButton = true;
        c.currentMenu = 3;
        c.currentQuestionType = "Name";
        c.currentAnswerType = "Structure";
        // The chooser shows Name for questions and Structure for answers.
        ASSERT_TRUE(c.MakePageScrollers().empty());
        // Both scrollers are started before a page is set. Questions stay on their starting page
        // and answers move to page 1, so the chooser agrees with the pair set above.
        c.ScrollerOf(questions)->DelayedStart();
        c.ScrollerOf(answers)->DelayedStart();
        c.ScrollerOf(answers)->SetPage(1);
    }

    // A horizontal page scroller of six pages, without arrows or icons.
    SceneObject& MakePager(const std::string& name, SceneObject& parent) {
        // The pages are children of a separate content object, which the scroll area is told to
        // move. The ScrollSnapRect component has to be attached before SetUp calls
        // MakePageScrollers.
        SceneObject& pager = host.scene.CreateObject(name, &parent);
        pager.SetSizeDelta({600.0f, 200.0f});
        SceneObject& content = host.scene.CreateObject(name + "_Content", &pager);
        for (int page = 1; page <= 6; ++page) host.scene.CreateObject(name + "_Page" + std::to_string(page), &content);
        pager.AddScrollArea().content = &content;
        pager.AddAppComponent({"ScrollSnapRect", {}});
        return pager;
    }

    SceneObject& MakeSoundButton(const std::string& name) {
        SceneObject& button = host.scene.CreateObject(name, host.scene.Find("mainCanvas"));
        button.AddImage();
        button.AddButton();
        // Created as the button's first child, the same place the icon has in the real scene.
        host.scene.CreateObject(name + "_Icon", &button).AddImage();
        return button;
    }

    // Frames without the start step: the clock moves and routines advance.
    void Frames(int count) {
        // The clock steps before the routines advance, so each pass works with the new frame's
        // time.
        for (int i = 0; i < count; ++i) {
            host.clock.Step();
            controller->scheduler().Advance();
        }
    }

    // These accessors dereference the lookup without a check, so the code must be one of the
    // twenty in its exact spelling, such as Ala.
    SceneObject& Tile(const std::string& code) { return *host.scene.Find("m3_" + code); }
    SceneObject& Toggle(const std::string& code) { return *host.scene.Find("m3_" + code + "_Toggle"); }
    TextLabel& PercentLabel(const std::string& code) { return *host.scene.Find("m3_" + code + "_Percent")->text(); }
    Color PercentBack(const std::string& code) { return host.scene.Find("m3_" + code + "_PercentBack")->image()->color(); }

    // Members are destroyed in reverse order: the controller goes first, then the platform it was
    // built on, and the host with the scene last. The raw pointers below only refer to objects in
    // that scene and own nothing.
    TestHost host;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<GameController> controller;
    SceneObject* grid = nullptr;
    SceneObject* soundOn = nullptr;
    SceneObject* soundOff = nullptr;
};

}  // namespace residue::testing
