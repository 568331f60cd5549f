/*
 * Answers, from text and device nodes, the questions that decide between software and renderer
 * drawing.
 */
#include "host/runtime/WindowDrawingChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace residue {

std::optional<WindowDrawing> ParseWindowDrawing(std::string_view value) {
    // Empty text counts as auto, so a caller can pass "" for an unset variable.
    if (value.empty() || value == "auto") return WindowDrawing::Automatic;
    if (value == "software") return WindowDrawing::Software;
    if (value == "renderer") return WindowDrawing::Renderer;
    return std::nullopt;
}

bool IsSoftwareOpenGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // Taking unsigned char keeps tolower defined for bytes above 127, which a signed char would
    // pass as negative.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool MayHaveGraphicsProcessor() {
#if defined(__linux__)
    std::error_code error;
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("card", 0) == 0 || entry.path().filename().string().rfind("render", 0) == 0)
            return true;
    return std::filesystem::exists("/dev/nvidia0", error) || std::filesystem::exists("/dev/nvidiactl", error);
#else
    return true;
#endif
}

}  // namespace residue
