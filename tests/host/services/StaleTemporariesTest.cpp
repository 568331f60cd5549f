// Temporaries a dead writer left are removed; everything else in the folder
// stays: other programs' files (even with a name close to ours), links,
// folders, a temporary another instance is still writing, and one made a
// moment ago whose writer may not have taken its lock yet.

#include "host/services/StaleTemporaries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "host/services/AtomicFile.h"

namespace residue {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

namespace fs = std::filesystem;

// Makes a file as a writer that died an hour ago left it.
void LeaveOldFile(const fs::path& file, const std::string& bytes = "cut short") {
    WriteBytes(file, bytes);
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(StaleTemporaries, NamesAreOursOnlyInFull) {
    struct Case {
        const char* name;
        const char* forName;
        bool ours;
    };
    const Case cases[] = {
        {".shot.png.residue-Ab12Cd", "", true},
        {".shot.png.residue-Ab12Cd", "shot.png", true},
        {".shot.png.residue-Ab12Cd", "shot", false},
        {".a.b.residue-000000", "a.b", true},
        {"..residue-Ab12Cd", "", false},           // no file name in it
        {".shot.png.Ab12Cd", "", false},           // the common pattern other programs use too
        {"shot.png.residue-Ab12Cd", "", false},    // not hidden
        {".shot.png.residue-Ab12C", "", false},    // too short
        {".shot.png.residue-Ab12Cde", "", false},  // too long
        {".shot.png.residue-Ab12C_", "", false},   // not what mkstemp makes
        {".shot.png.residue-Ab12Cd.bak", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOurTemporaryName(c.name, c.forName), c.ours) << c.name;
    // What the writer makes is what is looked for.
    const std::string made = fs::path(TemporaryTemplateFor(fs::path("dir") / "shot.png")).filename().string();
    EXPECT_EQ(made, ".shot.png.residue-XXXXXX");
    EXPECT_TRUE(IsOurTemporaryName(".shot.png.residue-" + std::string("q1W2e3"), "shot.png"));
}

TEST(StaleTemporaries, OnlyDeadWritersTemporariesGo) {
    TempFolder folder;
    LeaveOldFile(folder / ".store.csv.residue-a1B2c3");
    LeaveOldFile(folder / ".window-geometry.residue-ZZZZZZ");
    // Kept: other programs' files, ours that are no regular file, recent ones.
    LeaveOldFile(folder / ".store.csv.a1B2c3", "someone else's");
    LeaveOldFile(folder / "notes.txt", "the learner's notes");
    LeaveOldFile(folder / "outside.txt", "pointed at");
    fs::create_symlink("outside.txt", folder / ".link.residue-L1nk00");
    fs::create_directory(folder / ".dir.residue-D1r000");
    ASSERT_EQ(mkfifo((folder / ".pipe.residue-P1pe00").c_str(), 0600), 0);
    WriteBytes(folder / ".fresh.residue-Fr3sh0", "being made now");

    EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 2);
    EXPECT_FALSE(fs::exists(folder / ".store.csv.residue-a1B2c3"));
    EXPECT_FALSE(fs::exists(folder / ".window-geometry.residue-ZZZZZZ"));
    for (const char* kept : {".store.csv.a1B2c3", "notes.txt", "outside.txt", ".link.residue-L1nk00",
                             ".dir.residue-D1r000", ".pipe.residue-P1pe00", ".fresh.residue-Fr3sh0"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / kept))) << kept;
    EXPECT_EQ(ReadBytes(folder / "outside.txt"), "pointed at");
}

TEST(StaleTemporaries, OneFileNamedLeavesTheOthers) {
    TempFolder folder;
    LeaveOldFile(folder / ".a.png.residue-aaaaaa");
    LeaveOldFile(folder / ".b.png.residue-bbbbbb");
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), "a.png"), 1);
    EXPECT_FALSE(fs::exists(folder / ".a.png.residue-aaaaaa"));
    EXPECT_TRUE(fs::exists(folder / ".b.png.residue-bbbbbb"));
}

TEST(StaleTemporaries, ATemporaryStillHeldByItsWriterStays) {
    TempFolder folder;
    const fs::path held = folder / ".shot.png.residue-H3ld00";
    LeaveOldFile(held);
    // Another instance writing it: a lock on an open file of its own.
    const int fd = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 0);
    EXPECT_TRUE(fs::exists(held));
    close(fd);  // that writer died
    EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 1);
    EXPECT_FALSE(fs::exists(held));
}

TEST(StaleTemporaries, AFolderThatCannotBeReadRemovesNothing) {
    TempFolder folder;
    EXPECT_EQ(RemoveStaleTemporaries(folder / "missing"), 0);
    WriteBytes(folder / "file", "not a folder");
    EXPECT_EQ(RemoveStaleTemporaries(folder / "file"), 0);
    EXPECT_TRUE(fs::exists(folder / "file"));
}

TEST(StaleTemporaries, WritingAFileRemovesWhatAnEarlierWriterOfItLeft) {
    TempFolder folder;
    LeaveOldFile(folder / ".progress.csv.residue-0ld000");
    LeaveOldFile(folder / ".other.csv.residue-0ld000");
    ASSERT_TRUE(WriteFileAtomically(folder / "progress.csv", "new", 3));
    EXPECT_EQ(ReadBytes(folder / "progress.csv"), "new");
    EXPECT_FALSE(fs::exists(folder / ".progress.csv.residue-0ld000"));
    EXPECT_TRUE(fs::exists(folder / ".other.csv.residue-0ld000")) << "another file's temporary is left to its writer";
}

TEST(StaleTemporaries, AWriterHoldsItsTemporaryUntilItHasItsName) {
    TempFolder folder;
    const fs::path file = folder / "shot.png";
    AtomicFileWriter writer(file);
    writer.Write("bytes", 5);
    fs::path temporary;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (IsOurTemporaryName(entry.path().filename().string(), "shot.png")) temporary = entry.path();
    ASSERT_FALSE(temporary.empty());
    // Even once old, a temporary its writer still holds is left alone.
    fs::last_write_time(temporary, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), {}, std::chrono::seconds(0)), 0);
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadBytes(file), "bytes");
}

}  // namespace
}  // namespace residue
