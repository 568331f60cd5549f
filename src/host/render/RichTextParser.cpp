/*
 * Turns text with tags such as <color=red> into a list of segments, each holding text of one style
 * or a single sprite. The parser walks the text once, trying whatever stands between "<" and the
 * next ">" as a tag; what it can't understand stays in the text, so parsing has no failure result.
 * An opening tag saves the style in force on a stack and changes the current one, and a closing
 * tag copies back the fields of its kind from the saved style. Tag names and colour names are
 * matched without regard to case.
 */
#include "host/render/RichTextParser.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace residue {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed: tolower is undefined for negative values, which bytes
    // of UTF-8 text can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Tag values may be quoted.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // One matching pair is removed, and blanks inside it stay. The length test keeps a lone quote
    // from counting as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// Tag values beyond any sensible size (a hundred times the text, ten thousand
// units) are not understood, so the tag stays text: drawing stays bounded.
constexpr float kMaxTagNumber = 10000.0f;

std::optional<float> ParseNumber(std::string_view s) {
    // from_chars accepts a minus sign but no plus, so the plus is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: "12x" parses as 12 but stops before the x, and is refused.
    if (error != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which must not reach the drawing.
    if (!std::isfinite(value) || std::abs(value) > kMaxTagNumber) return std::nullopt;
    return value;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be in lower case here, because the lookup lowers only the text it is given. Channels
// run from 0 to 1.
constexpr std::array kNamedColors{
    NamedColor{"black", {0, 0, 0, 1}},          NamedColor{"white", {1, 1, 1, 1}},
    NamedColor{"red", {1, 0, 0, 1}},            NamedColor{"green", {0, 1, 0, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},           NamedColor{"yellow", {1, 1, 0, 1}},
    NamedColor{"orange", {1, 0.5f, 0, 1}},      NamedColor{"purple", {0.63f, 0.13f, 0.94f, 1}},
    NamedColor{"grey", {0.5f, 0.5f, 0.5f, 1}},  NamedColor{"gray", {0.5f, 0.5f, 0.5f, 1}},
};

enum class TagKind { Sprite, Font, Material, Color, Size, CSpace };

struct TagName {
    std::string_view name;
    TagKind kind;
};

constexpr std::array kTagNames{
    TagName{"sprite", TagKind::Sprite}, TagName{"font", TagKind::Font},   TagName{"material", TagKind::Material},
    TagName{"color", TagKind::Color},   TagName{"size", TagKind::Size},   TagName{"cspace", TagKind::CSpace},
};

std::optional<TagKind> FindTag(std::string_view name) {
    const std::string lower = Lower(name);
    for (const TagName& t : kTagNames)
        if (t.name == lower) return t.kind;
    return std::nullopt;
}

// Applies an opening tag's value to a style; false when the value is not understood.
bool ApplyValue(TagKind kind, std::string_view rawValue, RichStyle& style) {
    // The style is written only once the value has passed its checks, so a false result leaves it
    // as it was.
    const std::string_view value = Unquote(rawValue);
    if (value.empty()) return false;
    switch (kind) {
        case TagKind::Font: style.font = std::string(value); return true;
        case TagKind::Material: style.material = std::string(value); return true;
        case TagKind::Color: {
            const auto color = ParseTagColor(value);
            if (!color) return false;
            style.color = *color;
            return true;
        }
        case TagKind::Size: {
            if (EndsWith(value, "%")) {
                const auto n = ParseNumber(value.substr(0, value.size() - 1));
                if (!n || *n < 0.0f) return false;
                // "150%" gives 1.5, the same as "1.5em". The factor replaces that of an enclosing
                // size tag and isn't multiplied by it: 50% inside 200% gives 0.5. Clearing the
                // fixed size keeps an outer "<size=20>" from staying in force.
                style.sizeFactor = *n / 100.0f;
                style.size.reset();
            } else if (EndsWith(value, "em")) {
                const auto n = ParseNumber(value.substr(0, value.size() - 2));
                // The bound of 100 matches the percent branch, where the largest number accepted,
                // 10000, also gives a factor of 100.
                if (!n || *n < 0.0f || *n > 100.0f) return false;
                style.sizeFactor = *n;
                style.size.reset();
            } else {
                const auto n = ParseNumber(EndsWith(value, "px") ? value.substr(0, value.size() - 2) : value);
                // A fixed size must be above zero, while a percentage or em factor may be zero.
                if (!n || *n <= 0.0f) return false;
                style.size = *n;
            }
            return true;
        }
        case TagKind::CSpace: {
            if (EndsWith(value, "em")) {
                const auto n = ParseNumber(value.substr(0, value.size() - 2));
                if (!n || std::abs(*n) > 100.0f) return false;
                // Spacing is held either in em or in units; setting one zeroes the other, so an
                // inner tag replaces the outer spacing even when their units differ. Negative
                // values are allowed.
                style.letterSpacingEm = *n;
                style.letterSpacingUnits = 0.0f;
            } else {
                const auto n = ParseNumber(EndsWith(value, "px") ? value.substr(0, value.size() - 2) : value);
                if (!n) return false;
                style.letterSpacingUnits = *n;
                style.letterSpacingEm = 0.0f;
            }
            return true;
        }
        case TagKind::Sprite: return false;
    }
    return false;
}

// Copies just the fields that a tag of this kind can change. In "<color=red><size=50%>a</color>b"
// the b loses the red but keeps the half size, although the style saved by the colour tag has no
// half size in it.
void RestoreFields(TagKind kind, const RichStyle& from, RichStyle& to) {
    switch (kind) {
        case TagKind::Font: to.font = from.font; break;
        case TagKind::Material: to.material = from.material; break;
        case TagKind::Color: to.color = from.color; break;
        case TagKind::Size:
            to.sizeFactor = from.sizeFactor;
            to.size = from.size;
            break;
        case TagKind::CSpace:
            to.letterSpacingEm = from.letterSpacingEm;
            to.letterSpacingUnits = from.letterSpacingUnits;
            break;
        case TagKind::Sprite: break;
    }
}

// Good for one run, since Run moves the segments out and the style and stack are not reset.
class Parser {
public:
    std::vector<RichSegment> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                // When the tag is refused only the "<" becomes text and the scan goes on right
                // behind it. In "<b<color=red>" the first try sees "b<color=red" and fails, then
                // the inner tag is still found.
                if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Going byte by byte doesn't split UTF-8 characters: their later bytes are never "<",
            // so they join the same segment.
            Append(text.substr(i, 1));
            ++i;
        }
        return std::move(segments_);
    }

private:
    // Handles the inside of <...>; false leaves it as literal text.
    bool Tag(std::string_view inner) {
        if (!inner.empty() && inner.front() == '/') {
            const auto kind = FindTag(Trim(inner.substr(1)));
            // A sprite opens nothing that could be closed, so "</sprite>" stays text, as do
            // unknown names.
            if (!kind || *kind == TagKind::Sprite) return false;
            // A closing tag restores what the latest opening tag of its kind changed,
            // leaving tags of other kinds in force.
            // Fonts and materials share one stack: a font carries its material, so
            // </font> also ends a material opened after the font.
            for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
                const bool fontEndsMaterial = *kind == TagKind::Font && it->first == TagKind::Material;
                if (it->first == *kind || fontEndsMaterial) {
                    RestoreFields(it->first, it->second, current_);
                    // Turns the reverse iterator into a forward one to the same entry. The entry
                    // may lie in the middle of the stack, and those above it stay open.
                    stack_.erase(std::next(it).base());
                    return true;
                }
            }
            return true;  // nothing open: a known closing tag just has no effect
        }
        const std::size_t eq = inner.find('=');
        // Opening tags need a value, so "<b>" or "<color>" is kept as text.
        if (eq == std::string_view::npos) return false;
        const auto kind = FindTag(Trim(inner.substr(0, eq)));
        if (!kind) return false;
        const std::string_view value = inner.substr(eq + 1);
        if (*kind == TagKind::Sprite) {
            const std::string_view digits = Unquote(value);
            int index = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The index must be a whole number from 0 up that fits an int; "3a", "-1" and an
            // overflowing number leave the tag as text.
            if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || index < 0)
                return false;
            segments_.push_back({std::string(), current_, index});
            return true;
        }
        // The value is tried on a copy, so a refused tag leaves no trace. The stack then gets the
        // style from before the change, which is why it is pushed before current_ is replaced.
        RichStyle next = current_;
        if (!ApplyValue(*kind, value, next)) return false;
        stack_.emplace_back(*kind, current_);
        current_ = next;
        return true;
    }

    void Append(std::string_view piece) {
        // Text joins the last segment unless that is a sprite or has another style. Tags with
        // nothing between them therefore add no segment: "a<color=red></color>b" comes out as one
        // segment "ab".
        if (segments_.empty() || segments_.back().sprite >= 0 || !(segments_.back().style == current_))
            segments_.push_back({std::string(), current_, -1});
        segments_.back().text.append(piece);
    }

    RichStyle current_;
    // Each open tag with the whole style that was in force before it, the latest at the back.
    std::vector<std::pair<TagKind, RichStyle>> stack_;
    std::vector<RichSegment> segments_;
};

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Checked before any conversion, so the helpers below never meet the -1 that HexDigit
        // returns for other characters.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        auto pair = [&](std::size_t at) { return static_cast<float>(HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])) / 255.0f; };
        // Multiplying by 17 doubles the digit: "8" becomes 136, the same as "88", and "f" becomes
        // 255, so "#f80" equals "#ff8800".
        auto single = [&](std::size_t at) { return static_cast<float>(HexDigit(hex[at]) * 17) / 255.0f; };
        switch (hex.size()) {
            case 3: return Color{single(0), single(1), single(2), 1.0f};
            case 4: return Color{single(0), single(1), single(2), single(3)};
            case 6: return Color{pair(0), pair(2), pair(4), 1.0f};
            case 8: return Color{pair(0), pair(2), pair(4), pair(6)};
            // Other lengths, a bare "#" among them, are no colour.
            default: return std::nullopt;
        }
    }
    const std::string lower = Lower(value);
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower) return named.color;
    return std::nullopt;
}

// A new parser for each call, so tags left open in one text don't carry over into the next.
std::vector<RichSegment> ParseRichText(std::string_view text) { return Parser().Run(text); }

}  // namespace residue
