// The progress export: a real store file seeded, exported and read back
// field by field; the store's bytes untouched; unwritable and unreadable
// places each one line and nothing else changed.

#include "host/runtime/ProgressExport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../services/TempFolder.h"
#include "host/services/SqliteStore.h"
#include "records/ProgressSummary.h"

namespace residue {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using Row = std::vector<std::string>;

// Splits CSV text into rows of fields, as a spreadsheet reads it (quoted
// fields may hold commas, doubled quotes and line breaks). Every line must end in CR LF.
std::vector<Row> ParseCsv(const std::string& text) {
    // One pass over the text, with quoted telling whether a comma or a line break is data or a
    // separator. Characters gather in field, fields in row, and finished rows in rows.
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote character, and the extra step of
            // i passes over its second half. The bounds check comes first so that the look ahead
            // stays inside the text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') { field += '"'; ++i; }
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a CR without LF at " << i;
            // A line end closes the last field as well as the row, so trailing empty fields are
            // kept: a row written as a,, has three fields.
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            // Steps over the LF, which would otherwise reach the last branch and be reported as a
            // line ending without CR.
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "a line ending without CR at " << i;
            field += c;
        }
    }
    // Anything left here followed the last CR LF. An empty text passes and gives no rows.
    EXPECT_TRUE(field.empty() && row.empty()) << "the last line has no line end";
    return rows;
}

// Both kinds of record share these nine columns. A history row leaves the last three empty; a best
// row leaves the amino acid and the two columns after it empty.
const Row kHeader{"record", "question_type", "answer_type", "amino_acid", "right_of_last_ten",
                  "answers_kept", "right", "wrong", "seconds"};

// Each test has a folder of its own. The two paths are only names at first: the store file appears
// with Seed or WriteBytes, the CSV file with an export or WriteBytes.
class ProgressExportTest : public ::testing::Test {
protected:
    // Writes the given strings and then two entries that are no progress, a switch and the
    // language, so the row checks also show that the export passes over them. The store is closed
    // when opened goes out of scope, before an export reads the file.
    void Seed(std::initializer_list<std::pair<const char*, const char*>> strings) {
        SqliteStore::Opened opened = SqliteStore::Open(store);
        ASSERT_TRUE(opened.store) << opened.error;
        for (const auto& [key, value] : strings) opened.store->SetString(key, value);
        opened.store->SetInt("Name:Structure:Ala:SetActive", 0);
        opened.store->SetString("currentLanguage", "German");
    }

    // Exports from the fixture's store to its CSV file. Tests that need another store or target
    // call ExportProgress themselves.
    ProgressExportOutcome Export() { return ExportProgress(store, csv, ReadStoredProgress); }

    std::vector<std::string> FolderEntries(const std::filesystem::path& path) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
        // A directory iterator gives its entries in no fixed order, so they are sorted to make two
        // listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
    std::filesystem::path store = folder / "store.sqlite";
    std::filesystem::path csv = folder / "progress.csv";
};

TEST_F(ProgressExportTest, RowsForASeededStoreFieldByField) {
    // A history key holds question type, answer type and amino acid, and its value one 1 or 0 for
    // each answer. Ten times 1 gives 10 right of 10 kept; 0:1:0: gives 1 right of 3 kept. A
    // HighScore value holds right, wrong and seconds, so 17:3:95 fills the last three columns.
    Seed({{"Name:Structure:Ala:Ans", "1:1:1:1:1:1:1:1:1:1:"},
          {"Name:Structure:Trp:Ans", "0:1:0:"},
          {"Codon:Polarity:Cys:Ans", "1:"},
          {"Name:Structure:HighScore", "17:3:95"},
          {"Polarity:Codon:HighScore", "0:4:31"}});
    const ProgressExportOutcome outcome = Export();
    ASSERT_EQ(outcome.status, 0) << outcome.line;
    EXPECT_EQ(outcome.line, "Wrote 3 answer histories and 2 best results to " + csv.string() + ".");

    const std::vector<Row> rows = ParseCsv(ReadBytes(csv));
    // Histories come before best results. They are not sorted by key, since Codon:Polarity follows
    // Name:Structure.
    const std::vector<Row> expected{
        kHeader,
        {"history", "Name", "Structure", "Ala", "10", "10", "", "", ""},
        {"history", "Name", "Structure", "Trp", "1", "3", "", "", ""},
        {"history", "Codon", "Polarity", "Cys", "1", "1", "", "", ""},
        {"best", "Name", "Structure", "", "", "", "17", "3", "95"},
        {"best", "Polarity", "Codon", "", "", "", "0", "4", "31"},
    };
    // Must stop the test on a mismatch, because the loop below uses one index for both vectors.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST_F(ProgressExportTest, TheStoreFileIsNotChangedAndNothingIsAddedBesideIt) {
    Seed({{"Name:Structure:Ala:Ans", "1:0:"}, {"Name:Structure:HighScore", "1:1:9"}});
    const std::string before = ReadBytes(store);
    const auto modified = std::filesystem::last_write_time(store);
    // The listing would reveal side files, such as a journal that SQLite puts beside its database.
    const std::vector<std::string> entries = FolderEntries(folder.path());
    ASSERT_EQ(Export().status, 0);
    EXPECT_EQ(ReadBytes(store), before);
    EXPECT_EQ(std::filesystem::last_write_time(store), modified);
    std::vector<std::string> after = FolderEntries(folder.path());
    // The export itself is the one new file that is expected, so it is taken out before the
    // comparison.
    after.erase(std::remove(after.begin(), after.end(), "progress.csv"), after.end());
    EXPECT_EQ(after, entries);
}

