/*
 * Checks an address, then spawns the handler program and returns without waiting for it. A
 * detached thread waits for the child; when no thread can be started, the pid goes into unreaped_,
 * which is polled at the start of each Open and in the destructor. Success means that the program
 * was started, not that it opened the address.
 */
#include "host/services/XdgOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace residue {

namespace {

constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "market"};

bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        // U+0080..U+009F in UTF-8.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

// The thread holds only the pid, so it may outlive the XdgOpener. Throws std::system_error when no
// thread can be started, which Open handles.
void WaitInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

XdgOpener::XdgOpener(std::string program) : program_(std::move(program)) {}

// The scheme is the text before the first colon, compared in lower case: "HTTPS:x" passes, ":x"
// and "https:" do not.
bool XdgOpener::IsOpenableAddress(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) return false;
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool known = false;
    for (std::string_view allowed : kSchemes) known = known || scheme == allowed;
    return known && !HasControlCharacter(address);
}

OpenOutcome XdgOpener::Open(std::string_view address) {
    ReapFinished();
    const std::string argument(address);
    if (!IsOpenableAddress(address)) return {false, "only web and store addresses are opened"};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The handler's own messages would only clutter the app's output.
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Signals the app ignores would stay ignored in the new program, and blocked ones blocked, so
    // these return to their defaults and the mask is emptied.
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD, SIGHUP}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Its own process group: an interrupt meant for the app does not reach the browser.
    posix_spawnattr_setpgroup(&attributes, 0);
    // The mask, defaults and group set above take effect only through these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    // argv takes pointers to non-const char, hence a local copy that leaves program_ untouched.
    std::string program = program_;
    char* argv[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    // The error comes back as the return value, not in errno.
    const int error = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);

    if (error != 0) return {false, "cannot start " + program_ + ": " + std::strerror(error)};
    lastChild_ = child;
    try {
        WaitInBackground(child);
    } catch (const std::system_error&) {
        // No thread to spare: reap it at a later call instead.
        unreaped_.push_back(child);
    }
    return {true, {}};
}

void XdgOpener::ReapFinished() {
    std::erase_if(unreaped_, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        // A result of 0 means the child still runs and stays listed; ECHILD means there is nothing
        // left to wait for, so the entry goes too.
        return result == child || (result < 0 && errno == ECHILD);
    });
}

XdgOpener::~XdgOpener() { ReapFinished(); }

}  // namespace residue
