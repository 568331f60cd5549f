// Reading another device's export strictly, and merging it: events once by
// identity, histories made again from them, the better best result kept.

#include "records/ProgressImport.h"

#include <gtest/gtest.h>

#include "records/ProgressCsv.h"
#include "support/TestHost.h"

namespace residue::testing {
namespace {

// Takes progress from text to store in two steps: ParseProgressCsv turns an export into events,
// best results and a count of histories, or into an error naming a row, and MergeProgress adds the
// result to a store. Parsing is all or nothing, so a bad row leaves no events to merge. Merging
// compares with what the store holds, which makes a repeat harmless. This header has the fourteen
// columns without hints; the tests that need the fifteenth cut off its line end and add the
// column.
const std::string kHeader =
    "record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,seconds,utc_ms,correct,"
    "response_ms,round_kind,options\r\n";

// The header is row 1 of the text, so the first row passed in is row 2 in an error.
std::string Csv(std::initializer_list<std::string> rows) {
    std::string text = kHeader;
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

// Everything not passed in is fixed, so two calls with the same arguments give equal events. The
// merge test relies on this for its duplicate.
AnswerEvent Event(std::int64_t ms, std::string code, bool right, std::string q = "Name", std::string a = "Structure") {
    return {ms, std::move(q), std::move(a), std::move(code), right, 1500, RoundKind::Quiz, 4};
}

// The text comes from the real exporter, so a change of its columns that the reader does not
// follow fails here. The events cover a missing answer time, hints and a property as the answer
// type.
TEST(ProgressImport, ReadsWhatTheExportWrites) {
    MemoryStore store;
    store.SetString("Name:Structure:Ala:Ans", "1:0:");
    store.SetString("Name:Structure:HighScore", "17:3:95");
    store.AppendAnswerEvent(Event(1000, "Ala", false));
    store.AppendAnswerEvent({2000, "Codon", "Polarity", "Cys", true, -1, RoundKind::Review, 4});
    store.AppendAnswerEvent({3000, "Name", "1Letter", "Trp", true, 2500, RoundKind::Quiz, 4, true});
    store.AppendAnswerEvent({4000, "Properties", "aromatic", "Phe", true, 1900, RoundKind::Review, 2, true});
    store.SetString("Properties:aromatic:Phe:Ans", "1:");
    const ProgressParse parse = ParseProgressCsv(ExportProgressCsv(store).text);
    ASSERT_EQ(parse.error, "");
    // The two history rows are only counted; the marks in a merged history come from events and
    // from the store itself.
    EXPECT_EQ(parse.progress.histories, 2);
    ASSERT_EQ(parse.progress.bestResults.size(), 1u);
    EXPECT_EQ(parse.progress.bestResults[0].best, (HighScore{17, 3, 95}));
    // Compares whole events in order, so a field lost on the way out or back would show.
    EXPECT_EQ(parse.progress.events, store.AnswerEvents(0));
}

// Rows are counted from 1 with the header included, and the first fault decides the message.
TEST(ProgressImport, TheFirstBadRowIsNamed) {
    struct Case { std::string text; std::string error; };
    const std::string ok = "event,Name,Structure,Ala,,,,,,1000,1,900,quiz,4";
    // Each text has one fault, with good rows before it in some cases so that the row number is
    // tested too: after the header and two good rows the unknown code is in row 4. Numbers are
    // read strictly, so "1000 " with a space after it is refused.
    const Case cases[] = {
        {"", "row 1: not the header of a progress export of this app"},
        {"name,age\r\nBob,3\r\n", "row 1: not the header of a progress export of this app"},
        {Csv({ok, "event,Name,Name,Ala,,,,,,1000,1,900,quiz,4"}), "row 3: no question/answer pair of this app"},
        {Csv({ok, ok, "event,Name,Structure,Xyz,,,,,,1000,1,900,quiz,4"}), "row 4: unknown amino acid code"},
        {Csv({"event,Name,Structure,Ala,,,,,,-5,1,900,quiz,4"}), "row 2: the time is not milliseconds since 1970"},
        {Csv({"event,Name,Structure,Ala,,,,,,1000,2,900,quiz,4"}), "row 2: right or wrong is not 1 or 0"},
        {Csv({"event,Name,Structure,Ala,,,,,,1000,1,900,exam,4"}), "row 2: unknown round kind"},
        {Csv({"event,Name,Structure,Ala,,,,,,1000,1,900,quiz,9"}), "row 2: the number of options is not 0 to 6"},
        {Csv({"event,Name,Structure,Ala,,,,,,1000,1,900,quiz"}), "row 2: it has 13 fields, not 14"},
        {Csv({"tally,Name,Structure,Ala,,,,,,1000,1,900,quiz,4"}), "row 2: unknown record \"tally\""},
        {Csv({"best,Name,Structure,,,,x,3,95,,,,,"}), "row 2: right, wrong and seconds are not whole numbers"},
        {Csv({"history,Name,Structure,Ala,11,10,,,,,,,,"}), "row 2: right answers and answers kept are not 0 to 10"},
        {Csv({ok, "\"event,Name"}), "row 3: a quoted field is not closed or is followed by text"},
        {Csv({"event,Name,Structure,Ala,,,,,,1000 ,1,900,quiz,4"}), "row 2: the time is not milliseconds since 1970"},
    };
    for (const Case& c : cases) {
        const ProgressParse parse = ParseProgressCsv(c.text);
        EXPECT_EQ(parse.error, c.error) << c.text;
        // Holds even where good rows came before the bad one: they are not handed over.
        EXPECT_TRUE(parse.progress.events.empty());
    }
    // With the column of hints, each event says whether it was hinted.
    const std::string hintedHeader = kHeader.substr(0, kHeader.size() - 2) + ",hinted\r\n";
    // Fifteen fields, the last of them 1 for a hinted answer.
    const std::string hintedOk = "event,Name,Structure,Ala,,,,,,1000,1,900,quiz,2,1";
    // The header decides how many fields a row needs, so the row that was good above is now one
    // short. An empty hint is an error and does not mean unhinted. Properties can be asked in
    // events, but a best result for them is refused.
    const Case hintedCases[] = {
        {hintedHeader + hintedOk + "\r\n" + ok + "\r\n", "row 3: it has 14 fields, not 15"},
        {hintedHeader + "event,Name,Structure,Ala,,,,,,1000,1,900,quiz,4,yes\r\n", "row 2: hinted is not 1 or 0"},
        {hintedHeader + "event,Name,Structure,Ala,,,,,,1000,1,900,quiz,4,\r\n", "row 2: hinted is not 1 or 0"},
        {hintedHeader + "history,Name,Structure,Ala,1,1,,,,,,,,,1\r\n", "row 2: a history row has other fields filled"},
        {hintedHeader + "best,Properties,aromatic,,,,1,0,9,,,,,,\r\n", "row 2: no question/answer pair of this app"},
        {hintedHeader + "event,Properties,shiny,Phe,,,,,,1000,1,900,quiz,4,0\r\n",
         "row 2: no question/answer pair of this app"},
        {hintedHeader + "event,Properties,aromatic,Xyz,,,,,,1000,1,900,quiz,4,0\r\n", "row 2: unknown amino acid code"},
    };
    for (const Case& c : hintedCases) {
        const ProgressParse parse = ParseProgressCsv(c.text);
        EXPECT_EQ(parse.error, c.error) << c.text;
        EXPECT_TRUE(parse.progress.events.empty());
    }
    const ProgressParse hinted = ParseProgressCsv(hintedHeader + hintedOk + "\r\n" +
                                                  "event,Properties,charge,Lys,,,,,,2000,0,900,review,4,0\r\n");
    // The events are read by index below, so a failed parse has to stop the test here.
    ASSERT_EQ(hinted.error, "");
    ASSERT_EQ(hinted.progress.events.size(), 2u);
    EXPECT_TRUE(hinted.progress.events[0].hinted);
    EXPECT_EQ(hinted.progress.events[0].options, 2);
    EXPECT_FALSE(hinted.progress.events[1].hinted);
    EXPECT_EQ(hinted.progress.events[1].answerType, "charge");
    // An export from before hints: every event unhinted.
    const ProgressParse older = ParseProgressCsv(Csv({ok}));
    ASSERT_EQ(older.progress.events.size(), 1u);
    EXPECT_FALSE(older.progress.events[0].hinted);

    // Line ends of either kind, quoted fields as RFC 4180 has them.
    EXPECT_EQ(ParseProgressCsv("record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,"
                               "seconds,utc_ms,correct,response_ms,round_kind,options\n"
                               "\"event\",Name,Structure,Ala,,,,,,1000,1,900,quiz,4\n")
                  .error,
              "");
}

// The same progress is merged twice into a store that has results and settings of its own. The
// first merge must add what is new, and the second must change nothing.
TEST(ProgressImport, MergingTwiceIsMergingOnce) {
    MemoryStore store;
    // Two answers with events (the newest two marks), three from before this store kept events.
    store.SetString("Name:Structure:Ala:Ans", "1:1:0:1:1:");
    store.AppendAnswerEvent(Event(5000, "Ala", true));
    store.AppendAnswerEvent(Event(6000, "Ala", true));
    store.SetString("Name:Structure:HighScore", "10:2:80");
    // This setting and the language are not part of an import and must come through the merge as
    // they are.
    store.SetInt("Name:Structure:Ala:SetActive", 0);
    store.SetString("currentLanguage", "Japanese");

    ImportedProgress other;
    // The first event falls between the two already stored, so its mark must go into the middle of
    // the history and not on top. The event at 6000 equals a stored one and is dropped, which
    // leaves three to add.
    other.events = {Event(5500, "Ala", false), Event(7000, "Ala", false), Event(6000, "Ala", true),
                    Event(100, "Gly", true, "1Letter", "Name")};
    // Ten right in 70 seconds beat the stored ten in 80, the second pair has no best yet, and the
    // third has no right answer: two are taken.
    other.bestResults = {{"Name", "Structure", {10, 0, 70}}, {"Codon", "Name", {3, 1, 40}},
                         {"1Letter", "Name", {0, 5, 20}}};
    const ImportSummary first = MergeProgress(store, other);
    EXPECT_EQ(first.eventsAdded, 3);
    EXPECT_EQ(first.historiesRebuilt, 2);
    EXPECT_EQ(first.bestResultsTaken, 2);
    // Newest first: 7000 wrong, 6000 right, 5500 wrong, 5000 right, then the three from before events.
    EXPECT_EQ(store.GetString("Name:Structure:Ala:Ans"), "0:1:0:1:0:1:1:");
    // This pair had no history here; the one event makes it.
    EXPECT_EQ(store.GetString("1Letter:Name:Gly:Ans"), "1:");
    EXPECT_EQ(store.GetString("Name:Structure:HighScore"), "10:0:70");  // as many right in less time
    EXPECT_EQ(store.GetString("Codon:Name:HighScore"), "3:1:40");
    EXPECT_FALSE(store.HasKey("1Letter:Name:HighScore"));  // no right answer: no best result
    EXPECT_EQ(store.GetInt("Name:Structure:Ala:SetActive", 1), 0);
    EXPECT_EQ(store.GetString("currentLanguage"), "Japanese");

    const std::vector<AnswerEvent> events = store.AnswerEvents(0);
    // Counting the writes catches a merge that stores the same values again, which comparing the
    // contents would miss.
    const int sets = store.setCount();
    const ImportSummary second = MergeProgress(store, other);
    EXPECT_EQ(second.eventsAdded, 0);
    EXPECT_EQ(second.historiesRebuilt, 0);
    EXPECT_EQ(second.bestResultsTaken, 0);
    EXPECT_EQ(store.AnswerEvents(0), events);
    EXPECT_EQ(store.setCount(), sets) << "nothing written again";
    // Describes the first merge, as the second has nothing but zeros.
    EXPECT_EQ(DescribeImport(first), "3 answer events added, 2 histories made again and 2 best results taken");
}

// The store starts empty, so the whole history is made from the twelve events, two more than it
// may keep.
TEST(ProgressImport, AHistoryKeepsItsTenNewestMarks) {
    MemoryStore store;
    ImportedProgress other;
    // Answers 0, 3, 6 and 9 are wrong. The two oldest, 0 and 1, fall out, so three wrong marks are
    // left among the ten.
    for (int i = 0; i < 12; ++i) other.events.push_back(Event(1000 + i, "Trp", i % 3 != 0));
    MergeProgress(store, other);
    // Newest first: i = 11 (right), 10, 9 (wrong), ... 2.
    EXPECT_EQ(store.GetString("Name:Structure:Trp:Ans"), "1:1:0:1:1:0:1:1:0:1:");
}

}  // namespace
}  // namespace residue::testing
