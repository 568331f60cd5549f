// --import-progress against real stores: one device's export merged into
// another's store, twice the same as once, and a bad file leaving the store
// byte for byte as it was.

#include "host/runtime/ProgressImport.h"

#include <gtest/gtest.h>

#include "../services/TempFolder.h"
#include "RunOutcome.h"
#include "host/runtime/ProgressExport.h"
#include "host/services/SqliteStore.h"
#include "records/ProgressCsv.h"
#include "records/ProgressImport.h"

namespace residue {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Only the time, the amino acid and whether the answer was right matter to these tests; the
// remaining values are fixed and valid, so two events differ just where a test says so.
AnswerEvent Event(std::int64_t ms, std::string code, bool right) {
    return {ms, "Name", "Structure", std::move(code), right, 1200, RoundKind::Quiz, 4};
}

class ProgressImportTest : public ::testing::Test {
protected:
    // Hands the store to the caller, whose block decides when it closes. The check is an EXPECT
    // because an ASSERT can't be used in a function that returns a value.
    std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file) {
        SqliteStore::Opened opened = SqliteStore::Open(file);
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

    RunOutcome Import(const std::filesystem::path& csv) {
        return OutcomeOf(ImportProgress(here, csv, ProgressImporter()));
    }

    TempFolder folder;
    std::filesystem::path phone = folder / "phone.sqlite";
    std::filesystem::path here = folder / "store.sqlite";
    std::filesystem::path csv = folder / "phone.csv";
};

// Each store is used inside a block of its own, so it is closed before an export or import opens
// the same file and before its bytes are read.
TEST_F(ProgressImportTest, AnotherDevicesProgressIsMergedAndTwiceIsOnce) {
    {
        auto store = Open(phone);
        store->SetString("Name:Structure:Ala:Ans", "1:0:");
        store->AppendAnswerEvent(Event(1000, "Ala", false));
        store->AppendAnswerEvent(Event(2000, "Ala", true));
        store->SetString("Name:Structure:HighScore", "2:0:30");
        store->SetString("currentLanguage", "German");
    }
    ASSERT_EQ(OutcomeOf(ExportProgress(phone, csv, ExportProgressCsv)).status, 0);
    {
        auto store = Open(here);
        store->AppendAnswerEvent(Event(1500, "Ala", true));
        store->SetString("Name:Structure:Ala:Ans", "1:");
        store->SetString("currentLanguage", "Arabic");
    }

    const RunOutcome first = Import(csv);
    ASSERT_EQ(first.status, 0) << first.line;
    EXPECT_EQ(first.line, "Imported " + csv.string() +
                              ": 2 answer events added, 1 history made again and 1 best result taken.");
    {
        auto store = Open(here);
        EXPECT_EQ(store->AnswerEvents(0).size(), 3u);
        // A history is built from the merged events, newest first: 2000 ms right, 1500 ms right,
        // 1000 ms wrong gives "1:1:0:". Joining the two stored strings could not give this order,
        // since the local answer falls between the phone's two.
        EXPECT_EQ(store->GetString("Name:Structure:Ala:Ans"), "1:1:0:");
        // This store had no best result for the pair, so the phone's is taken.
        EXPECT_EQ(store->GetString("Name:Structure:HighScore"), "2:0:30");
        // The language is a setting of the device and not progress, so the phone's German does not
        // replace it.
        EXPECT_EQ(store->GetString("currentLanguage"), "Arabic");
    }
    const std::string afterFirst = ReadBytes(here);
    const RunOutcome second = Import(csv);
    ASSERT_EQ(second.status, 0) << second.line;
    // Events already in the store are recognised and not added again, so nothing is left to
    // rebuild. The zero counts also check the plural forms, where the first import had "1 history"
    // and "1 best result".
    EXPECT_EQ(second.line, "Imported " + csv.string() +
                               ": 0 answer events added, 0 histories made again and 0 best results taken.");
    EXPECT_EQ(ReadBytes(here), afterFirst);
}

TEST_F(ProgressImportTest, ABadFileIsNamedByItsFirstBadRowAndChangesNothing) {
    {
        auto store = Open(here);
        store->SetString("Name:Structure:Ala:Ans", "1:");
        store->AppendAnswerEvent(Event(1, "Ala", true));
    }
    const std::string before = ReadBytes(here);
    struct Case { std::string text; std::string says; };
    // In the second case row 2 is valid and only row 3, with 44 options, is refused. The good
    // event must not be kept, so the file has to be checked whole before anything is stored. Its
    // header lacks the "hinted" column and is still accepted, as the complaint is about row 3.
    const Case cases[] = {
        {"Name,Age\nBob,3\n", "row 1: not the header"},
        {"record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,seconds,utc_ms,"
         "correct,response_ms,round_kind,options\r\nevent,Name,Structure,Ala,,,,,,5,1,9,quiz,4\r\n"
         "event,Name,Structure,Ala,,,,,,6,1,9,quiz,44\r\n",
         "row 3: the number of options"},
        {std::string("\x89PNG\r\n\x1a\n", 8), "row 1: not the header"},
    };
    for (const Case& c : cases) {
        WriteBytes(csv, c.text);
        const RunOutcome outcome = Import(csv);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.line.find(c.says), std::string::npos) << outcome.line;
        EXPECT_NE(outcome.line.find("nothing was changed"), std::string::npos) << outcome.line;
        EXPECT_EQ(outcome.line.find('\n'), std::string::npos);
        // Checked after each case, as the next one starts from the same store.
        EXPECT_EQ(ReadBytes(here), before);
    }
    const RunOutcome missing = Import(folder / "absent.csv");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.line.find("there is no such file"), std::string::npos) << missing.line;
    // A folder exists but can't be read as a file, so it needs a refusal apart from that for a
    // missing path.
    const RunOutcome aFolder = Import(folder.path());
    EXPECT_EQ(aFolder.status, 1);
    EXPECT_EQ(ReadBytes(here), before);
}

}  // namespace
}  // namespace residue
