/*
 * Turns the values of one JSON object into typed optionals, so that a caller can keep its default
 * wherever nothing comes back. Each reader finds its key through Get and returns nothing, without
 * a fault, when the key is absent; a value of the wrong kind also gives nothing but adds a fault
 * to the shared list. The two cases look alike in the result, so callers that need a key ask Has
 * as well. Values that become floats pass InRange first, and colours go through ReadColor, which
 * resolves names against the scene as filled so far.
 */
#include "host/scene/SceneFields.h"

#include <algorithm>
#include <cmath>

namespace residue::scene_file {

namespace {

// Gives 0 to 15, or -1 for any other character, so a bad digit cannot be mistaken for zero.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects the caller to have seen the leading '#'; only length and digits are tested here.
// "#FF8000" gives 255/255 = 1, 128/255 = about 0.502, 0, and alpha 1.
std::optional<Color> ParseHex(std::string_view text) {
    // These two lengths leave 6 or 8 digits after the '#', so text[i + 1] below stays inside the
    // text and channel stays below 4.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    // Six digits fill three channels only, so the last 1 stands as full opacity.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> ReadColor(const Json& value, const Scene& scene, std::string& problem) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (!text.empty() && text[0] == '@') {
            if (std::optional<Color> named = scene.FindColor(std::string_view(text).substr(1))) return named;
            problem = "unknown colour " + Quoted(text);
            return std::nullopt;
        }
        if (!text.empty() && text[0] == '#') {
            // A malformed hex text falls through to the general message below, which lists the
            // accepted forms.
            if (std::optional<Color> hex = ParseHex(text)) return hex;
        }
        problem = "colour " + Quoted(text) + " is not \"#RRGGBB\", \"#RRGGBBAA\" or \"@name\"";
        return std::nullopt;
    }
    // All four channels are required in a list; unlike the hex form, alpha has no default here.
    if (value.is_array() && value.size() == 4 &&
        std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
        float channels[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const double channel = value[i].get<double>();
            // Written as a negated range test so that NaN fails too; both of its comparisons are
            // false.
            if (!(channel >= 0.0 && channel <= 1.0)) {
                problem = "colour channels must lie between 0 and 1";
                return std::nullopt;
            }
            channels[i] = static_cast<float>(channel);
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    problem = "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", [r, g, b, a] or \"@name\"), found " + Describe(value);
    return std::nullopt;
}

// In "ab${x}c" the opening is at 2 and the brace at 5, so 4 characters, "${x}", are returned.
// Without a closing brace the rest of the text is returned, so an unfinished placeholder is
// noticed as well.
std::optional<std::string> FirstPlaceholder(std::string_view text) {
    const std::size_t open = text.find("${");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('}', open);
    return std::string(text.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open + 1));
}

// A value that is not an object has no keys and passes silently; ReadSprites, for one, reports
// that case through ExpectObject before it makes a reader.
void FieldReader::CheckKeys(std::initializer_list<std::string_view> allowed) const {
    if (!object_.is_object()) return;
    for (const auto& item : object_.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
        std::string what = label_.empty() ? "" : label_ + ": ";
        what += "unknown key " + Quoted(item.key());
        faults_.Add(place_, what);
    }
}

// The pointer leads into object_, so it holds only while that JSON lives unchanged. A key written
// with null counts as present, and the typed readers then report it as a wrong type instead of
// treating it as absent.
const Json* FieldReader::Get(std::string_view key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

// Label "image" and key "size" give "image.size: ...", and Faults::Add puts the place in front:
// "objects/m3_Panel: image.size: ...".
void FieldReader::Fault(std::string_view key, std::string_view what) const {
    std::string line = label_.empty() ? std::string(key) : label_ + "." + std::string(key);
    line += ": ";
    line += what;
    faults_.Add(place_, line);
}

void FieldReader::WrongType(std::string_view key, std::string_view expected, const Json& found) const {
    Fault(key, "expected " + std::string(expected) + ", found " + Describe(found));
}

std::optional<std::string> FieldReader::Text(std::string_view key) const {
    const Json* value = Get(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        WrongType(key, "a text", *value);
        return std::nullopt;
    }
    std::string text = value->get<std::string>();
    // Placeholders belong in templates; one that survives had no value given.
    if (std::optional<std::string> placeholder = FirstPlaceholder(text)) Fault(key, "no value for " + *placeholder);
    // The text is returned even when a placeholder was reported; the fault alone makes the load
    // fail.
    return text;
}

// The caller must have checked that the value is a number, since get<double> throws on other
// types. The limit is tested as a double, before the cast, because a double beyond the range of
// float has no defined result when narrowed. Exactly 100000 passes.
std::optional<float> FieldReader::InRange(std::string_view key, const Json& number) const {
    const double value = number.get<double>();
    if (!std::isfinite(value) || std::abs(value) > kMaxMagnitude) {
        Fault(key, "the number " + number.dump() + " is out of range (at most 100000 either way)");
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::optional<float> FieldReader::Number(std::string_view key) const {
    const Json* value = Get(key);
    if (!value) return std::nullopt;
    if (!value->is_number()) {
        WrongType(key, "a number", *value);
        return std::nullopt;
    }
    return InRange(key, *value);
}

namespace {
// Shortens a bound for a message: 0.5 becomes "0.500000", then "0.5". For 100 the erasing stops at
// the decimal point, which keeps the number's own zeros, and the point is then dropped.
std::string Plain(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

std::optional<float> FieldReader::Bounded(std::string_view key, float low, float high) const {
    const std::optional<float> value = Number(key);
    // An empty result leaves here too: Number has already reported a bad value, and an absent one
    // needs no fault. Both bounds are inclusive.
    if (!value || (*value >= low && *value <= high)) return value;
    Fault(key, "must lie between " + Plain(low) + " and " + Plain(high));
    return std::nullopt;
}

std::optional<Vec2> FieldReader::BoundedPair(std::string_view key, float low, float high) const {
    const std::optional<Vec2> pair = Pair(key);
    if (!pair || (pair->x >= low && pair->x <= high && pair->y >= low && pair->y <= high)) return pair;
    Fault(key, "both numbers must lie between " + Plain(low) + " and " + Plain(high));
    return std::nullopt;
}

std::optional<int> FieldReader::Integer(std::string_view key) const {
    const Json* value = Get(key);
    if (!value) return std::nullopt;
    // Goes by how the number is written: 3 is accepted, while 3.0 is stored as a floating value
    // and refused.
    if (!value->is_number_integer()) {
        WrongType(key, "a whole number", *value);
        return std::nullopt;
    }
    const auto number = value->get<long long>();
    if (number < -1000000 || number > 1000000) {
        Fault(key, "the number " + std::to_string(number) + " is out of range");
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<bool> FieldReader::Flag(std::string_view key) const {
    const Json* value = Get(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
        WrongType(key, "true or false", *value);
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<Vec2> FieldReader::Pair(std::string_view key) const {
    const Json* value = Get(key);
    if (!value) return std::nullopt;
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
        WrongType(key, "[x, y] with two numbers", *value);
        return std::nullopt;
    }
    const std::optional<float> x = InRange(key, (*value)[0]);
    // y is tested only once x has passed, so a pair with two bad numbers gives one fault for the
    // key.
    const std::optional<float> y = x ? InRange(key, (*value)[1]) : std::nullopt;
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

std::optional<Vec2> FieldReader::NumberOrPair(std::string_view key) const {
    const Json* value = Get(key);
    if (!value) return std::nullopt;
    if (value->is_number()) {
        const std::optional<float> n = InRange(key, *value);
        if (!n) return std::nullopt;
        return Vec2{*n, *n};
    }
    // The shape is checked before Pair is called, so that a wrong value gets the message below,
    // naming both accepted forms, and not Pair's narrower one.
    if (value->is_array() && value->size() == 2 && (*value)[0].is_number() && (*value)[1].is_number()) return Pair(key);
    WrongType(key, "a number or [x, y]", *value);
    return std::nullopt;
}

std::optional<Color> FieldReader::Colour(std::string_view key) const {
    const Json* value = Get(key);
    if (!value) return std::nullopt;
    std::string problem;
    std::optional<Color> color = ReadColor(*value, scene_, problem);
    if (!color) Fault(key, problem);
    return color;
}

}  // namespace residue::scene_file
