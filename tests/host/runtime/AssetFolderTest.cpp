/*
 * Checks how the program finds its assets and its sound module, starting from the folder the
 * binary sits in. The tests with a TempFolder lay out a small tree on disk, ask FindAssetFolder or
 * FindSoundModule, and compare the answer with a path built by hand. In these trees a copy beside
 * the binary wins over the installed one, which is reached by a path relative to the binary's
 * folder. The lookup depends on what exists at that moment, so the tree must be made before the
 * call.
 */
#include "host/runtime/AssetFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "host/services/TempFolder.h"

namespace residue {
namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    std::vector<const char*> folders;  // made under the root before the lookup
    // Written after the folders; a file's parent must be listed there, because an ofstream creates
    // no directories.
    std::vector<const char*> files;
    const char* expected;              // relative to the root; empty: none found
};

// The binary always sits in <root>/prefix/bin.
const Layout kLayouts[] = {
    {"build tree", {"prefix/bin/assets"}, {}, "prefix/bin/assets"},
    {"installed", {"prefix/bin", "prefix/share/residue"}, {}, "prefix/share/residue"},
    {"build tree wins over an install beside it", {"prefix/bin/assets", "prefix/share/residue"}, {},
     "prefix/bin/assets"},
    {"a file named assets is no folder", {"prefix/bin", "prefix/share/residue"}, {"prefix/bin/assets"},
     "prefix/share/residue"},
    {"nothing there", {"prefix/bin", "prefix/share"}, {}, ""},
};

TEST(AssetFolder, IsFoundFromTheProgramsOwnFolder) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        const testing::TempFolder root;
        for (const char* folder : layout.folders) fs::create_directories(root.path() / folder);
        for (const char* file : layout.files) std::ofstream(root.path() / file) << "x";

        // The last argument starts from the binary's folder: prefix/bin with ../share/residue
        // leads to prefix/share/residue.
        const Result<fs::path> choice = FindAssetFolder(std::nullopt, root.path() / "prefix/bin", "../share/residue");
        if (*layout.expected) {
            ASSERT_TRUE(choice) << choice.error();
            // Paths compare element by element without asking the disk, so the result must come
            // back with its ".." already resolved.
            EXPECT_EQ(*choice, root.path() / layout.expected);
        } else {
            // The streamed text is evaluated only when the assertion fails, which is when there is
            // a folder to dereference.
            ASSERT_FALSE(choice) << *choice;
            // One line that names where the assets were looked for.
            const std::string& error = choice.error();
            EXPECT_NE(error.find((root.path() / "prefix/share/residue").string()), std::string::npos) << error;
            EXPECT_NE(error.find((root.path() / "prefix/bin/assets").string()), std::string::npos) << error;
            EXPECT_NE(error.find("--assets"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST(AssetFolder, AFolderGivenOnTheCommandLineWinsEvenWhenMissing) {
    const testing::TempFolder root;
    fs::create_directories(root.path() / "bin/assets");
    // The given path comes back as written, still relative and unchecked, although bin/assets
    // exists and would otherwise be found.
    const Result<fs::path> choice = FindAssetFolder(fs::path("elsewhere"), root.path() / "bin", "../share/residue");
    ASSERT_TRUE(choice) << choice.error();
    EXPECT_EQ(*choice, fs::path("elsewhere"));
}

TEST(AssetFolder, AnInstallLayoutWithOtherFoldersIsFollowed) {
    const testing::TempFolder root;
    fs::create_directories(root.path() / "opt/residue/bin");
    fs::create_directories(root.path() / "opt/residue/data/residue");
    const Result<fs::path> choice = FindAssetFolder(std::nullopt, root.path() / "opt/residue/bin", "../data/residue");
    ASSERT_TRUE(choice) << choice.error();
    EXPECT_EQ(*choice, root.path() / "opt/residue/data/residue");
}

}  // namespace
}  // namespace residue

namespace residue {
namespace {

TEST(SoundModule, IsBesideABuildTreesProgramElseInTheInstalledPlace) {
    const testing::TempFolder root;
    const fs::path bin = root.path() / "prefix/bin";
    fs::create_directories(bin);
    fs::create_directories(root.path() / "prefix/lib/residue");
    const fs::path installed = root.path() / "prefix/lib/residue/residue-sound.so";
    std::ofstream(installed) << "x";
    EXPECT_EQ(FindSoundModule(bin, "../lib/residue/residue-sound.so"), installed);
    // Written only after the first lookup: with both files present from the start, the installed
    // place would go unchecked.
    std::ofstream(bin / "residue-sound.so") << "x";
    EXPECT_EQ(FindSoundModule(bin, "../lib/residue/residue-sound.so"), bin / "residue-sound.so");
}

TEST(SoundModule, ThisBuildsProgramFindsItsModule) {
    // The test program has the build's module beside it, as the app binary does.
    EXPECT_TRUE(fs::is_regular_file(FindSoundModule())) << FindSoundModule();
}

}  // namespace
}  // namespace residue
