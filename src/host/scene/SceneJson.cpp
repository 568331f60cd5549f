#include "host/scene/SceneJson.h"

#include <set>
#include <vector>

namespace residue::scene_file {

namespace {

// One step of the way from the document's root to a value: a key or a list index.
struct Step {
    std::string key;
    int index = -1;
};

struct DuplicateKey {
    std::vector<Step> where;  // the object holding the key
    std::string key;
};

// Follows the steps through the parsed document and names each one as a
// message shows it: keys as they are, list entries by their "name" when they
// have one (objects, sprites), otherwise by their position.
// GCC 12 at -O2 falsely reports that std::string's inlined copy of a literal
// put before a temporary string ("x" + std::string(y)) may overlap (-Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string PlaceOf(const Json& root, const std::vector<Step>& steps) {
    std::string out;
    const Json* at = &root;
    for (const Step& step : steps) {
        if (!out.empty()) out += '/';
        if (step.index < 0) {
            out += step.key;
            at = (at && at->is_object() && at->contains(step.key)) ? &(*at)[step.key] : nullptr;
            continue;
        }
        const Json* entry =
            (at && at->is_array() && static_cast<std::size_t>(step.index) < at->size()) ? &(*at)[step.index] : nullptr;
        if (entry && entry->is_object() && entry->contains("name") && (*entry)["name"].is_string())
            out += Excerpt((*entry)["name"].get<std::string>());
        else
            out += "[" + std::to_string(step.index) + "]";
        at = entry;
    }
    return out;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The line and column part of the parser's message, e.g.
// "line 3, column 1: syntax error while parsing object key - unexpected '}'".
std::string SyntaxMessage(const Json::parse_error& error) {
    const std::string what = error.what();
    const std::size_t at = what.find("at line ");
    if (at != std::string::npos) return what.substr(at + 3);
    const std::size_t colon = what.find("] ");
    return "byte " + std::to_string(error.byte) + ": " + (colon == std::string::npos ? what : what.substr(colon + 2));
}

}  // namespace

std::optional<Json> ParseSceneJson(std::string_view text, Faults& faults) {
    // The parser's callback sees every key and value in order; a stack of
    // frames (one per open object or list) tracks where it is and which keys
    // each open object already has.
    struct Frame {
        bool isObject = false;
        std::set<std::string> keys;
        Step step;  // the step from this frame to the value being read in it
    };
    std::vector<Frame> frames;
    std::vector<DuplicateKey> duplicates;

    auto pathTo = [&frames](std::size_t depth) {
        std::vector<Step> steps;
        for (std::size_t i = 0; i < depth; ++i) steps.push_back(frames[i].step);
        return steps;
    };
    auto valueStarts = [&frames] {
        if (!frames.empty() && !frames.back().isObject) ++frames.back().step.index;
    };

    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start: {
                valueStarts();
                Frame frame;
                frame.isObject = event == Json::parse_event_t::object_start;
                frames.push_back(std::move(frame));
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!frames.empty()) frames.pop_back();
                break;
            case Json::parse_event_t::key: {
                Frame& frame = frames.back();
                std::string key = parsed.get<std::string>();
                if (!frame.keys.insert(key).second) duplicates.push_back({pathTo(frames.size() - 1), key});
                frame.step = Step{std::move(key), -1};
                break;
            }
            case Json::parse_event_t::value:
                valueStarts();
                break;
        }
        return true;
    };

    Json document;
    try {
        document = Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::parse_error& error) {
        faults.Add("", SyntaxMessage(error));
        return std::nullopt;
    } catch (const Json::exception& error) {
        faults.Add("", error.what());
        return std::nullopt;
    }
    for (const DuplicateKey& duplicate : duplicates)
        faults.Add(PlaceOf(document, duplicate.where), "key " + Quoted(duplicate.key) + " is written twice");
    return document;
}

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unreadable value";
    }
}

}  // namespace residue::scene_file
