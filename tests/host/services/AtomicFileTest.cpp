// A file written piece by piece is there complete under its name after
// Commit, or not changed at all; no temporary file is left either way.

#include "host/services/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"

namespace residue {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Counts what lies directly in the folder, so a temporary file left behind shows up whatever its
// name is.
std::size_t Entries(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

class AtomicFileWriterTest : public ::testing::Test {
protected:
    // The stream is a temporary, so the text is flushed and the file closed before a test starts.
    AtomicFileWriterTest() { std::ofstream(file_) << "the old picture"; }
    TempFolder folder_;
    // Must stay declared after folder_, because its initialiser uses that folder.
    std::filesystem::path file_ = folder_ / "shot.png";
};

TEST_F(AtomicFileWriterTest, PiecesTakeTheNameTogetherOnCommit) {
    AtomicFileWriter writer(file_);
    writer.Write("new ", 4);
    writer.Write("picture", 7);
    EXPECT_EQ(ReadBytes(file_), "the old picture") << "nothing shows before Commit";
    EXPECT_EQ(writer.Commit(), "");
    EXPECT_EQ(ReadBytes(file_), "new picture");
    EXPECT_EQ(Entries(folder_.path()), 1u);
    EXPECT_NE(writer.Commit(), "") << "a second Commit has nothing to give";
    EXPECT_EQ(ReadBytes(file_), "new picture");
}

TEST_F(AtomicFileWriterTest, AWriterDroppedWithoutCommitChangesNothing) {
    {
        AtomicFileWriter writer(file_);
        writer.Write("half a pict", 11);
        // The old picture and the unfinished temporary file, which shows that the temporary one is
        // made in the same folder.
        EXPECT_EQ(Entries(folder_.path()), 2u);
    }
    EXPECT_EQ(ReadBytes(file_), "the old picture");
    EXPECT_EQ(Entries(folder_.path()), 1u);
}

// Neither opening nor writing is checked here; the failure is expected to come out of Commit,
// naming the path that was asked for.
TEST_F(AtomicFileWriterTest, AFolderThatIsNotThereIsReportedInOneLine) {
    const std::filesystem::path missing = folder_ / "no" / "shot.png";
    AtomicFileWriter writer(missing);
    writer.Write("x", 1);
    const std::string failure = writer.Commit();
    EXPECT_NE(failure.find(missing.string()), std::string::npos) << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // Still only the old picture: the folder "no" was not created on the way.
    EXPECT_EQ(Entries(folder_.path()), 1u);
}

}  // namespace
}  // namespace residue
