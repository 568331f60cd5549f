// The progress export: a real store file seeded, exported and read back; the
// store's bytes untouched, also when the output is the store itself spelt
// another way; unwritable places, non-regular files and a failed write each
// one line with nothing else changed; `-` writes to standard output.

#include "host/runtime/ProgressExport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "../services/TempFolder.h"
#include "RunOutcome.h"
#include "host/services/SqliteStore.h"
#include "records/ProgressCsv.h"
#include "support/CsvRows.h"

namespace residue {
namespace {

using testing::CsvRow;
using testing::ParseCsv;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The fifteen columns are shared by all kinds of record, so a row leaves empty the cells that
// don't concern it: a history row fills the first six and leaves nine blank.
const CsvRow kHeader{"record", "question_type", "answer_type", "amino_acid", "right_of_last_ten",
                     "answers_kept", "right", "wrong", "seconds", "utc_ms", "correct", "response_ms",
                     "round_kind", "options", "hinted"};

// Gives each test its own temporary folder, with the store in a subfolder and the export outside
// it. Listing the data folder therefore shows only what was done beside the store, not the export
// itself.
class ProgressExportTest : public ::testing::Test {
protected:
    // Besides the given strings this stores two keys that belong in no export row, so each count a
    // test expects also proves that they are left out. The store is closed when the function
    // returns, before an export opens the file. A failed ASSERT leaves only this function, not the
    // test that called it.
    void Seed(std::initializer_list<std::pair<const char*, const char*>> strings) {
        SqliteStore::Opened opened = SqliteStore::Open(store);
        ASSERT_TRUE(opened.store) << opened.error;
        for (const auto& [key, value] : strings) opened.store->SetString(key, value);
        opened.store->SetInt("Name:Structure:Ala:SetActive", 0);
        opened.store->SetString("currentLanguage", "German");
    }

    RunOutcome Export(const std::filesystem::path& to) {
        return OutcomeOf(ExportProgress(store, to, ExportProgressCsv));
    }
    RunOutcome Export() { return Export(csv); }

    // Sorted because a directory iterator gives its entries in no set order, and the tests compare
    // whole lists.
    std::vector<std::string> FolderEntries(const std::filesystem::path& path) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of these members matters: each path is built from the ones declared above it.
    TempFolder folder;
    std::filesystem::path data = folder / "data";
    std::filesystem::path store = data / "store.sqlite";
    std::filesystem::path csv = folder / "progress.csv";

