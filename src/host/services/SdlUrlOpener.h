#pragma once

// Opens web and store addresses with the desktop's handler, through
// SDL_OpenURL (on Linux it starts xdg-open with the address as its one
// argument, no shell, and does not wait for it). Only http, https, market and
// appstream addresses without control characters are handed over; anything
// else is refused.
//
// SDL reports only whether the handler could be started, not whether it
// opened anything, so an address is handed over only when the desktop has a
// program for its scheme (a browser for https, a software centre for
// appstream) and xdg-open is there to start it. Open's outcome says whether
// it was handed over, and if not, why.

#include <functional>
#include <string>
#include <string_view>

#include "host/Result.h"
#include "platform/Services.h"

namespace residue {

class SdlUrlOpener final : public AddressOpener {
public:
    // Whether a program on the desktop opens addresses of this scheme.
    using HandlerCheck = std::function<bool(std::string_view scheme)>;
    // Starts the handler for the address, or says why it could not.
    using Launcher = std::function<Result<>(const std::string& address)>;

    explicit SdlUrlOpener(HandlerCheck hasHandler = DesktopHandlesScheme, Launcher launch = LaunchWithSdl);

    OpenOutcome Open(std::string_view address) override;

    static bool IsOpenableAddress(std::string_view address);
    // The desktop's default program for the scheme (as GIO finds it in the
    // desktop's application database), and xdg-open on the PATH.
    static bool DesktopHandlesScheme(std::string_view scheme);
    static Result<> LaunchWithSdl(const std::string& address);

private:
    HandlerCheck hasHandler_;
    Launcher launch_;
};

}  // namespace residue
