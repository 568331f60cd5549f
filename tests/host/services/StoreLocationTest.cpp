/*
 * Checks how StoreLocation::Resolve derives the store's file, the older file and the state folder
 * from a flag and the environment, and how CreateFolder then makes the folder. Resolving takes its
 * environment as an argument, so made-up paths in a FakeEnv are enough. The tests of CreateFolder
 * need real folders and work inside a TempFolder.
 */
#include "host/services/StoreLocation.h"

#include <gtest/gtest.h>

#include <map>

#include "TempFolder.h"
#include "FakeEnvironment.h"

namespace residue {
namespace {

using testing::FakeEnv;

// One row of the table below: the inputs to Resolve and the three paths it must give. An empty
// older path means that there is no earlier place to look in, as when a flag is given.
struct LocationCase {
    const char* what;
    std::string flag;
    std::map<std::string, std::string> env;
    std::string expected;
    std::string older;  // where earlier versions kept it
    std::string state;  // where the window's place is kept
};

TEST(StoreLocation, ResolvesInOrderOfPrecedence) {
    // A variable that is empty or relative counts as unset: XDG_DATA_HOME "xdg" with HOME
    // "/home/u" gives a file below /home/u/.local/share. The flag differs, as a relative one is
    // kept as it stands.
    const std::vector<LocationCase> cases = {
        {"flag wins", "/data/dir", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/data/dir/store.sqlite", "",
         "/data/dir"},
        {"relative flag kept", "rel/dir", {{"HOME", "/home/u"}}, "rel/dir/store.sqlite", "", "rel/dir"},
        {"xdg", "", {{"XDG_DATA_HOME", "/xdg"}, {"XDG_STATE_HOME", "/state"}, {"HOME", "/home/u"}},
         "/xdg/org.residue.aminoacids/store.sqlite", "/xdg/residue/store.sqlite", "/state/org.residue.aminoacids"},
        {"empty xdg", "", {{"XDG_DATA_HOME", ""}, {"XDG_STATE_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/org.residue.aminoacids/store.sqlite", "/home/u/.local/share/residue/store.sqlite",
         "/home/u/.local/state/org.residue.aminoacids"},
        {"relative xdg ignored", "", {{"XDG_DATA_HOME", "xdg"}, {"XDG_STATE_HOME", "state"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/org.residue.aminoacids/store.sqlite", "/home/u/.local/share/residue/store.sqlite",
         "/home/u/.local/state/org.residue.aminoacids"},
        {"home", "", {{"HOME", "/home/u"}}, "/home/u/.local/share/org.residue.aminoacids/store.sqlite",
         "/home/u/.local/share/residue/store.sqlite", "/home/u/.local/state/org.residue.aminoacids"},
    };
    for (const LocationCase& c : cases) {
        const StoreLocation location = StoreLocation::Resolve(c.flag, FakeEnv(c.env));
        // Compared as strings, since comparing paths would let a doubled slash pass.
        EXPECT_EQ(location.file().string(), c.expected) << c.what;
        EXPECT_EQ(location.olderFile().string(), c.older) << c.what;
        EXPECT_EQ(location.stateFolder().string(), c.state) << c.what;
    }
}

TEST(StoreLocation, RelativeHomeIsIgnored) {
    const auto location = StoreLocation::Resolve("", FakeEnv({{"HOME", "not/absolute"}}));
    // The fallback folder is not pinned down, only that it is absolute and owes nothing to the
    // rejected HOME.
    EXPECT_TRUE(location.file().is_absolute()) << location.file();
    EXPECT_EQ(location.file().string().find("not/absolute"), std::string::npos) << location.file();
}

TEST(StoreLocation, MissingHomeIsNeverCreated) {
    testing::TempFolder temp;
    const std::filesystem::path home = temp / "gone";
    const auto location = StoreLocation::Resolve("", FakeEnv({{"HOME", home.string()}}));
    const Result<> made = location.CreateFolder();
    // The error text may be read only after a failure, so the test stops here if the folder was
    // made.
    ASSERT_FALSE(made);
    const std::string& error = made.error();
    EXPECT_NE(error.find(home.string()), std::string::npos) << error;
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(home));

    // The same location succeeds once the home exists, so the check is made at each CreateFolder
    // call and not in Resolve.
    std::filesystem::create_directory(home);
    EXPECT_TRUE(location.CreateFolder()) << "below an existing home the folders are made";
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/org.residue.aminoacids"));
}

TEST(StoreLocation, WithoutHomeStillGivesAnAbsoluteFile) {
    const auto location = StoreLocation::Resolve("", FakeEnv({}));
    EXPECT_TRUE(location.file().is_absolute());
    EXPECT_EQ(location.file().filename(), "store.sqlite");
}

TEST(StoreLocation, CreatesNestedFolders) {
    testing::TempFolder temp;
    // Neither a nor a/b exists. Missing parents below XDG_DATA_HOME are created, unlike a missing
    // home.
    const auto location = StoreLocation::Resolve("", FakeEnv({{"XDG_DATA_HOME", (temp / "a/b").string()}}));
    EXPECT_TRUE(location.CreateFolder());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b/org.residue.aminoacids"));
    EXPECT_TRUE(location.CreateFolder()) << "an existing folder is fine";
}

TEST(StoreLocation, FolderThatCannotBeMadeIsOneLine) {
    testing::TempFolder temp;
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions.
    testing::WriteBytes(temp / "file", "x");
    const auto location = StoreLocation::Resolve((temp / "file" / "sub").string(), FakeEnv({}));
    const Result<> made = location.CreateFolder();
    ASSERT_FALSE(made);
    const std::string& error = made.error();
    EXPECT_NE(error.find((temp / "file" / "sub").string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace residue
