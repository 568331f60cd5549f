#pragma once

// The command line of `residue`: flags, their values and how they combine.
// Parsing only; main() acts on the result.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Result.h"
#include "platform/DemoLauncher.h"

namespace residue {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool stats = false;
    bool tools = false;
    std::optional<PixelSize> size;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> systemLanguage;
    std::optional<int> memoryMB;
    std::optional<std::filesystem::path> script;
    std::optional<long long> frames;
    std::optional<std::filesystem::path> screenshotsDir;
    std::optional<DemoMode> demo;
    std::optional<int> demoLanguages;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> exportProgress;  // write the progress there and exit
    std::optional<std::filesystem::path> importProgress;  // merge that export into the store and exit
    std::optional<std::filesystem::path> traceStore;
    // Headless only: "fixed:...", "jitter:..." or a file of frame intervals.
    std::optional<std::string> frameTimes;
};

// The options, or one plain line (without the program name) saying what is wrong.
Result<CommandLine> ParseCommandLine(const std::vector<std::string_view>& arguments);

// "WxH" with both sides whole numbers from 1 to 16384.
std::optional<PixelSize> ParsePixelSize(std::string_view text);

// The --help text.
std::string UsageText();
// The line that follows an error on standard error.
inline constexpr const char* kUsageHint = "Try 'residue --help' for the list of options.";

}  // namespace residue