    // Only the folder is made here. The store file appears when a test seeds it, so a test can
    // also start with other bytes in its place.
    void SetUp() override { std::filesystem::create_directories(data); }
};

TEST_F(ProgressExportTest, TheAppsTextIsWrittenAndItsContentsReported) {
    Seed({{"Name:Structure:Ala:Ans", "1:1:1:1:1:1:1:1:1:1:"},
          {"Name:Structure:Trp:Ans", "0:1:0:"},
          {"Codon:Polarity:Cys:Ans", "1:"},
          {"Name:Structure:HighScore", "17:3:95"},
          {"Polarity:Codon:HighScore", "0:4:31"}});
    const RunOutcome outcome = Export();
    ASSERT_EQ(outcome.status, 0) << outcome.line;
    // Three histories and two best results were seeded. The SetActive and language keys that Seed
    // adds are not counted.
    EXPECT_EQ(outcome.line, "Wrote 3 answer histories, 2 best results and 0 answer events to " + csv.string() + ".");
    const std::vector<CsvRow> rows = ParseCsv(ReadBytes(csv));
    // The header, three histories and two best results make six rows.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], kHeader);
    // Trp's answers "0:1:0:" hold one right among three, hence "1" and "3".
    EXPECT_EQ(rows[2], (CsvRow{"history", "Name", "Structure", "Trp", "1", "3", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(ProgressExportTest, TheStoreFileIsNotChangedAndNothingIsAddedBesideIt) {
    Seed({{"Name:Structure:Ala:Ans", "1:0:"}, {"Name:Structure:HighScore", "1:1:9"}});
    const std::string before = ReadBytes(store);
    const auto modified = std::filesystem::last_write_time(store);
    // The listing is taken after seeding has closed the store, so a log or journal file that the
    // export left beside it would show as a new entry.
    const std::vector<std::string> entries = FolderEntries(data);
    ASSERT_EQ(Export().status, 0);
    EXPECT_EQ(ReadBytes(store), before);
    EXPECT_EQ(std::filesystem::last_write_time(store), modified);
    EXPECT_EQ(FolderEntries(data), entries);
}

// The store itself and the files SQLite keeps beside it, by any spelling: refused,
// the store left byte for byte and every record still there.
TEST_F(ProgressExportTest, TheStoreAndItsFilesAreNeverTheOutputHoweverSpelt) {
    Seed({{"Name:Structure:Ala:Ans", "1:0:"}, {"Name:Structure:HighScore", "1:1:9"}});
    const std::string before = ReadBytes(store);
    std::filesystem::create_symlink(store, folder / "link-to-store");
    // A hard link is a second name for the same file, and resolving the path does not reveal that.
    // It is recognised only by comparing the files' identity.
    std::filesystem::create_hard_link(store, folder / "hard-link-to-store");
    std::filesystem::create_directory_symlink(data, folder / "link-to-data");
    // A link's relative target is read from the folder the link lies in. This one points at a log
    // file that does not exist, so the refusal can't depend on finding the target on disk.
    std::filesystem::create_symlink("data/store.sqlite-wal", folder / "link-to-log");
    std::filesystem::create_symlink("link-to-store", folder / "link-to-link");
    const std::vector<std::filesystem::path> spellings{
        store,
        folder / "data" / ".." / "data" / "." / "store.sqlite",
        folder / "link-to-store",
        folder / "link-to-link",
        folder / "hard-link-to-store",
        folder / "link-to-data" / "store.sqlite",
        data / "store.sqlite-wal",
        data / "store.sqlite-shm",
        data / "store.sqlite-journal",
        folder / "link-to-log",
    };
    // The store is compared after each spelling and not just at the end, so a failure names the
    // path that did the damage.
    for (const std::filesystem::path& spelling : spellings) {
        const RunOutcome outcome = Export(spelling);
        EXPECT_EQ(outcome.status, 1) << spelling;
        EXPECT_NE(outcome.line.find("it is the store"), std::string::npos) << outcome.line;
        EXPECT_EQ(ReadBytes(store), before) << spelling;
    }
    // None of the refused names beside the store was created on the way.
    EXPECT_EQ(FolderEntries(data), std::vector<std::string>{"store.sqlite"});
    // Equal bytes show the file is intact; opening it again without a notice and reading a record
    // back shows that it still works as a store.
    SqliteStore::Opened reopened = SqliteStore::Open(store);
    ASSERT_TRUE(reopened.store);
    EXPECT_TRUE(reopened.notice.empty()) << reopened.notice;
    EXPECT_EQ(reopened.store->GetString("Name:Structure:HighScore"), "1:1:9");
    // A file of another name in the data folder is no part of the store.
    EXPECT_EQ(Export(data / "progress.csv").status, 0);
}

TEST_F(ProgressExportTest, AnUnwritablePlaceIsOneLineAndStatusOne) {
    Seed({{"Name:Structure:Ala:Ans", "1:"}});
    const std::string before = ReadBytes(store);
    WriteBytes(folder / "plain-file", "x");
    // Root may write anywhere it has permissions for; a path under a file or a folder is unwritable for anyone.
    for (const std::filesystem::path& target :
         {folder / "plain-file" / "progress.csv", folder / "no-such-folder" / "progress.csv", folder.path()}) {
        // The three targets fail for different reasons: a parent that is a plain file, a parent
        // that does not exist, and a target that is itself a folder. The message must name the
        // target as given and stay on one line.
        const RunOutcome outcome = Export(target);
        EXPECT_EQ(outcome.status, 1) << target;
        EXPECT_NE(outcome.line.find("Cannot write the progress to " + target.string() + ": "), std::string::npos)
            << outcome.line;
        EXPECT_EQ(outcome.line.find('\n'), std::string::npos);
    }
    // A missing folder is reported, not created for the export.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
    EXPECT_EQ(ReadBytes(store), before);
}

TEST_F(ProgressExportTest, APipeOrASocketIsNeverReplaced) {
    Seed({{"Name:Structure:Ala:Ans", "1:"}});
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket").string();
    // The address holds its path in a small fixed array. A temporary folder with a very long name
    // stops the test here instead of writing past the array, and the strict comparison leaves room
    // for the closing zero.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing the socket does not remove its name from the folder, so the export still finds a
    // socket there.
    close(sock);
    for (const char* name : {"pipe", "socket"}) {
        // A plain open of a pipe for writing waits until somebody reads from it, so without a
        // check beforehand the export could hang here, and moving a finished file into place would
        // replace the pipe.
        const RunOutcome outcome = Export(folder / name);
        EXPECT_EQ(outcome.status, 1) << name;
        EXPECT_NE(outcome.line.find("it is not a regular file"), std::string::npos) << outcome.line;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));
    EXPECT_TRUE(std::filesystem::is_socket(folder / "socket"));
}

// Having no progress yet counts as success: the status is 0, the line says that nothing is stored,
// and the file holds the header alone. Neither the store nor its folder may come into being just
// because it was asked for.
TEST_F(ProgressExportTest, NoStoreYetGivesTheHeaderOnlyAndCreatesNothing) {
    const std::filesystem::path missing = folder / "nothing" / "store.sqlite";
    const RunOutcome outcome = OutcomeOf(ExportProgress(missing, csv, ExportProgressCsv));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.line.find("Nothing is stored at " + missing.string()), std::string::npos) << outcome.line;
    EXPECT_EQ(ParseCsv(ReadBytes(csv)), std::vector<CsvRow>{kHeader});
    EXPECT_FALSE(std::filesystem::exists(folder / "nothing"));
}

TEST_F(ProgressExportTest, AFileThatIsNoStoreIsReportedAndLeftWhereItIs) {
    WriteBytes(store, "these are not the bytes of a store");
    const RunOutcome outcome = Export();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.line.find("Cannot export the progress: Cannot read the store"), std::string::npos)
        << outcome.line;
    EXPECT_EQ(ReadBytes(store), "these are not the bytes of a store");
    // The store is read before the output gets its name, so a failed read leaves no empty export
    // behind.
    EXPECT_FALSE(std::filesystem::exists(csv));
    // The listing also shows that the unreadable file was neither renamed nor copied to a second
    // name.
    EXPECT_EQ(FolderEntries(data), std::vector<std::string>{"store.sqlite"});
}

TEST_F(ProgressExportTest, ARewrittenExportReplacesTheOldFileWhole) {
    // The old content is far longer than the new text. If the file were overwritten from its start
    // without being cut, the remaining x characters would show as a further row.
    WriteBytes(csv, std::string(5000, 'x'));
    Seed({{"Name:Structure:Ala:Ans", "1:"}});
    ASSERT_EQ(Export().status, 0);
    EXPECT_EQ(ParseCsv(ReadBytes(csv)).size(), 2u);
}

// A write that fails part way (here: the file-size limit, as a full disk would)
// leaves the earlier export as it was, whole.
TEST_F(ProgressExportTest, AFailedWriteKeepsTheEarlierExportWhole) {
    Seed({{"Name:Structure:Ala:Ans", "1:0:1:"}, {"Name:Structure:Trp:Ans", "1:"}});
    const std::string earlier = "record,earlier\r\n" + std::string(100, 'e') + "\r\n";
    WriteBytes(csv, earlier);
    // The limit is set in a child process because it holds for the whole process: set here, it
    // would also stop later tests from writing, and an ordinary user can't raise a lowered hard
    // limit again.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error instead, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // The header row alone has 147 characters, so a limit of 100 bytes is passed in any
        // export.
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        const RunOutcome outcome = Export();
        // The child must not return into the test runner, which would then run and report the
        // remaining tests twice. It leaves at once, and its exit status carries the verdict: 0 for
        // the expected error, 3 for anything else.
        _exit(outcome.status == 1 && outcome.line.find("File too large") != std::string::npos ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the export did not report the failed write";
    EXPECT_EQ(ReadBytes(csv), earlier);
    // The half-written new text must not stay behind under another name either.
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"data", "progress.csv"}));
}

TEST_F(ProgressExportTest, ADashWritesTheTextToStandardOutputAndSaysNothingElse) {
    Seed({{"Name:Structure:Ala:Ans", "1:"}});
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // The last argument takes the place of standard output, so the text can be read back. The
    // outcome's line is empty because a message would otherwise mix with the CSV on the same
    // stream.
    const RunOutcome outcome = OutcomeOf(ExportProgress(store, "-", ExportProgressCsv, out));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.line, "");
    std::rewind(out);
    std::string text(4096, '\0');
    // The buffer is cut to the number of bytes really read; left at 4096, its zero bytes would be
    // parsed as part of the text.
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_EQ(ParseCsv(text).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder / "-"));

    // This device opens normally but fails each write for lack of space. The short text fits in
    // the stream's buffer, so the error appears only on a flush, which the export has to do and
    // check before it reports.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    const RunOutcome failed = OutcomeOf(ExportProgress(store, "-", ExportProgressCsv, full));
    std::fclose(full);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.line, "Cannot write the progress to standard output: No space left on device");
}

