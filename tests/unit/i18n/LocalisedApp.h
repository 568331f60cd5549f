#pragma once

// The controller and its localisation component on the real scene, wired as
// the app wires them, over the in-memory test host.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/TestHost.h"
#include "core/AppFeatures.h"
#include "core/GameController.h"
#include "i18n/GameTranslations.h"

namespace residue::testing {

class LocalisedApp {
public:
    // shaper: the Arabic shaper the app gets (the host's identity one when null).
    explicit LocalisedApp(ArabicShaper* shaper = nullptr)
        : platform_{host.scene, host.clock,  host.audio, host.store,  host.device,
                    host.opener, host.screenshots, host.log, host.random,
                    shaper ? *shaper : host.shaper} {}

    // Loads the scene, starts both components and runs the frame in which
    // the language is applied. Returns false (with the reason printed) when the
    // scene or either start step fails.
    bool Start() {
        if (!host.LoadScene()) return false;
        controller.emplace(platform_);
        translations.emplace(*controller);
        features.emplace(*controller);
        controller->gameTranslations = &*translations;
        controller->Load();
        if (!translations->Start()) {
            for (const std::string& error : translations->startErrors()) ADD_FAILURE() << error;
            return false;
        }
        controller->Start();
        if (!controller->started()) {
            for (const std::string& error : controller->startErrors()) ADD_FAILURE() << error;
            return false;
        }
        // The language is applied one frame after the start step.
        Frames(2);
        return true;
    }

    void Frames(int count) { host.Frames(*controller, count); }
    // Runs long enough for any button or screen transition to finish.
    void Settle() { Frames(90); }

    SceneObject& Object(std::string_view name) {
        SceneObject* object = host.scene.Find(name);
        EXPECT_NE(object, nullptr) << "no object " << name;
        return *object;
    }
    const std::string& Text(std::string_view name) { return Object(name).text()->text(); }
    void Tap(std::string_view name) { host.scene.Click(Object(name)); }

    TestHost host;
    std::optional<GameController> controller;
    std::optional<GameTranslations> translations;
    std::optional<AppFeatures> features;

private:
    Platform platform_;
};

}  // namespace residue::testing
