#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"

namespace residue {

// Opens web and store addresses with the desktop's handler: starts
// `xdg-open ADDRESS` directly (no shell, the address is one argument) and does
// not wait for it. The child is reaped in the background so that none is
// left as a zombie. Only http, https and market addresses without control
// characters are passed on; anything else is refused, and Open says why.
class XdgOpener final : public AddressOpener {
public:
    explicit XdgOpener(std::string program = "xdg-open");
    ~XdgOpener() override;
    XdgOpener(const XdgOpener&) = delete;
    XdgOpener& operator=(const XdgOpener&) = delete;

    OpenOutcome Open(std::string_view address) override;

    static bool IsOpenableAddress(std::string_view address);

    // The process started by the last successful Open, or 0.
    pid_t lastChild() const { return lastChild_; }

private:
    // Children that could not get a waiting thread, reaped on later calls.
    void ReapFinished();

    std::string program_;
    pid_t lastChild_ = 0;
    std::vector<pid_t> unreaped_;
};

}  // namespace residue