TEST(SqliteStoreReadOnly, OpensAStoreWithoutWritingAndRefusesWhatIsNoStore) {
    TempFolder folder;
    const std::filesystem::path file = folder / "store.sqlite";
    // An ordinary open creates the file if need be; the read-only one has to fail and leave the
    // place empty.
    EXPECT_NE(SqliteStore::OpenReadOnly(file).error.find("there is no such file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    {
        SqliteStore::Opened opened = SqliteStore::Open(file);
        ASSERT_TRUE(opened.store);
        opened.store->SetString("k", "v");
    }
    // The block above has ended, so the writing store is closed and these are the file's settled
    // bytes.
    const std::string bytes = ReadBytes(file);
    SqliteStore::Opened readOnly = SqliteStore::OpenReadOnly(file);
    ASSERT_TRUE(readOnly.store) << readOnly.error;
    EXPECT_EQ(readOnly.store->GetString("k"), "v");
    // Closed before the comparison, so that anything written on closing would be noticed too.
    readOnly.store.reset();
    EXPECT_EQ(ReadBytes(file), bytes);

    WriteBytes(file, "");  // an empty file is an empty store, left as it is
    readOnly = SqliteStore::OpenReadOnly(file);
    ASSERT_TRUE(readOnly.store) << readOnly.error;
    EXPECT_FALSE(readOnly.store->HasKey("k"));
    readOnly.store.reset();
    EXPECT_EQ(ReadBytes(file), "");
}

}  // namespace
}  // namespace residue
