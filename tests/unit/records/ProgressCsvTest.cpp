// The progress export's text: the rows of a seeded store field by field, and
// fields quoted only where a spreadsheet needs them to be.

#include "records/ProgressCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CsvRows.h"
#include "support/TestHost.h"

namespace residue::testing {
namespace {

// Fills a store in memory, exports it and reads the text back with ParseCsv, so that whole rows
// are compared and not their quoting; the quoting has its own cases, run through CsvField. This
// row fixes the order of the fifteen columns. Histories, best results and events share it, each
// row leaving the columns of the other kinds empty. Rows come in that order of kinds, the events
// among themselves by time.
const CsvRow kHeader{"record", "question_type", "answer_type", "amino_acid", "right_of_last_ten",
                     "answers_kept", "right", "wrong", "seconds", "utc_ms", "correct", "response_ms",
                     "round_kind", "options", "hinted"};

TEST(ProgressCsv, RowsForASeededStoreFieldByField) {
    MemoryStore store;
    store.SetString("Name:Structure:Ala:Ans", "1:1:1:1:1:1:1:1:1:1:");
    store.SetString("Name:Structure:Trp:Ans", "0:1:0:");
    store.SetString("Codon:Polarity:Cys:Ans", "1:");
    store.SetString("Name:Structure:HighScore", "17:3:95");
    store.SetString("Polarity:Codon:HighScore", "0:4:31");
    // Settings are not progress: neither this nor the language may appear as a row or in the
    // counts.
    store.SetInt("Name:Structure:Ala:SetActive", 0);
    store.SetString("currentLanguage", "German");
    // Added before an event that is half a second older, so the expected rows show that events are
    // sorted by time and not left as they were added.
    store.AppendAnswerEvent({1799992800500, "Codon", "Polarity", "Cys", true, 2210, RoundKind::Review, 4});
    // An answer time of -1 is exported as it stands, not as an empty field.
    store.AppendAnswerEvent({1799992800000, "Name", "Structure", "Trp", false, -1, RoundKind::Practice, 4});
    // The last value marks the answer as hinted. The two events above leave it out and are
    // exported with 0.
    store.AppendAnswerEvent({1799992801000, "Name", "Structure", "Ala", true, 3100, RoundKind::Quiz, 2, true});

    const ExportedText exported = ExportProgressCsv(store);
    EXPECT_EQ(exported.contents, "3 answer histories, 2 best results and 3 answer events");
    // A history row gives right marks and then marks kept: "0:1:0:" becomes 1 and 3. A best result
    // with no right answer, 0:4:31, is exported like the other.
    const std::vector<CsvRow> expected{
        kHeader,
        {"history", "Name", "Structure", "Ala", "10", "10", "", "", "", "", "", "", "", "", ""},
        {"history", "Name", "Structure", "Trp", "1", "3", "", "", "", "", "", "", "", "", ""},
        {"history", "Codon", "Polarity", "Cys", "1", "1", "", "", "", "", "", "", "", "", ""},
        {"best", "Name", "Structure", "", "", "", "17", "3", "95", "", "", "", "", "", ""},
        {"best", "Polarity", "Codon", "", "", "", "0", "4", "31", "", "", "", "", "", ""},
        {"event", "Name", "Structure", "Trp", "", "", "", "", "", "1799992800000", "0", "-1", "practice", "4", "0"},
        {"event", "Codon", "Polarity", "Cys", "", "", "", "", "", "1799992800500", "1", "2210", "review", "4", "0"},
        {"event", "Name", "Structure", "Ala", "", "", "", "", "", "1799992801000", "1", "3100", "quiz", "2", "1"},
    };
    const std::vector<CsvRow> rows = ParseCsv(exported.text);
    // Stops here on a difference, because the loop indexes the expected rows by the exported ones.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST(ProgressCsv, AnEmptyStoreGivesTheHeaderOnlyAndSaysSoInOneCount) {
    MemoryStore store;
    const ExportedText exported = ExportProgressCsv(store);
    EXPECT_EQ(ParseCsv(exported.text), std::vector<CsvRow>{kHeader});
    EXPECT_EQ(exported.contents, "0 answer histories, 0 best results and 0 answer events");
    // One of each kind, to get the singular words in the description.
    store.SetString("Name:Structure:Ala:Ans", "1:");
    store.SetString("Name:Structure:HighScore", "1:0:4");
    store.AppendAnswerEvent({1, "Name", "Structure", "Ala", true, 10, RoundKind::Quiz, 4});
    EXPECT_EQ(ExportProgressCsv(store).contents, "1 answer history, 1 best result and 1 answer event");
}

// A field as it is held and the exact text expected for it in the file.
struct CsvCase {
    const char* field;
    const char* written;
};

class CsvFieldTest : public ::testing::TestWithParam<CsvCase> {};

// Checks both directions: the exact text written, and that a reader gets the same field back from
// it, line breaks inside quotes included.
TEST_P(CsvFieldTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    EXPECT_EQ(CsvField(GetParam().field), GetParam().written);
    // Whatever was written reads back as the field.
    const std::vector<CsvRow> rows = ParseCsv(CsvField(GetParam().field) + "\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], CsvRow{GetParam().field});
}

// A comma, a quote, a line feed or a carriage return calls for quotes, and a quote inside is
// doubled: say "hi" has three quotes in a row at its end. An empty field stays empty, without
// quotes.
INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest,
                         ::testing::Values(CsvCase{"Name", "Name"}, CsvCase{"", ""}, CsvCase{"1Letter", "1Letter"},
                                           CsvCase{"a,b", "\"a,b\""}, CsvCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           CsvCase{"two\nlines", "\"two\nlines\""},
                                           CsvCase{"cr\rhere", "\"cr\rhere\""}));

}  // namespace
}  // namespace residue::testing
