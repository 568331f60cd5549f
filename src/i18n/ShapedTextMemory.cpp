/*
 * Shaping is passed on to the wrapped shaper, and each changed result is stored as a key to its
 * source text, whole and by line. The store is mutable and unlocked, so even the const calls must
 * not overlap across threads.
 */
#include "i18n/ShapedTextMemory.h"

#include <iterator>
#include <vector>

namespace residue {

namespace {
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}
}  // namespace

std::string ShapedTextMemory::Shape(std::string_view text, ShapeOptions options) const {
    std::string shaped = shaper_->Shape(text, options);
    if (shaped == text) return shaped;
    Remember(shaped, text);
    // The shaper shapes line by line: each line is remembered too, for labels
    // that show some of them or join them with others.
    const std::vector<std::string_view> logicalLines = Lines(text);
    const std::vector<std::string_view> shapedLines = Lines(shaped);
    // Lines are paired by index, so the counts must agree; a single line is already stored whole.
    if (logicalLines.size() > 1 && logicalLines.size() == shapedLines.size())
        for (std::size_t i = 0; i < shapedLines.size(); ++i)
            if (shapedLines[i] != logicalLines[i]) Remember(shapedLines[i], logicalLines[i]);
    return shaped;
}

void ShapedTextMemory::Remember(std::string_view shaped, std::string_view logical) const {
    if (logicalOf_.size() >= kCapacity) {
        // With made_ at 20000, entries numbered below 11808 go. made_ grows with every store, so
        // it is never less than the map's size and the subtraction cannot wrap.
        const std::size_t keepFrom = made_ - kCapacity / 2;
        for (auto it = logicalOf_.begin(); it != logicalOf_.end();)
            it = it->second.made < keepFrom ? logicalOf_.erase(it) : std::next(it);
    }
    // Shaping a line again gives it a new number, which keeps it from being dropped as old.
    logicalOf_[std::string(shaped)] = Entry{std::string(logical), made_++};
}

std::optional<std::string> ShapedTextMemory::LogicalOf(std::string_view shaped) const {
    const auto found = logicalOf_.find(std::string(shaped));
    if (found == logicalOf_.end()) return std::nullopt;
    return found->second.logical;
}

}  // namespace residue
