/*
 * Keeps the window's place and size between runs as one line of four numbers: x, y, width and
 * height. Reading prefers the file in the state folder and falls back to the key-value store; text
 * that does not parse is handed back as damaged instead of being dropped. Writing goes to the file
 * alone.
 */
#include "host/runtime/WindowGeometry.h"

#include "host/services/AtomicFile.h"

#include <charconv>
#include <fstream>
#include <vector>

namespace residue {

namespace {
// Bounds the width and height, and the distance of x and y from zero in both directions.
constexpr int kLargestSide = 100000;

// Four numbers take a few dozen bytes: more than this is no size and place,
// and is not read further (the file could be a link to /dev/zero).
constexpr std::size_t kLargestFile = 4096;

// Nothing only when the file cannot be opened; an empty file gives empty text, which then counts
// as damaged. One final line break is removed, the one WriteWindowGeometry adds.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(kLargestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

RememberedWindow Remembered(std::string text) {
    RememberedWindow remembered;
    remembered.rect = ParseWindowGeometry(text);
    if (!remembered.rect) remembered.damaged = std::move(text);
    return remembered;
}
}  // namespace

std::string FormatWindowGeometry(ScreenRect rect) {
    return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " + std::to_string(rect.width) + " " +
           std::to_string(rect.height);
}

// Strict, so that only the form FormatWindowGeometry writes gets through: "10 20 800 600" parses,
// while a doubled, leading or trailing space, a fifth number or one too large for int does not.
std::optional<ScreenRect> ParseWindowGeometry(const std::string& text) {
    std::vector<int> numbers;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        int value = 0;
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc()) return std::nullopt;
        numbers.push_back(value);
        p = next;
        if (p == end) break;
        if (*p != ' ' || p + 1 == end) return std::nullopt;
        ++p;
    }
    if (numbers.size() != 4) return std::nullopt;
    const ScreenRect rect{numbers[0], numbers[1], numbers[2], numbers[3]};
    if (rect.width < 1 || rect.height < 1 || rect.width > kLargestSide || rect.height > kLargestSide) return std::nullopt;
    if (rect.x < -kLargestSide || rect.x > kLargestSide || rect.y < -kLargestSide || rect.y > kLargestSide)
        return std::nullopt;
    return rect;
}

RememberedWindow ReadWindowGeometry(const std::filesystem::path& stateFolder, const KeyValueStore& store) {
    // A file that opens decides the matter even when its text is damaged; the store is asked only
    // when there is none to read.
    if (std::optional<std::string> text = ReadWholeFile(stateFolder / kWindowGeometryFileName))
        return Remembered(std::move(*text));
    if (store.HasKey(kWindowGeometryKey)) return Remembered(store.GetString(kWindowGeometryKey));
    return {};
}

Result<> WriteWindowGeometry(const std::filesystem::path& stateFolder, ScreenRect rect) {
    const std::filesystem::path file = stateFolder / kWindowGeometryFileName;
    const std::string text = FormatWindowGeometry(rect) + "\n";
    // An unchanged geometry writes nothing. The comparison is without the line break, since
    // ReadWholeFile has removed it, and a missing file compares as different.
    if (ReadWholeFile(file) == FormatWindowGeometry(rect)) return {};
    std::error_code error;
    std::filesystem::create_directories(stateFolder, error);
    if (error) return Failure("cannot create " + stateFolder.string() + ": " + error.message());
    return WriteFileAtomically(file, text.data(), text.size());
}

}  // namespace residue
