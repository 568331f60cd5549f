/*
 * Checks which addresses the host agrees to open, and how it hands them on. Open goes through
 * three stages: the address must be of an allowed kind, the desktop must have a program for its
 * scheme, and the launcher must succeed; the first stage to fail supplies the problem text.
 * FakeDesktop replaces the last two stages with functions that the test controls. The final two
 * tests run the real ones, GIO's search for a handler and SDL's launch, against files in a
 * temporary folder.
 */
#include "host/services/SdlUrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <set>
#include <thread>

#include "TempFolder.h"

namespace residue {
namespace {

using namespace std::chrono_literals;

// Schemes are compared without regard to case, and something must follow them: "https:" alone is
// refused. Control characters are refused too, including the two-byte U+0085, while spaces and
// other characters beyond ASCII pass.
TEST(SdlUrlOpener, OnlyWebAndStoreAddressesAreOpenable) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://residue-app.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=org.residue.aminoacids", true},
        {"appstream://org.residue.aminoacids", true},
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
        EXPECT_EQ(SdlUrlOpener::IsOpenableAddress(address), openable) << address;
}

// An opener whose desktop handles the schemes given and whose launcher records.
struct FakeDesktop {
    std::set<std::string> schemes;
    std::string launchError;
    std::vector<std::string> launched;
    // Both functions capture this object's address, so a FakeDesktop has to stay where it was
    // made; a copy's opener would still use the original's fields.
    SdlUrlOpener opener{[this](std::string_view scheme) { return schemes.contains(std::string(scheme)); },
                        [this](const std::string& address) -> Result<> {
                            // Recorded before the error is considered, so the list shows attempts
                            // and not just successes.
                            launched.push_back(address);
                            if (!launchError.empty()) return Failure(launchError);
                            return {};
                        }};
};

TEST(SdlUrlOpener, SaysWhetherTheAddressWasHandedToAProgramAndWhyNot) {
    FakeDesktop desktop;
    desktop.schemes = {"https"};
    const OpenOutcome web = desktop.opener.Open("https://residue-app.org");
    EXPECT_TRUE(web.opened);
    EXPECT_EQ(web.problem, "");
    const OpenOutcome store = desktop.opener.Open("appstream://org.residue.aminoacids");
    EXPECT_FALSE(store.opened) << "no software centre";
    EXPECT_EQ(store.problem, "no program on this desktop opens appstream addresses");
    // The desktop has no handler for "file" either, yet the message is the one about allowed
    // addresses. The kind of address is thus judged before the desktop is asked.
    const OpenOutcome file = desktop.opener.Open("file:///etc/passwd");
    EXPECT_FALSE(file.opened);
    EXPECT_EQ(file.problem, "only web and store addresses are opened");
    // Only the first address got as far as the launcher; the other two were turned down before it.
    EXPECT_EQ(desktop.launched, std::vector<std::string>{"https://residue-app.org"});
    desktop.launchError = "fork() failed: Resource temporarily unavailable";
    const OpenOutcome failed = desktop.opener.Open("https://residue-app.org/privacy");
    EXPECT_FALSE(failed.opened);
    EXPECT_EQ(failed.problem, "fork() failed: Resource temporarily unavailable");
}

// The desktop's program for a scheme, from a desktop entry in a data folder of
// the test's own (GIO reads the folders when first asked, in this process only).
TEST(SdlUrlOpener, TheDesktopsProgramsAreFoundByScheme) {
    testing::TempFolder data;
    std::filesystem::create_directories(data / "applications");
    testing::WriteBytes(data / "applications/residue-test-handler.desktop",
                        "[Desktop Entry]\nType=Application\nName=Test handler\nExec=true %u\n"
                        "MimeType=x-scheme-handler/residue-test;\n");
    testing::WriteBytes(data / "applications/mimeapps.list",
                        "[Default Applications]\nx-scheme-handler/residue-test=residue-test-handler.desktop\n");
    // The three variables must be set before GIO first looks for programs in this process. The
    // data folders then hold nothing but the test's own entry, so the programs installed on the
    // machine cannot affect the answers.
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (data / "applications").c_str(), 1);
    setenv("XDG_DATA_DIRS", (data / "none").c_str(), 1);
    testing::WriteBytes(data / "xdg-open", "#!/bin/sh\n");
    std::filesystem::permissions(data / "xdg-open", std::filesystem::perms::owner_all);
    // The handler's own program must be found too, or GIO takes it as not installed.
    const std::string path = data.path().string() + ":/usr/bin:/bin";
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(SdlUrlOpener::DesktopHandlesScheme("residue-test"));
    EXPECT_FALSE(SdlUrlOpener::DesktopHandlesScheme("residue-nothing-opens-this"));
}

// SDL starts xdg-open with the address as its one argument, no shell between.
TEST(SdlUrlOpener, SdlPassesTheAddressAsOneArgumentWithoutAShell) {
    testing::TempFolder folder;
    const std::filesystem::path output = folder / "arguments";
    // The script writes to a ".part" file and then renames it. The output appears under its final
    // name only when complete, so the waiting loop below cannot read half of it.
    testing::WriteBytes(folder / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + output.string() +
                                                 ".part'\nmv '" + output.string() + ".part' '" + output.string() +
                                                 "'\n");
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // The test's folder comes first, so its xdg-open is found ahead of an installed one. The usual
    // folders stay in the path because the script needs mv.
    const std::string path = folder.path().string() + ":/usr/bin:/bin";
    setenv("PATH", path.c_str(), 1);
    // A shell would split this at the space and the semicolon and run the touch command, which
    // would leave a file behind.
    const std::string address = "https://example.org/a b;$(touch " + (folder / "pwned").string() + ")";
    EXPECT_TRUE(SdlUrlOpener::LaunchWithSdl(address));
    // The launch does not wait for the script to finish, so the test looks for the output every 10
    // ms, up to 500 times, which is about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(output); ++i) std::this_thread::sleep_for(10ms);
    // The 1 is the number of arguments the script received, and the text after the bar is the
    // first of them, unchanged.
    EXPECT_EQ(testing::ReadBytes(output), "1|" + address);
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

}  // namespace
}  // namespace residue
