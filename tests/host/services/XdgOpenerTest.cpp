/*
 * Tests that XdgOpener passes an accepted address unchanged to a handler program, refuses others
 * without starting anything, and reports a handler that cannot start. Where a handler must run, a
 * shell script takes its place and records its arguments in a file. It runs as a separate process,
 * so the tests poll for its file and its /proc entry.
 */
#include "host/services/XdgOpener.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "TempFolder.h"

namespace residue {
namespace {

using namespace std::chrono_literals;

TEST(XdgOpener, OnlyWebAndStoreAddressesAreOpenable) {
    // The scheme is matched in either case and needs something after it. Control characters are
    // refused wherever they stand, including \xc2\x85, the UTF-8 form of U+0085, while spaces and
    // other non-ASCII letters pass.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://residue-app.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=org.residue.aminoacids", true},
        {"https://example.org/a b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"", false},
        {"https://example.org/\nsecond line", false},
        {"https://example.org/\x1b[31m", false},
        {"https://example.org/\x7f", false},
        {"https://example.org/\xc2\x85", false},
        {"https://example.org/ünïcode", true},
    };
    for (const auto& [address, openable] : cases)
        EXPECT_EQ(XdgOpener::IsOpenableAddress(address), openable) << address;
}

// A stand-in for xdg-open that writes its arguments to a file.
struct FakeHandler {
    testing::TempFolder folder;
    std::filesystem::path script = folder / "fake-open";
    std::filesystem::path output = folder / "arguments";

    FakeHandler() {
        // Writes the argument count and the first argument, then renames the file into place, so a
        // waiting test never reads half of it.
        testing::WriteBytes(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + output.string() + ".part'\nmv '" +
                                        output.string() + ".part' '" + output.string() + "'\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    // Waits for the handler's output; "" when it never came.
    std::string WaitForOutput() const {
        // Polls for at most 500 times 10 ms, about five seconds.
        for (int i = 0; i < 500 && !std::filesystem::exists(output); ++i) std::this_thread::sleep_for(10ms);
        return testing::ReadBytes(output);
    }
};

// A process keeps its /proc entry until its parent has waited for it, so a vanished entry means it
// was reaped and not just finished.
bool ProcessGone(pid_t pid) {
    for (int i = 0; i < 500; ++i) {
        if (!std::filesystem::exists("/proc/" + std::to_string(pid))) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(XdgOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    FakeHandler handler;
    XdgOpener opener(handler.script.string());
    // A shell would split this at the space and act on the semicolon, ampersand, $() and
    // backticks. The expected count of 1 shows that none of that happened.
    const std::string address = "https://example.org/?q=a b;echo hi&x=$(id)`id`'\"";
    const OpenOutcome outcome = opener.Open(address);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(handler.WaitForOutput(), "1|" + address);
}

TEST(XdgOpener, LeavesNoZombie) {
    FakeHandler handler;
    XdgOpener opener(handler.script.string());
    opener.Open("market://details?id=org.residue.aminoacids");
    // Must stop the test: with 0 there is no /proc/0, and ProcessGone would pass without a child.
    ASSERT_NE(opener.lastChild(), 0);
    EXPECT_EQ(handler.WaitForOutput(), "1|market://details?id=org.residue.aminoacids");
    // A finished child that nobody waited for would stay in /proc as a zombie.
    EXPECT_TRUE(ProcessGone(opener.lastChild()));
}

TEST(XdgOpener, RefusedAddressStartsNothing) {
    FakeHandler handler;
    XdgOpener opener(handler.script.string());
    const OpenOutcome outcome = opener.Open("file:///etc/passwd");
    // Gives a handler started by mistake time to write its file before the check that there is
    // none.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(handler.output));
    EXPECT_EQ(opener.lastChild(), 0);
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.problem, "only web and store addresses are opened");
}

// A missing handler is a failure the caller hears of, with the reason.
TEST(XdgOpener, MissingHandlerIsReportedAsNotOpened) {
    XdgOpener opener("residue-no-such-program");
    const OpenOutcome outcome = opener.Open("https://example.org");
    EXPECT_EQ(opener.lastChild(), 0);
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.problem, "cannot start residue-no-such-program: No such file or directory");
}

}  // namespace
}  // namespace residue
