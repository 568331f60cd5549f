#include "host/services/FileSetAside.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "TempFolder.h"

namespace residue {
namespace {

TEST(FileSetAside, RenameNeverReplacesAnExistingFile) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "a", "first");
    testing::WriteBytes(folder / "b", "second");
    EXPECT_EQ(RenameNoReplace(folder / "a", folder / "b"), EEXIST);
    EXPECT_EQ(testing::ReadBytes(folder / "a"), "first");
    EXPECT_EQ(testing::ReadBytes(folder / "b"), "second");
    EXPECT_EQ(RenameNoReplace(folder / "a", folder / "c"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
    EXPECT_EQ(testing::ReadBytes(folder / "c"), "first");
}

TEST(FileSetAside, MovesBesideUnderALabelledName) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "store.sqlite", "old");
    const Result<std::filesystem::path> moved = MoveAsideUnique(folder / "store.sqlite", "unreadable");
    ASSERT_TRUE(moved) << moved.error();
    EXPECT_EQ(moved->parent_path(), folder.path());
    EXPECT_TRUE(moved->filename().string().starts_with("store.sqlite.unreadable-"));
    EXPECT_EQ(testing::ReadBytes(*moved), "old");
    EXPECT_FALSE(std::filesystem::exists(folder / "store.sqlite"));
}

TEST(FileSetAside, ManyFilesInOneSecondAllKeepTheirOwnNames) {
    testing::TempFolder folder;
    std::set<std::filesystem::path> names;
    for (int i = 0; i < 5; ++i) {
        testing::WriteBytes(folder / "f", std::to_string(i));
        const Result<std::filesystem::path> moved = MoveAsideUnique(folder / "f", "old");
        ASSERT_TRUE(moved) << moved.error();
        names.insert(*moved);
    }
    ASSERT_EQ(names.size(), 5u);
    std::set<std::string> contents;
    for (const auto& name : names) contents.insert(testing::ReadBytes(name));
    EXPECT_EQ(contents, (std::set<std::string>{"0", "1", "2", "3", "4"}));
}

TEST(FileSetAside, MissingFileIsAnError) {
    testing::TempFolder folder;
    const Result<std::filesystem::path> moved = MoveAsideUnique(folder / "absent", "old");
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.error(), "");
}

}  // namespace
}  // namespace residue