TEST_F(ProgressExportTest, AnUnwritablePlaceIsOneLineAndStatusOne) {
    Seed({{"Name:Structure:Ala:Ans", "1:"}});
    const std::string before = ReadBytes(store);
    WriteBytes(folder / "plain-file", "x");
    // Root may write anywhere it has permissions for; a path under a file or a folder is unwritable for anyone.
    for (const std::filesystem::path& target :
         {folder / "plain-file" / "progress.csv", folder / "no-such-folder" / "progress.csv", folder.path()}) {
        const ProgressExportOutcome outcome = ExportProgress(store, target, ReadStoredProgress);
        EXPECT_EQ(outcome.status, 1) << target;
        // The text after the colon is left open here; the next check only demands that it adds no
        // line break.
        EXPECT_NE(outcome.line.find("Cannot write the progress to " + target.string() + ": "), std::string::npos)
            << outcome.line;
        EXPECT_EQ(outcome.line.find('\n'), std::string::npos);
    }
    // The export does not create a missing parent folder for its target.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
    EXPECT_EQ(ReadBytes(store), before);
}

TEST_F(ProgressExportTest, NoStoreYetGivesTheHeaderOnlyAndCreatesNothing) {
    // The parent folder is missing too, so creating either the folder or the store would show up
    // below.
    const std::filesystem::path missing = folder / "data" / "store.sqlite";
    const ProgressExportOutcome outcome = ExportProgress(missing, csv, ReadStoredProgress);
    // An absent store counts as success with nothing to tell, unlike an unreadable one, which
    // gives status 1.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.line.find("Nothing is stored at " + missing.string()), std::string::npos) << outcome.line;
    EXPECT_EQ(ParseCsv(ReadBytes(csv)), std::vector<Row>{kHeader});
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

TEST_F(ProgressExportTest, AFileThatIsNoStoreIsReportedAndLeftWhereItIs) {
    WriteBytes(store, "these are not the bytes of a store");
    const ProgressExportOutcome outcome = Export();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.line.find("Cannot export the progress: Cannot read the store"), std::string::npos)
        << outcome.line;
    EXPECT_EQ(ReadBytes(store), "these are not the bytes of a store");
    // A failed read leaves no CSV file behind, not even one with just the header.
    EXPECT_FALSE(std::filesystem::exists(csv));
    // The whole folder is compared, so a renamed or copied store would be noticed as well.
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"store.sqlite"});
}

TEST_F(ProgressExportTest, ARewrittenExportReplacesTheOldFileWhole) {
    // Far longer than the new export: if the file were overwritten without being cut short, the
    // leftover x characters would fail the line end check in ParseCsv.
    WriteBytes(csv, std::string(5000, 'x'));
    Seed({{"Name:Structure:Ala:Ans", "1:"}});
    ASSERT_EQ(Export().status, 0);
    // The header and the one history row.
    EXPECT_EQ(ParseCsv(ReadBytes(csv)).size(), 2u);
}

struct CsvCase {
    const char* field;
    const char* written;
};

class CsvFieldTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvFieldTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    EXPECT_EQ(CsvField(GetParam().field), GetParam().written);
    // Whatever was written reads back as the field.
    const std::vector<Row> rows = ParseCsv(CsvField(GetParam().field) + "\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], Row{GetParam().field});
}

// A comma, a quote, a lone LF and a lone CR each force quotes; the other fields, the empty one
// included, are written bare.
INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest,
                         ::testing::Values(CsvCase{"Name", "Name"}, CsvCase{"", ""}, CsvCase{"1Letter", "1Letter"},
                                           CsvCase{"a,b", "\"a,b\""}, CsvCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           CsvCase{"two\nlines", "\"two\nlines\""},
                                           CsvCase{"cr\rhere", "\"cr\rhere\""}));

TEST(SqliteStoreReadOnly, OpensAStoreWithoutWritingAndRefusesWhatIsNoStore) {
    TempFolder folder;
    const std::filesystem::path file = folder / "store.sqlite";
    // Opening for reading does not create a missing file, whereas Open does so a few lines below.
    EXPECT_NE(SqliteStore::OpenReadOnly(file).error.find("there is no such file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    {
        SqliteStore::Opened opened = SqliteStore::Open(file);
        ASSERT_TRUE(opened.store);
        opened.store->SetString("k", "v");
    }
    // Read after the block above has closed the writing store, so these are the bytes of the
    // finished file.
    const std::string bytes = ReadBytes(file);
    SqliteStore::Opened readOnly = SqliteStore::OpenReadOnly(file);
    ASSERT_TRUE(readOnly.store) << readOnly.error;
    EXPECT_EQ(readOnly.store->GetString("k"), "v");
    // Closed before the comparison, so that anything written on closing would be caught too.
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
