#pragma once

// The controller and its localisation component on the real scene, over the
// in-memory test host, started the way the app starts them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "TestHost.h"
#include "core/AppFeatures.h"
#include "core/GameController.h"
#include "i18n/GameTranslations.h"
#include "platform/SceneGeometry.h"

namespace residue::testing {

class ControllerFixture : public ::testing::Test {
protected:
    ControllerFixture()
        : platform_{host.scene,  host.clock,       host.audio, host.store,  host.device,
                    host.opener, host.screenshots, host.log,   host.random, host.shaper} {}

    // Loads the scene and runs both start steps; fails the test when either cannot run.
    void StartApp() {
        ASSERT_TRUE(host.LoadScene());
        controller.emplace(platform_);
        translations.emplace(*controller);
        features.emplace(*controller);
        controller->gameTranslations = &*translations;
        controller->Load();
        ASSERT_TRUE(translations->Start());
        controller->Start();
        for (const std::string& error : controller->startErrors()) ADD_FAILURE() << error;
        ASSERT_TRUE(controller->started());
    }

    // Starts and lets the title screen finish building itself up.
    void StartAndSettle() {
        StartApp();
        Settle();
    }

    void Frames(int count) { host.Frames(*controller, count); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }
    // Long enough for any screen transition or the start-up sequence to end.
    void Settle() { Frames(90); }

    SceneObject& Object(std::string_view name) {
        SceneObject* object = host.scene.Find(name);
        if (!object) ADD_FAILURE() << "no object " << name;
        return *object;
    }

    // A tap as a finger gives it: the topmost interactable button under the
    // object's centre receives it; a tap on nothing clickable does nothing.
    bool Tap(std::string_view name) {
        const HitResult hit = host.scene.HitTest(WorldCentre(Object(name)));
        if (!hit.button) return false;
        host.scene.Click(*hit.button);
        return true;
    }

    // Gives the controller audible sound through recording sources.
    void TurnSoundOn() {
        controller->isSoundOn = true;
        controller->changeMenuAudioSource = &host.audio.AddSource(*controller->menu1);
        controller->changeMenuAudioSource->SetClip("changeMenuPageButtonSound");
        controller->backButtonAudioSource = &host.audio.AddSource(*controller->backButton);
        controller->backButtonAudioSource->SetClip("clickBackButtonSound");
        host.audio.ClearPlays();
    }

    int PlaysOf(std::string_view clip) const {
        int count = 0;
        for (const PlayRecord& play : host.audio.plays())
            if (play.clip == clip) ++count;
        return count;
    }

    // Which screen canvases are enabled, as screen numbers.
    std::vector<int> EnabledScreens() const {
        const std::pair<int, SceneObject*> screens[] = {
            {0, controller->quiz},  {1, controller->menu1}, {2, controller->menu2}, {3, controller->menu3},
            {4, controller->menu4}, {5, controller->menu5}, {7, controller->menu7}, {8, controller->menu8}};
        std::vector<int> enabled;
        for (const auto& [number, canvas] : screens)
            if (canvas->canvas()->enabled()) enabled.push_back(number);
        return enabled;
    }

    TestHost host;
    std::optional<GameController> controller;
    std::optional<GameTranslations> translations;
    std::optional<AppFeatures> features;

private:
    Platform platform_;
};

}  // namespace residue::testing
