#pragma once

// Reads the typed values of one JSON object of the scene file (an object, its
// image, its text...). A value of the wrong type, an unknown key or an unknown
// colour becomes a fault at the object's place, and the caller keeps its default.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "host/scene/SceneJson.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace residue::scene_file {

// Every number in the scene lies within this many layout units of zero: far
// beyond any real layout (the canvas is 1440 x 2560), and small enough that
// no size, position or product of them overflows a float or a pixel count.
inline constexpr double kMaxMagnitude = 100000.0;

// Reads a colour: "#RRGGBB", "#RRGGBBAA", [r, g, b, a] (0..1) or "@name" of a
// colour already in the scene. On failure returns nothing and sets `problem`.
std::optional<Color> ReadColor(const Json& value, const Scene& scene, std::string& problem);

// The first "${name}" left in a text, as "${name}", or nothing.
std::optional<std::string> FirstPlaceholder(std::string_view text);

class FieldReader {
public:
    // `label` names the object within the place for messages ("" for an
    // object's own keys, "image" for its image, "outlines[0]" ...).
    FieldReader(const Json& object, std::string place, std::string label, Faults& faults, const Scene& scene)
        : object_(object), place_(std::move(place)), label_(std::move(label)), faults_(faults), scene_(scene) {}

    // Reports every key that is not one of these.
    void CheckKeys(std::initializer_list<std::string_view> allowed) const;

    bool Has(std::string_view key) const { return object_.contains(key); }
    std::optional<std::string> Text(std::string_view key) const;
    // Numbers are finite and within kMaxMagnitude; narrower bounds are the caller's.
    std::optional<float> Number(std::string_view key) const;
    // A number within [low, high]; a fault names the bounds.
    std::optional<float> Bounded(std::string_view key, float low, float high) const;
    // [x, y] with both within [low, high].
    std::optional<Vec2> BoundedPair(std::string_view key, float low, float high) const;
    std::optional<int> Integer(std::string_view key) const;
    std::optional<bool> Flag(std::string_view key) const;
    std::optional<Vec2> Pair(std::string_view key) const;
    // A number n read as [n, n], or [x, y].
    std::optional<Vec2> NumberOrPair(std::string_view key) const;
    std::optional<Color> Colour(std::string_view key) const;

    // A fault about the value of one key.
    void Fault(std::string_view key, std::string_view what) const;

    const std::string& place() const { return place_; }

private:
    const Json* Get(std::string_view key) const;
    void WrongType(std::string_view key, std::string_view expected, const Json& found) const;
    // The number as a float when it is finite and within kMaxMagnitude, else a fault.
    std::optional<float> InRange(std::string_view key, const Json& number) const;

    const Json& object_;
    std::string place_;
    std::string label_;
    Faults& faults_;
    const Scene& scene_;
};

}  // namespace residue::scene_file
