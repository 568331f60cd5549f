#pragma once

// Device queries on a desktop: the system language from the locale
// variables, memory from /proc/meminfo, the screen size from the window, and
// Escape standing in for the back key. Each query can be overridden by a flag.

#include <optional>
#include <string>
#include <string_view>

#include "host/services/Environment.h"
#include "platform/Services.h"

namespace residue {

// MemTotal of a /proc/meminfo text in megabytes, or nothing when absent or unreadable.
std::optional<int> MemTotalMB(std::string_view meminfo);

class EnvDevice final : public Device {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Reports the system language given and the memory in `meminfo`; when
    // `meminfo` has no usable MemTotal, `fallbackMemoryMB` is reported.
    EnvDevice(std::string systemLanguage, std::string_view meminfo, int fallbackMemoryMB);

    // The language gettext would pick from the process's locale (through
    // GLib's list of its language names) and /proc/meminfo (the physical page
    // count from sysconf when that file cannot be read).
    static EnvDevice FromSystem();

    int SystemMemoryMB() const override { return memoryMB_; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    std::string SystemLanguage() const override { return language_; }
    bool HasBackKey() const override { return true; }
    bool BackKeyDown() const override { return backKeyDown_; }
    // The system clock and the time zone of TZ (or the system's).
    std::int64_t UtcMilliseconds() const override;
    int UtcOffsetMinutes(std::int64_t utcMs) const override;
    bool PrefersReducedMotion() const override { return prefersReducedMotion_; }

    void OverrideSystemLanguage(std::string language) { language_ = std::move(language); }
    void OverrideMemoryMB(int megabytes) { memoryMB_ = megabytes; }
    // The runtime keeps this at the window's size in pixels.
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Set by the runtime at the start of each frame.
    void SetBackKeyDown(bool down) { backKeyDown_ = down; }
    // The window asks the desktop; a headless run keeps to motion, the same on every machine.
    void SetPrefersReducedMotion(bool prefers) { prefersReducedMotion_ = prefers; }

private:
    std::string language_;
    int memoryMB_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    bool backKeyDown_ = false;
    bool prefersReducedMotion_ = false;
};

}  // namespace residue
