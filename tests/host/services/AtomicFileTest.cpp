// A file written piece by piece is there complete under its name after
// Commit, or not changed at all; no temporary file is left either way. Only
// a regular file is replaced: a device, a pipe, a socket or a folder at the
// path is refused and stays what it was; a link to a file is followed.

#include "host/services/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"

namespace residue {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Counts what lies directly in the folder, whatever its name, so a leftover temporary file raises
// the count without the test having to know how it is called.
std::size_t Entries(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

class AtomicFileWriterTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so file_ is ready although it is declared
    // further down. The unnamed stream is closed at the end of the statement, which puts the text
    // on disk. Each test thus starts with one entry in the folder.
    AtomicFileWriterTest() { std::ofstream(file_) << "the old picture"; }
    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "shot.png";
};

TEST_F(AtomicFileWriterTest, PiecesTakeTheNameTogetherOnCommit) {
    AtomicFileWriter writer(file_);
    writer.Write("new ", 4);
    writer.Write("picture", 7);
    EXPECT_EQ(ReadBytes(file_), "the old picture") << "nothing shows before Commit";
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(ReadBytes(file_), "new picture");
    EXPECT_EQ(Entries(folder_.path()), 1u);
    // The first Commit used up what was written. The second must fail and leave the finished file
    // as it is.
    EXPECT_FALSE(writer.Commit()) << "a second Commit has nothing to give";
    EXPECT_EQ(ReadBytes(file_), "new picture");
}

TEST_F(AtomicFileWriterTest, AWriterDroppedWithoutCommitChangesNothing) {
    {
        AtomicFileWriter writer(file_);
        writer.Write("half a pict", 11);
        // The unfinished data is in a temporary file beside the target, hence two entries; the
        // writer's destructor removes it at the end of the block.
        EXPECT_EQ(Entries(folder_.path()), 2u);
    }
    EXPECT_EQ(ReadBytes(file_), "the old picture");
    EXPECT_EQ(Entries(folder_.path()), 1u);
}

TEST_F(AtomicFileWriterTest, AFolderThatIsNotThereIsReportedInOneLine) {
    const std::filesystem::path missing = folder_ / "no" / "shot.png";
    // The constructor and Write do not report the missing folder. The failure is held until
    // Commit, so a caller needs to check only there.
    AtomicFileWriter writer(missing);
    writer.Write("x", 1);
    const Result<> committed = writer.Commit();
    ASSERT_FALSE(committed);
    const std::string& failure = committed.error();
    EXPECT_NE(failure.find(missing.string()), std::string::npos) << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(Entries(folder_.path()), 1u);
}

TEST_F(AtomicFileWriterTest, ALinkIsFollowedAndStaysALink) {
    std::filesystem::create_directory(folder_ / "real");
    std::ofstream(folder_ / "real" / "picture.png") << "old";
    // A relative target is resolved from the folder of the link, not from the working directory,
    // so following it must do the same.
    std::filesystem::create_symlink("real/picture.png", folder_ / "link.png");
    std::filesystem::create_symlink("link.png", folder_ / "link-to-link.png");
    EXPECT_TRUE(WriteFileAtomically(folder_ / "link-to-link.png", "new", 3));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link.png"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link-to-link.png"));
    EXPECT_EQ(ReadBytes(folder_ / "real" / "picture.png"), "new");
    // The temporary file would be in the folder of the real file, so that is where a leftover is
    // looked for.
    EXPECT_EQ(Entries(folder_ / "real"), 1u);
}

// What else can stand at a path: each refused in one line, and there unchanged afterwards.
TEST_F(AtomicFileWriterTest, ANameThatIsNoRegularFileIsRefusedAndKept) {
    // Opening a pipe for writing normally waits for a reader, so a writer that simply opened this
    // path could hang instead of failing.
    ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    // The braces zero the whole address, so the path copied into sun_path ends with a null byte.
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder_ / "socket").string();
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing the socket does not remove its name from the folder, so the entry is still there for
    // the check.
    close(sock);
    std::filesystem::create_directory(folder_ / "folder");
    std::filesystem::create_symlink("pipe", folder_ / "link-to-pipe");
    // The link points to itself, so following it has no end and must be reported as a loop.
    std::filesystem::create_symlink("loop", folder_ / "loop");
    // A device like /dev/full, made here where the system allows it (as root).
    const bool device = mknod((folder_ / "device").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;

    struct Case {
        const char* name;
        const char* reason;
    };
    std::vector<Case> cases{{"pipe", "it is not a regular file"},
                            {"socket", "it is not a regular file"},
                            {"folder", "it is a folder"},
                            {"link-to-pipe", "it is not a regular file"},
                            {"loop", "it is a loop of links"}};
    // Making a device needs rights that an ordinary user lacks, so this case is added only if
    // mknod succeeded.
    if (device) cases.push_back({"device", "it is not a regular file"});
    // Counted after all the special entries are made, so that only something left by the refused
    // writes can change it.
    const std::size_t entries = Entries(folder_.path());
    for (const Case& c : cases) {
        const std::filesystem::path path = folder_ / c.name;
        const Result<> written = WriteFileAtomically(path, "bytes", 5);
        ASSERT_FALSE(written) << c.name;
        // The message names the path as the caller gave it: for link-to-pipe that is the link,
        // while the reason comes from the pipe it leads to.
        EXPECT_EQ(written.error(), "cannot write " + path.string() + ": " + c.reason);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder_ / "pipe"));
    EXPECT_TRUE(std::filesystem::is_socket(folder_ / "socket"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "folder"));
    // is_symlink looks at the link itself, so this fails if the link was replaced by a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link-to-pipe"));
    if (device) {
        EXPECT_TRUE(std::filesystem::is_character_file(folder_ / "device"));
    }
    EXPECT_EQ(Entries(folder_.path()), entries) << "a temporary file was left behind";
}

TEST_F(AtomicFileWriterTest, FoldersAreMadeAsNeededAndAFileInTheWayIsReported) {
    const std::filesystem::path deep = folder_ / "a" / "b" / "c";
    EXPECT_TRUE(CreateFoldersDurably(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(CreateFoldersDurably(deep)) << "a folder that is there already is fine";
    // The regular file stands where a folder is needed. The error names that file, the part in the
    // way, and not the longer path that was asked for.
    const Result<> made = CreateFoldersDurably(file_ / "under-a-file");
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error(), "cannot make the folder " + file_.string() + ": something else has that name");
}

}  // namespace
}  // namespace residue
