#pragma once

// The Arabic shaper the app's code uses, keeping beside each shaped line the
// logical text it came from: labels draw the shaped form (joined presentation
// forms in left-to-right order), while a screen reader must be given the
// words as they are written. Whatever shapes a line (the language table, a
// list of names, a composed line) goes through here, so a label's logical
// text can be found from what it shows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Services.h"

namespace residue {

class ShapedTextMemory final : public ArabicShaper {
public:
    // Lines kept at most; beyond it the oldest half of the memory is dropped
    // (a session shows a few hundred distinct lines).
    static constexpr std::size_t kCapacity = 16384;

    explicit ShapedTextMemory(const ArabicShaper& shaper) : shaper_(&shaper) {}

    std::string Shape(std::string_view text, ShapeOptions options) const override;

    // The logical text of a line as it was shaped, or nothing for a line this
    // shaper did not make (any line that needed no shaping included).
    std::optional<std::string> LogicalOf(std::string_view shaped) const;

private:
    void Remember(std::string_view shaped, std::string_view logical) const;

    struct Entry {
        std::string logical;
        std::size_t made;  // order of making, for dropping the oldest
    };
    const ArabicShaper* shaper_;
    mutable std::unordered_map<std::string, Entry> logicalOf_;
    mutable std::size_t made_ = 0;
};

}  // namespace residue
