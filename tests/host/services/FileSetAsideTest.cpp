/*
 * Checks how a file is moved out of the way without ever replacing another. RenameNoReplace is the
 * base step and reports an errno value, MoveAsideUnique finds a free labelled name beside the
 * file, and MoveAsideWithCompanions moves a file and its suffixed neighbours as one unit. The last
 * of these accepts a renamer, through which the tests make chosen renames fail and watch the way
 * back. Real files in a temporary folder are used throughout, and contents are compared as well as
 * names.
 */
#include "host/services/FileSetAside.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace residue {
namespace {

TEST(FileSetAside, RenameNeverReplacesAnExistingFile) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "a", "first");
    testing::WriteBytes(folder / "b", "second");
    // A plain rename would silently replace "b" on POSIX systems. Here the taken name comes back
    // as EEXIST and both files keep their contents.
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

// The same name is set aside five times in quick succession, so a new name built from the label
// and the time alone could repeat.
TEST(FileSetAside, ManyFilesInOneSecondAllKeepTheirOwnNames) {
    testing::TempFolder folder;
    std::set<std::filesystem::path> names;
    for (int i = 0; i < 5; ++i) {
        testing::WriteBytes(folder / "f", std::to_string(i));
        const Result<std::filesystem::path> moved = MoveAsideUnique(folder / "f", "old");
        ASSERT_TRUE(moved) << moved.error();
        names.insert(*moved);
    }
    // The set would hold fewer than five names had one been given twice. The contents are then
    // compared too, to show that each name still holds the file that was moved to it.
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

// A store with its journals, set aside together: each journal keeps its
// pairing with the store (the new name plus its suffix).
TEST(FileSetAside, CompanionsGoWithTheirFile) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "store.sqlite";
    testing::WriteBytes(file, "store");
    testing::WriteBytes(folder / "store.sqlite-journal", "journal");
    testing::WriteBytes(folder / "store.sqlite-shm", "index");
    // There is no "-wal" file here, and a companion that does not exist is skipped without failing
    // the move.
    const Result<std::filesystem::path> moved = MoveAsideWithCompanions(file, "unreadable", {"-journal", "-wal", "-shm"});
    ASSERT_TRUE(moved) << moved.error();
    EXPECT_EQ(testing::ReadBytes(*moved), "store");
    EXPECT_EQ(testing::ReadBytes(moved->string() + "-journal"), "journal");
    EXPECT_EQ(testing::ReadBytes(moved->string() + "-shm"), "index");
    EXPECT_FALSE(std::filesystem::exists(moved->string() + "-wal"));
    for (const char* left : {"store.sqlite", "store.sqlite-journal", "store.sqlite-wal", "store.sqlite-shm"})
        EXPECT_FALSE(std::filesystem::exists(folder / left)) << left;
}

// When any companion cannot be moved, the file and every companion are back
// where they were, bytes and names, and the failure names the one that stuck.
TEST(FileSetAside, ACompanionThatCannotMoveKeepsEverythingWhereItWas) {
    const std::vector<std::string> companions{"-journal", "-wal", "-shm"};
    // Each companion takes its turn as the one that sticks, so the way back is tried wherever in
    // the order the failure comes.
    for (const std::string& stuck : companions) {
        testing::TempFolder folder;
        const std::filesystem::path file = folder / "store.sqlite";
        testing::WriteBytes(file, "store");
        for (const std::string& suffix : companions) testing::WriteBytes(file.string() + suffix, suffix);
        // Only the rename away from the stuck file's original name is refused. The renames that
        // bring the others back start from the new names and therefore go through.
        const NoReplaceRenamer renamer = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
            return from.string() == file.string() + stuck ? EPERM : RenameNoReplace(from, to);
        };
        const Result<std::filesystem::path> moved =
            MoveAsideWithCompanions(file, "unreadable", {"-journal", "-wal", "-shm"}, renamer);
        ASSERT_FALSE(moved) << stuck;
        EXPECT_EQ(moved.error(), "cannot rename " + file.string() + stuck + ": " + std::strerror(EPERM) +
                                     "; nothing was moved");
        EXPECT_EQ(testing::ReadBytes(file), "store") << stuck;
        for (const std::string& suffix : companions)
            EXPECT_EQ(testing::ReadBytes(file.string() + suffix), suffix) << stuck << " / " << suffix;
        // Four entries are the store and its three companions. One more would mean that a copy or
        // a leftover under a new name had stayed behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 4) << stuck;
    }
}

// Should even the way back fail, the line says where each file now is.
TEST(FileSetAside, AFileThatCannotGoBackIsNamed) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "store.sqlite";
    testing::WriteBytes(file, "store");
    testing::WriteBytes(folder / "store.sqlite-wal", "log");
    bool movedOnce = false;
    const NoReplaceRenamer renamer = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
        // The store's first move succeeds and every later call fails. The sequence is: the store
        // goes to its new name, the log is refused, and the store's return is refused as well.
        if (from == file && !movedOnce) {
            movedOnce = true;
            return RenameNoReplace(from, to);
        }
        return EPERM;  // the log cannot move, and nothing moves back either
    };
    const Result<std::filesystem::path> moved = MoveAsideWithCompanions(file, "unreadable", {"-wal"}, renamer);
    ASSERT_FALSE(moved);
    const std::string& line = moved.error();
    // The message has to carry both facts: which rename failed first, and under which name the
    // store can now be found. The end of the new name is not fixed, so the check stops at the
    // label and its dash.
    EXPECT_NE(line.find("cannot rename " + file.string() + "-wal"), std::string::npos) << line;
    EXPECT_NE(line.find(file.string() + " stays at " + file.string() + ".unreadable-"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(testing::ReadBytes(folder / "store.sqlite-wal"), "log");
}

}  // namespace
}  // namespace residue
