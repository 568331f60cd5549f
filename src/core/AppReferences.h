#pragma once

// The scene references every screen shares, the screen canvases and the title
// screen's objects, bound by name at start.

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace residue {

struct AppReferences {
    SceneObject* mainCanvas = nullptr;  // root of all screens
    SceneObject* background = nullptr;
    std::vector<SceneObject*> backgroundImages;  // the drifting pictures
    SceneObject* backButton = nullptr;
    SceneObject* settingsButton = nullptr;
    SceneObject* standardButtons_Content = nullptr;  // area of the back and settings buttons
    std::string _fontMaterial = "Bold";
    std::string _blackOutlineFontMaterial = "BoldOutline";
    SceneObject* appPreviewRecorder = nullptr;

    // Colours that come from the scene.
    Color activeColor{};
    Color inactiveColor{};
    Color backgroundColor{};

    // Pictures the selection toggles and the answer marks put in place.
    SpriteId setActiveSprite = kNoSprite;
    SpriteId setInactiveSprite = kNoSprite;
    SpriteId correctWhiteImageFaded = kNoSprite;
    SpriteId incorrectWhiteImageFaded = kNoSprite;
    // Behind a tile's percentage: a bar, or an empty slot before any answer.
    SpriteId percentBar = kNoSprite;
    SpriteId percentBarEmpty = kNoSprite;
};

struct ScreenCanvases {
    SceneObject* menu1 = nullptr;
    SceneObject* menu2 = nullptr;
    SceneObject* menu3 = nullptr;
    SceneObject* menu4 = nullptr;
    SceneObject* menu5 = nullptr;
    SceneObject* menu7 = nullptr;
    SceneObject* menu8 = nullptr;  // the progress map
    SceneObject* menu9 = nullptr;  // the study deck
    SceneObject* menu10 = nullptr;  // the statistics
    SceneObject* quiz = nullptr;
    std::vector<SceneObject*> menuCanvases;  // all of the above, assembled at start
};

struct TitleScreenReferences {
    SceneObject* m1_Content = nullptr;
    SceneObject* m1_Title_Image = nullptr;
    SceneObject* m1_Start = nullptr;
    SceneObject* m1_RateApp_Image = nullptr;
    SceneObject* m1_Tools = nullptr;  // the demonstration's start buttons
};

}  // namespace residue
