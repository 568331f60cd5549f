/*
 * Finds missing or cut-off assets by reading only a few bytes from both ends of each file.
 * CheckSceneFiles joins sprite sources and clip paths to the asset folder and hands them one at a
 * time to CheckFile, which makes sure the file opens, reads its Ends and picks the check for its
 * format. Those checks return a bare phrase such as "is missing", and CheckSceneFiles puts the
 * path and the sprite or clip name in front. CheckFonts stands apart and asks fontconfig instead.
 * Both entry points stop at the first problem.
 */
#include "host/runtime/AssetCheck.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <algorithm>

namespace residue {

namespace {

// The first and last bytes of a file, which say what it is and whether it is whole.
struct Ends {
    std::string head;
    std::string tail;
    std::uintmax_t size = 0;
};

// Needs a stream at its start, opened in binary, and the file's size. A 50-byte file gives the
// same 50 bytes as head and as tail. If the file turns out shorter than `size`, a read comes up
// short and leaves the stream failed, which the caller must test before using the result.
Ends ReadEnds(std::ifstream& in, std::uintmax_t size) {
    constexpr std::uintmax_t kHead = 4096, kTail = 64;
    Ends ends;
    ends.size = size;
    ends.head.resize(static_cast<std::size_t>(std::min(size, kHead)));
    in.read(ends.head.data(), static_cast<std::streamsize>(ends.head.size()));
    const std::uintmax_t tail = std::min(size, kTail);
    ends.tail.resize(static_cast<std::size_t>(tail));
    in.seekg(static_cast<std::streamoff>(size - tail));
    in.read(ends.tail.data(), static_cast<std::streamsize>(tail));
    return ends;
}

// Whether a file of a kind is whole, or what is wrong with it. Only the ends
// are looked at: a file cut short by a failed copy or a full disk lacks its last part.
Result<> CheckPng(const Ends& file) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::array<unsigned char, 12> kEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    if (file.head.size() < kSignature.size() || std::memcmp(file.head.data(), kSignature.data(), kSignature.size()) != 0)
        return Failure("is not a PNG picture");
    // At least 20 bytes, so the signature and the end cannot overlap and the tail surely holds the
    // 12 bytes compared; without this the subtraction could go below the start of the tail.
    if (file.size < kSignature.size() + kEnd.size() ||
        std::memcmp(file.tail.data() + file.tail.size() - kEnd.size(), kEnd.data(), kEnd.size()) != 0)
        return Failure("is cut short (its PNG end is missing)");
    return {};
}

Result<> CheckSvg(const Ends& file) {
    // The tag may stand anywhere in the first 4096 bytes, since an XML declaration or a comment
    // can come before it.
    if (file.head.find("<svg") == std::string::npos) return Failure("is not an SVG picture");
    const std::string& text = file.tail;
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    // `end` is the index of the last character that is not blank, so the six characters of the
    // closing tag begin at end - 5. A tail of "</svg>" and a newline gives end 5 and compares from
    // 0; a smaller `end` would wrap round.
    if (end == std::string::npos || end < 5 || text.compare(end - 5, 6, "</svg>") != 0)
        return Failure("is cut short (it does not end with </svg>)");
    return {};
}

// The bytes 24 08 00 00 (hex), taken from last to first, give 0x0824, or 2084. The cast keeps
// bytes from 0x80 up from being sign-extended. The caller makes sure that four bytes follow `at`.
std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

Result<> CheckWav(const Ends& file) {
    const std::string& bytes = file.head;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return Failure("is not a WAV sound");
    // The RIFF size leaves out the first eight bytes: a header saying 2084 needs a file of at
    // least 2092. The sum is made in 64 bits so that a size near 4 GiB cannot wrap to a small one.
    if (std::uint64_t{LittleEndian32(bytes, 4)} + 8 > file.size)
        return Failure("is cut short (shorter than its header says)");
    return {};
}

Result<> CheckFile(const std::filesystem::path& file, std::string_view kind) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return Failure("is missing");
    if (!std::filesystem::is_regular_file(file, error)) return Failure("is not a file");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // A failed file_size sets `error` and returns a huge number, so this test has to come before
    // `size` is used.
    if (!in || error) return Failure("cannot be read");
    if (size == 0) return Failure("is empty");
    const Ends ends = ReadEnds(in, size);
    if (!in) return Failure("cannot be read");
    if (kind == "png") return CheckPng(ends);
    if (kind == "svg") return CheckSvg(ends);
    // Clips arrive with the kind "sound", so the extension decides here; other sound formats pass
    // once they are readable and not empty.
    if (file.extension() == ".wav") return CheckWav(ends);
    return {};
}

}  // namespace

Result<> CheckSceneFiles(const Scene& scene, const std::filesystem::path& assetFolder) {
    for (const SpriteInfo& sprite : scene.sprites()) {
        const std::string& source = sprite.source;
        const std::string_view kind = std::string_view(source).substr(0, 3);
        // The length is tested first, so source[3] exists and a path of at least one character
        // follows the colon: "png:a.png" gives the kind "png" and the file "a.png".
        if (source.size() <= 4 || source[3] != ':' || (kind != "png" && kind != "svg")) continue;  // drawn shapes
        const std::filesystem::path file = assetFolder / source.substr(4);
        if (const Result<> whole = CheckFile(file, kind); !whole)
            return Failure("the picture " + file.string() + " of sprite \"" + sprite.name + "\" " + whole.error());
    }
    for (const auto& [name, path] : scene.clips()) {
        const std::filesystem::path file = assetFolder / path;
        if (const Result<> whole = CheckFile(file, "sound"); !whole)
            return Failure("the sound " + file.string() + " of clip \"" + name + "\" " + whole.error());
    }
    return {};
}

Result<> CheckFonts() {
    // Latin, Greek and Cyrillic; Arabic; Chinese, Japanese and Korean.
    static constexpr std::array<const char*, 3> kFamilies = {"Noto Sans", "Noto Sans Arabic", "Noto Sans CJK JP"};
    // The configuration text is drawn with later, loaded once for both.
    if (!FcInit()) return Failure("the font configuration cannot be loaded");
    FcConfig* config = FcConfigGetCurrent();
    std::string problem;
    for (const char* family : kFamilies) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* found = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // Fontconfig answers with the nearest font it has when a family is absent, so a match
        // alone proves nothing: its first family name must equal the one asked for.
        if (!match || FcPatternGetString(match, FC_FAMILY, 0, &found) != FcResultMatch ||
            std::strcmp(reinterpret_cast<const char*>(found), family) != 0) {
            problem = std::string("the font \"") + family + "\" is not installed";
        } else if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // One font file can hold several faces; the index picks the one that was matched.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            int count = 0;
            // Reads the font's tables: a file cut short or damaged since the font cache was made fails here.
            FcPattern* query = FcFreeTypeQuery(file, index, nullptr, &count);
            if (!query) problem = std::string("the font file ") + reinterpret_cast<const char*>(file) + " of \"" + family +
                                  "\" cannot be read";
            else FcPatternDestroy(query);
        }
        // `found` and `file` point into `match`, so the message is built before this, and both
        // patterns are freed before the return below.
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        if (!problem.empty()) return Failure(std::move(problem));
    }
    return {};
}

}  // namespace residue
