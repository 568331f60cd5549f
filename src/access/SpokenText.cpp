#include "access/SpokenText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace residue {

namespace {

// The tags a label's rich text understands; any other "<...>" is text.
constexpr std::array<std::string_view, 6> kTagNames{"sprite", "font", "material", "color", "size", "cspace"};
// Drawn as nothing: the word joiner that keeps a name on one line.
constexpr std::string_view kWordJoiner = "\u2060";
// A line that ends in one of these runs on into the next; any other ends a
// phrase, which the next line follows after a comma.
constexpr std::array<std::string_view, 12> kRunOnEnds{",", ".", ":", ";", "!", "?", "-", "\u2014", "\u060C", "\u3001",
                                                       "\u3002", "\uFF0C"};

bool RunsOn(std::string_view line) {
    return std::any_of(kRunOnEnds.begin(), kRunOnEnds.end(), [line](std::string_view end) {
        return line.size() >= end.size() && line.substr(line.size() - end.size()) == end;
    });
}

struct Piece {
    std::string text;
    bool shaped = false;  // given back from its shaped form
};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The tag at the start of `text` (which starts with '<'): its length, and
// the icon it draws (-1 for any other tag); nothing when it is no tag.
std::optional<std::pair<std::size_t, int>> TagAt(std::string_view text) {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inside = text.substr(1, close - 1);
    const bool closing = !inside.empty() && inside.front() == '/';
    if (closing) inside.remove_prefix(1);
    const std::string_view name = inside.substr(0, inside.find('='));
    if (std::find(kTagNames.begin(), kTagNames.end(), name) == kTagNames.end()) return std::nullopt;
    int icon = -1;
    if (!closing && name == "sprite" && inside.size() > name.size()) {
        const std::string_view value = inside.substr(name.size() + 1);
        int parsed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (error == std::errc() && end == value.data() + value.size()) icon = parsed;
    }
    return std::pair{close + 1, icon};
}

void AddText(std::vector<Piece>& pieces, std::string_view text, const SpokenTextSource& source) {
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty()) return;
    if (source.logicalOf) {
        for (const std::string_view candidate : {text, trimmed}) {
            if (std::optional<std::string> logical = source.logicalOf(candidate)) {
                pieces.push_back({std::string(Trimmed(*logical)), true});
                return;
            }
        }
    }
    pieces.push_back({std::string(trimmed), false});
}

std::string SpokenLine(std::string_view line, const SpokenTextSource& source) {
    std::vector<Piece> pieces;
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '<') continue;
        const std::optional<std::pair<std::size_t, int>> tag = TagAt(line.substr(i));
        if (!tag) continue;
        AddText(pieces, line.substr(textStart, i - textStart), source);
        if (tag->second >= 0 && source.iconWord) {
            std::string word = source.iconWord(tag->second);
            if (!word.empty()) pieces.push_back({std::move(word), false});
        }
        i += tag->first - 1;
        textStart = i + 1;
    }
    AddText(pieces, line.substr(textStart), source);

    const bool anyShaped = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.shaped; });
    if (source.rightToLeft && anyShaped) std::reverse(pieces.begin(), pieces.end());
    std::string spoken;
    for (const Piece& piece : pieces) {
        if (!spoken.empty()) spoken += ' ';
        spoken += piece.text;
    }
    return spoken;
}

}  // namespace

std::string SpokenText(std::string_view richText, const SpokenTextSource& source) {
    std::string spoken;
    for (std::size_t start = 0; start <= richText.size();) {
        const std::size_t end = std::min(richText.find('\n', start), richText.size());
        std::string line = SpokenLine(richText.substr(start, end - start), source);
        if (!line.empty()) {
            if (!spoken.empty()) spoken += RunsOn(spoken) ? " " : source.rightToLeft ? "\u060C " : ", ";
            spoken += line;
        }
        start = end + 1;
    }
    for (std::size_t at = spoken.find(kWordJoiner); at != std::string::npos; at = spoken.find(kWordJoiner, at))
        spoken.erase(at, kWordJoiner.size());
    // Runs of spaces (the score label's gaps) read as one.
    spoken.erase(std::unique(spoken.begin(), spoken.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                 spoken.end());
    return spoken;
}

}  // namespace residue
