/*
 * Builds the JSON snapshot of one moment: frame, time, the inspector's state and the visible
 * labels. Keys are written in the order they are added here, since ordered_json keeps insertion
 * order. The function only reads its arguments and returns the text, leaving the writing to the
 * caller.
 */
#include "host/runtime/SceneDump.h"

#include <nlohmann/json.hpp>

#include "platform/Visibility.h"

namespace residue {

std::string DumpScene(const Scene& scene, const AppInspector* inspector, std::uint64_t frame, double seconds) {
    nlohmann::ordered_json dump;
    dump["frame"] = frame;
    dump["time"] = seconds;
    // Without an inspector the screen is null and gates and facts stay empty objects, so a reader
    // of the dump finds the same keys either way.
    dump["screen"] = inspector ? nlohmann::ordered_json(inspector->CurrentScreen()) : nlohmann::ordered_json();
    nlohmann::ordered_json gates = nlohmann::ordered_json::object();
    if (inspector)
        for (const auto& [name, value] : inspector->Gates()) gates[name] = value;
    dump["gates"] = std::move(gates);
    nlohmann::ordered_json facts = nlohmann::ordered_json::object();
    if (inspector)
        for (const auto& [name, value] : inspector->Facts()) facts[name] = value;
    dump["facts"] = std::move(facts);
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    scene.ForEachInHierarchy([&](SceneObject& object) {
        const TextLabel* label = object.text();
        if (!label || !CheckVisibility(object).visible) return;
        texts.push_back({{"name", object.name()}, {"text", label->text()}});
    });
    dump["texts"] = std::move(texts);
    // Texts come from the app and the scene; invalid UTF-8 is replaced rather than aborting the dump.
    return dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace residue
