/*
 * Open passes an address through three gates and stops at the first that refuses: the scheme list
 * with the control character scan, then the handler check, then the launcher. The last two are
 * injected callables, so either can be replaced. Only a copy of the scheme is lowercased; the
 * launcher gets the address as given.
 */
#include "host/services/SdlUrlOpener.h"

#include <SDL_misc.h>
#include <SDL_error.h>
#include <gio/gio.h>

#include <array>
#include <cctype>

namespace residue {

namespace {

constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "market", "appstream"};

bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        // U+0080..U+009F in UTF-8.
        if (byte == 0xC2 && i + 1 < text.size()) {
            // U+0085 is C2 85 and is refused, while U+00A9 is C2 A9 and passes.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

// The scheme in lower case, or "" when the address has none.
std::string SchemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    // "https:" and ":x" both give "", which matches no entry of kSchemes.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) return "";
    std::string scheme(address.substr(0, colon));
    // tolower is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

// Both callables must be non-empty, since Open calls them without testing.
SdlUrlOpener::SdlUrlOpener(HandlerCheck hasHandler, Launcher launch)
    : hasHandler_(std::move(hasHandler)), launch_(std::move(launch)) {}

bool SdlUrlOpener::IsOpenableAddress(std::string_view address) {
    const std::string scheme = SchemeOf(address);
    bool known = false;
    for (std::string_view allowed : kSchemes) known = known || scheme == allowed;
    return known && !HasControlCharacter(address);
}

bool SdlUrlOpener::DesktopHandlesScheme(std::string_view scheme) {
    const std::string name(scheme);
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(name.c_str());
    if (!handler) return false;
    // The lookup hands over a reference, released here because only its existence matters.
    g_object_unref(handler);
    gchar* opener = g_find_program_in_path("xdg-open");
    const bool found = opener != nullptr;
    // g_free accepts null, so a missing program needs no branch.
    g_free(opener);
    return found;
}

Result<> SdlUrlOpener::LaunchWithSdl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return {};
    // Copied at once, as a later SDL call may overwrite the message.
    return Failure(std::string(SDL_GetError()));
}

OpenOutcome SdlUrlOpener::Open(std::string_view address) {
    if (!IsOpenableAddress(address)) return {false, "only web and store addresses are opened"};
    const std::string scheme = SchemeOf(address);
    if (!hasHandler_(scheme)) return {false, "no program on this desktop opens " + scheme + " addresses"};
    if (Result<> launched = launch_(std::string(address)); !launched) return {false, std::move(launched).error()};
    return {true, {}};
}

}  // namespace residue
