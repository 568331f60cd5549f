#pragma once

// JSON reading for the scene file: keeps keys in file order (so faults are
// listed in the order the author wrote them) and reports what a plain parse
// would hide, such as a key written twice in one object.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/scene/SceneFaults.h"

namespace residue::scene_file {

using Json = nlohmann::ordered_json;

// Parses the text. A syntax error gives no document and one fault with its line
// and column; duplicate keys are added as faults but the document is returned.
std::optional<Json> ParseSceneJson(std::string_view text, Faults& faults);

// "a number", "a text", "a list", ... for messages about wrong value types.
std::string Describe(const Json& value);

}  // namespace residue::scene_file
