#pragma once

// The faults found while reading a scene file, each tied to its place in the
// file ("objects/m3_Panel/children/m3_Ala", "sprites/card", ...).

#include <string>
#include <string_view>
#include <vector>

#include "platform/OneLine.h"

namespace residue::scene_file {

class Faults {
public:
    void Add(std::string_view place, std::string_view what) {
        std::string line(place);
        if (!line.empty()) line += ": ";
        line += what;
        lines_.push_back(std::move(line));
    }
    bool empty() const { return lines_.empty(); }
    std::size_t size() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

// Quotes a name for a message: foo -> "foo"; a long one is cut (Excerpt).
inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out += Excerpt(text);
    out += '"';
    return out;
}

}  // namespace residue::scene_file
