// The button handlers the scene may name, and their binding at start. A
// button that names no handler gets its listener from code (the page
// scrollers' arrows); a name missing from this table is a fault of the scene.

#include <string>
#include <string_view>

#include "core/GameController.h"

namespace residue {

namespace {

using HandlerFn = void (*)(GameController&, std::string_view argument);

struct HandlerEntry {
    std::string_view name;
    HandlerFn call;
};

template <void (GameController::*Method)()>
constexpr HandlerFn Plain() {
    return [](GameController& controller, std::string_view) { (controller.*Method)(); };
}

constexpr HandlerEntry kHandlers[] = {
    {"ClickBackButton", Plain<&GameController::ClickBackButton>()},
    {"Click_Settings_Button", Plain<&GameController::Click_Settings_Button>()},
    {"ClickStart_Menu1", Plain<&GameController::ClickStart_Menu1>()},
    {"ClickStart_Menu2", Plain<&GameController::ClickStart_Menu2>()},
    {"ClickStartButton", Plain<&GameController::ClickStartButton>()},
    {"ClickMoreInfoButton", Plain<&GameController::ClickMoreInfoButton>()},
    {"ClickMoreInfoButtonCancel", Plain<&GameController::ClickMoreInfoButtonCancel>()},
    {"ClickAminoAcid_Menu2", Plain<&GameController::ClickAminoAcid_Menu2>()},
    {"ClickPracticeMistakes", Plain<&GameController::ClickPracticeMistakes>()},
    {"ClickMCButton1", Plain<&GameController::ClickMCButton1>()},
    {"ClickMCButton2", Plain<&GameController::ClickMCButton2>()},
    {"ClickMCButton3", Plain<&GameController::ClickMCButton3>()},
    {"ClickMCButton4", Plain<&GameController::ClickMCButton4>()},
    {"ClickMCButton5", Plain<&GameController::ClickMCButton5>()},
    {"ClickMCButton6", Plain<&GameController::ClickMCButton6>()},
    {"RateUs", Plain<&GameController::RateUs>()},
    {"ClickPrivacyPolicy", Plain<&GameController::ClickPrivacyPolicy>()},
    {"ClickSoundOnButton", Plain<&GameController::ClickSoundOnButton>()},
    {"ClickSoundOffButton", Plain<&GameController::ClickSoundOffButton>()},
    {"ClickLanguageButton", Plain<&GameController::ClickLanguageButton>()},
    {"ClickLanguageOption", Plain<&GameController::ClickLanguageOption>()},
    {"ClickConfirmLanguage", Plain<&GameController::ClickConfirmLanguage>()},
    {"ClickProgress_Menu1", Plain<&GameController::ClickProgress_Menu1>()},
    // A progress map cell carries its pair: "Question:Answer".
    {"ClickProgressMapCell",
     [](GameController& controller, std::string_view argument) { controller.ClickProgressMapCell(argument); }},
    // The quick-selection buttons of screen 3 name their selection ("all", "weakest"...).
    {"ClickQuickSelect",
     [](GameController& controller, std::string_view argument) { controller.ClickQuickSelect(argument); }},
    // The tools' start controls carry the mode: "true" screenshots, "false" recording.
    {"ClickAutoPlay",
     [](GameController& controller, std::string_view argument) { controller.ClickAutoPlay(argument == "true"); }},
};

const HandlerEntry* FindHandler(std::string_view name) {
    for (const HandlerEntry& entry : kHandlers)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace

std::vector<std::string> GameController::BindHandlers() {
    // The feature modules' handlers come after the controller's own.
    std::vector<FeatureHandler> featureHandlers;
    for (FeatureModule* feature : features_) {
        std::vector<FeatureHandler> handlers = feature->Handlers();
        featureHandlers.insert(featureHandlers.end(), handlers.begin(), handlers.end());
    }
    const auto findFeatureHandler = [&](std::string_view name) -> const FeatureHandler* {
        for (const FeatureHandler& handler : featureHandlers)
            if (handler.name == name) return &handler;
        return nullptr;
    };

    std::vector<std::string> faults;
    std::vector<std::pair<Button*, const HandlerEntry*>> bindings;
    std::vector<std::pair<Button*, const FeatureHandler*>> featureBindings;
    scene().ForEachInHierarchy([&](SceneObject& object) {
        Button* button = object.button();
        if (!button || button->handler.empty()) return;
        if (const HandlerEntry* entry = FindHandler(button->handler))
            bindings.emplace_back(button, entry);
        else if (const FeatureHandler* handler = findFeatureHandler(button->handler))
            featureBindings.emplace_back(button, handler);
        else
            faults.push_back("button " + object.name() + " names unknown handler " + button->handler);
    });
    if (!faults.empty()) return faults;

    // A button that cannot be clicked does nothing, however the click arrives.
    for (auto [button, entry] : bindings) {
        button->AddListener([this, button = button, call = entry->call] {
            if (button->interactable()) call(*this, button->argument);
        });
    }
    for (auto [button, handler] : featureBindings) {
        button->AddListener([button = button, call = handler->call] {
            if (button->interactable()) call(button->argument);
        });
    }
    return faults;
}

}  // namespace residue
