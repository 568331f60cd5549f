/*
 * Turns scene text into a filled Scene and words the outcome for the user. LoadScene reads a file
 * and LoadSceneFromString takes text as given; both hand it to Load, which parses it, builds it on
 * trial and only then builds it into the caller's scene. Faults from parsing and building gather
 * in one list, which becomes the result's errors and the body of Summary. The Missing functions
 * are a separate check of a scene against a list of names.
 */
#include "host/scene/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "host/scene/SceneBuilder.h"
#include "host/scene/SceneJson.h"
#include "platform/FaultList.h"

namespace residue {

namespace {

SceneLoadResult Load(std::string_view text, Scene& scene, std::string source) {
    SceneLoadResult result;
    result.source = std::move(source);
    scene_file::Faults faults;
    std::optional<scene_file::Json> document = scene_file::ParseSceneJson(text, faults);
    if (document) {
        // Build once into a scratch scene, so that a faulty file leaves the
        // caller's scene untouched; only a clean file is built for real.
        Scene scratch;
        // A document with a key written twice still gets this far, so the faults of its contents
        // are listed beside the duplicate, while the real build below is skipped.
        scene_file::BuildScene(*document, scratch, faults);
        if (faults.empty()) scene_file::BuildScene(*document, scene, faults);
    }
    // A syntax error skips both builds and arrives here with its fault, so ok is false for it too.
    result.ok = faults.empty();
    result.errors = faults.Take();
    return result;
}

// GCC 12 at -O2 falsely reports that std::string's inlined copy of a literal
// put before a temporary string ("x" + std::string(y)) may overlap (-Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string Quote(std::string_view name) { return "\"" + Excerpt(name) + "\""; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// One message per name that the scene does not hold exactly once.
template <typename Count>
std::vector<std::string> CheckNames(std::span<const std::string_view> names, const char* kind, Count count) {
    std::vector<std::string> problems;
    for (std::string_view name : names) {
        // A count of 1 adds nothing, 0 gives a "missing" message and 2 gives "appears 2 times";
        // the messages keep the order of the names.
        const int found = count(name);
        if (found == 0) problems.push_back("missing " + std::string(kind) + " " + Quote(name));
        else if (found > 1)
            problems.push_back(std::string(kind) + " " + Quote(name) + " appears " + std::to_string(found) +
                               " times");
    }
    return problems;
}

}  // namespace

std::string SceneLoadResult::Summary() const {
    const std::string what = source.empty() ? std::string("The scene") : "The scene file " + source;
    if (ok) return what + " was loaded.";
    std::string heading = what + " cannot be used";
    // A single fault goes without a count; two add " (2 faults)".
    if (errors.size() > 1) heading += " (" + std::to_string(errors.size()) + " faults)";
    return JoinFaults(heading, errors);
}

SceneLoadResult LoadScene(const std::filesystem::path& file, Scene& scene) {
    std::error_code sizeError;
    // A missing file is not a regular file, so it passes this test and gets its own message after
    // the open below. A file of exactly 16777216 bytes is still read.
    if (std::filesystem::is_regular_file(file, sizeError) && std::filesystem::file_size(file, sizeError) > kMaxSceneBytes) {
        SceneLoadResult result;
        result.source = file.string();
        result.errors.push_back("the file is larger than 16 MiB");
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SceneLoadResult result;
        result.source = file.string();
        std::error_code error;
        result.errors.push_back(std::filesystem::exists(file, error) ? "the file cannot be read"
                                                                      : "the file does not exist");
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is not stopped here: it goes on as empty text, which the parser refuses as a
    // syntax error.
    if (in.bad()) {
        SceneLoadResult result;
        result.source = file.string();
        result.errors.push_back("the file cannot be read");
        return result;
    }
    return Load(text.str(), scene, file.string());
}

SceneLoadResult LoadSceneFromString(std::string_view json, Scene& scene) { return Load(json, scene, ""); }

std::vector<std::string> MissingObjects(const Scene& scene, std::span<const std::string_view> names) {
    return CheckNames(names, "scene object", [&](std::string_view name) { return scene.CountNamed(name); });
}

std::vector<std::string> MissingSprites(const Scene& scene, std::span<const std::string_view> names) {
    // This lookup can only tell 0 from 1, as can those for clips and colours, so the "appears"
    // message comes from MissingObjects alone.
    return CheckNames(names, "sprite", [&](std::string_view name) { return scene.FindSprite(name) == kNoSprite ? 0 : 1; });
}

std::vector<std::string> MissingClips(const Scene& scene, std::span<const std::string_view> names) {
    return CheckNames(names, "clip", [&](std::string_view name) { return scene.FindClip(name) ? 1 : 0; });
}

std::vector<std::string> MissingColors(const Scene& scene, std::span<const std::string_view> names) {
    return CheckNames(names, "colour", [&](std::string_view name) { return scene.FindColor(name) ? 1 : 0; });
}

}  // namespace residue
