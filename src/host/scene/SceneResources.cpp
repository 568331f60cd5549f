// The file's catalogues: colours, sprites, icon sets and clips.

#include "host/scene/SceneResources.h"

#include <cstdlib>
#include <filesystem>

#include "host/scene/SceneFields.h"

namespace residue::scene_file {

namespace {

// "roundrect:R" with R a number of layout units, 0 or more.
bool RoundRectRadiusValid(std::string_view source) {
    constexpr std::string_view prefix = "roundrect:";
    // A source shorter than the prefix, such as "circle", is simply compared whole and found
    // unequal. Past this line the source has at least the prefix's 10 characters, so the next
    // substr cannot throw.
    if (source.substr(0, prefix.size()) != prefix) return false;
    const std::string radius(source.substr(prefix.size()));
    if (radius.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(radius.c_str(), &end);
    // The number must reach the end of the text: "roundrect:8" passes, while "roundrect:8px" stops
    // at the "p" and fails. A NaN fails both comparisons.
    return end == radius.c_str() + radius.size() && value >= 0.0 && value <= kMaxMagnitude;
}

// Asset paths are relative to the asset folder and stay inside it.
std::optional<std::string> AssetPathProblem(const std::string& path) {
    // No value means that the path may be used; otherwise the text is the fault to report. The
    // tests look at the path's spelling only, not at the disk.
    if (path.empty()) return "the path is empty";
    const std::filesystem::path p(path);
    if (p.is_absolute()) return "the path " + Quoted(path) + " must be relative to the asset folder";
    // Whole parts are compared, so "a..b/c.png" passes, but "a/../b.png" is refused even though it
    // would end up inside the folder.
    for (const auto& part : p)
        if (part == "..") return "the path " + Quoted(path) + " leaves the asset folder";
    return std::nullopt;
}

std::string EntryPlace(const std::string& section, const Json& entry, std::size_t index) {
    // An entry named "tile" is placed at "sprites/tile". One without a usable name is placed by
    // its position from 0, so the third is "sprites/[2]".
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
        !entry["name"].get<std::string>().empty())
        return section + "/" + Excerpt(entry["name"].get<std::string>());
    return section + "/[" + std::to_string(index) + "]";
}

// On false the fault has been added already, so callers only have to stop or skip the value.
bool ExpectObject(const Json& value, const std::string& place, Faults& faults) {
    if (value.is_object()) return true;
    faults.Add(place, "expected an object, found " + Describe(value));
    return false;
}

}  // namespace

void ReadColors(const Json& colors, Scene& scene, Faults& faults) {
    if (!ExpectObject(colors, "colors", faults)) return;
    // In file order, so that "@name" may refer to a colour written earlier.
    for (const auto& item : colors.items()) {
        std::string problem;
        // A colour that cannot be read is not set, and the loop goes on to the next one.
        if (std::optional<Color> color = ReadColor(item.value(), scene, problem)) scene.SetColor(item.key(), *color);
        else faults.Add("colors/" + item.key(), problem);
    }
}

void ReadSprites(const Json& sprites, Scene& scene, Faults& faults) {
    if (!sprites.is_array()) {
        faults.Add("sprites", "expected a list, found " + Describe(sprites));
        return;
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Json& entry = sprites[i];
        const std::string place = EntryPlace("sprites", entry, i);
        if (!ExpectObject(entry, place, faults)) continue;
        FieldReader fields(entry, place, "", faults, scene);
        fields.CheckKeys({"name", "size", "source"});
        const std::optional<std::string> name = fields.Text("name");
        const std::optional<Vec2> size = fields.BoundedPair("size", 0.0f, static_cast<float>(kMaxMagnitude));
        const std::optional<std::string> source = fields.Text("source");
        // Each key is checked on its own before the entry is dropped, so an entry of {} gets all
        // three "missing" faults in one run.
        if (!fields.Has("name")) faults.Add(place, "name: missing");
        if (!fields.Has("size")) faults.Add(place, "size: missing");
        if (!fields.Has("source")) faults.Add(place, "source: missing");
        if (!name || name->empty() || !size || !source) continue;
        // This works because each accepted sprite is added before the next entry is read. The
        // first of two equal names is kept; an entry refused earlier in the list does not take its
        // name.
        if (scene.FindSprite(*name) != kNoSprite) {
            faults.Add(place, "duplicate sprite name " + Quoted(*name));
            continue;
        }
        const bool svg = source->rfind("svg:", 0) == 0, png = source->rfind("png:", 0) == 0;
        // Shapes the renderer draws itself: "roundrect:R" (corner radius R) and "circle".
        const bool shape = *source == "circle" || RoundRectRadiusValid(*source);
        if (!svg && !png && !shape) {
            fields.Fault("source", Quoted(*source) +
                                       " must start with \"svg:\" or \"png:\", or be \"roundrect:R\" or \"circle\"");
            continue;
        }
        // Both prefixes have four characters, so "svg:icons/a.svg" is checked as "icons/a.svg",
        // and "svg:" alone is refused as an empty path. Shapes have no path to check.
        if (std::optional<std::string> problem = shape ? std::nullopt : AssetPathProblem(source->substr(4))) {
            fields.Fault("source", *problem);
            continue;
        }
        if (size->x <= 0.0f || size->y <= 0.0f) {
            fields.Fault("size", "width and height must be above 0");
            continue;
        }
        // The source keeps its prefix, which tells the scene's users what kind of sprite it is.
        scene.AddSprite({*name, *size, *source});
    }
}

// Names are turned into sprite ids here, so the sprites must be in the scene before this is
// called.
void ReadIconSets(const Json& iconSets, Scene& scene, Faults& faults) {
    if (!ExpectObject(iconSets, "iconSets", faults)) return;
    for (const auto& item : iconSets.items()) {
        const std::string place = "iconSets/" + item.key();
        if (!item.value().is_array()) {
            faults.Add(place, "expected a list of sprite names, found " + Describe(item.value()));
            continue;
        }
        std::vector<SpriteId> ids;
        bool complete = true;
        for (const Json& entry : item.value()) {
            // Anything but a text counts as not found, so both kinds of bad entry share the branch
            // below and differ only in the message.
            const SpriteId id = entry.is_string() ? scene.FindSprite(entry.get<std::string>()) : kNoSprite;
            if (id != kNoSprite) {
                ids.push_back(id);
                continue;
            }
            complete = false;
            faults.Add(place, entry.is_string() ? "unknown sprite " + Quoted(entry.get<std::string>())
                                                : "expected a sprite name, found " + Describe(entry));
        }
        // A set with one bad entry is left out whole, since a shortened list would shift the
        // sprites after the gap. An empty list has no bad entry and is added as an empty set.
        if (complete) scene.AddIconSet(item.key(), std::move(ids));
    }
}

void ReadClips(const Json& clips, Scene& scene, Faults& faults) {
    if (!ExpectObject(clips, "clips", faults)) return;
    for (const auto& item : clips.items()) {
        const std::string place = "clips/" + item.key();
        if (!item.value().is_string()) {
            faults.Add(place, "expected the path of a sound, found " + Describe(item.value()));
            continue;
        }
        const std::string path = item.value().get<std::string>();
        // Clip paths carry no "svg:" or "png:" style prefix, so the whole text is checked.
        if (std::optional<std::string> problem = AssetPathProblem(path)) faults.Add(place, *problem);
        else scene.AddClip(item.key(), path);
    }
}

void CheckTemplates(const Json& templates, Faults& faults) {
    if (!ExpectObject(templates, "templates", faults)) return;
    // The result is not needed: the fault is recorded, and the remaining templates are still
    // looked at.
    for (const auto& item : templates.items()) ExpectObject(item.value(), "templates/" + item.key(), faults);
}

}  // namespace residue::scene_file
