/*
 * Turns the window's rectangle into four numbers of text and back, and keeps that text under one
 * key of the store. Reading checks form and range, so a rectangle that comes back has a usable
 * size.
 */
#include "host/runtime/WindowGeometry.h"

#include <charconv>
#include <vector>

namespace residue {

namespace {
constexpr int kLargestSide = 100000;
}  // namespace

std::string FormatWindowGeometry(ScreenRect rect) {
    return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " + std::to_string(rect.width) + " " +
           std::to_string(rect.height);
}

std::optional<ScreenRect> ParseWindowGeometry(const std::string& text) {
    std::vector<int> numbers;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        int value = 0;
        const auto [next, ec] = std::from_chars(p, end, value);
        // Also stops at a second space in a row, since from_chars skips no blanks.
        if (ec != std::errc()) return std::nullopt;
        numbers.push_back(value);
        p = next;
        if (p == end) break;
        // Exactly one space must follow a number, with something after it: "1 2 3 4 " is refused.
        if (*p != ' ' || p + 1 == end) return std::nullopt;
        ++p;
    }
    if (numbers.size() != 4) return std::nullopt;
    const ScreenRect rect{numbers[0], numbers[1], numbers[2], numbers[3]};
    if (rect.width < 1 || rect.height < 1 || rect.width > kLargestSide || rect.height > kLargestSide) return std::nullopt;
    // Negative positions are valid, as on a monitor left of or above the main one.
    if (rect.x < -kLargestSide || rect.x > kLargestSide || rect.y < -kLargestSide || rect.y > kLargestSide)
        return std::nullopt;
    return rect;
}

RememberedWindow ReadWindowGeometry(const KeyValueStore& store) {
    RememberedWindow remembered;
    if (!store.HasKey(kWindowGeometryKey)) return remembered;
    const std::string text = store.GetString(kWindowGeometryKey);
    remembered.rect = ParseWindowGeometry(text);
    // Hands the unreadable text back to the caller; the store keeps it.
    if (!remembered.rect) remembered.damaged = text;
    return remembered;
}

void WriteWindowGeometry(KeyValueStore& store, ScreenRect rect) {
    const std::string text = FormatWindowGeometry(rect);
    if (store.HasKey(kWindowGeometryKey) && store.GetString(kWindowGeometryKey) == text) return;
    store.SetString(kWindowGeometryKey, text);
}

}  // namespace residue
