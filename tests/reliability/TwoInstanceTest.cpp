// Two processes on one data folder lose no answer and never make a best
// result worse. Three cases, each with the real app:
//
//   interleaved  The test itself is the second process. It takes the store's
//                write lock just before the app answers a question, and while
//                the app waits it writes an answer of its own to the same
//                history, then a better best result than the app's: the
//                app's answer must be added to the history the test wrote,
//                and the better best result kept.
//   held-end     The test holds the store for 4.5 seconds over the app's
//                last writes, longer than they wait: the app must keep them,
//                try again, and save them before it exits.
//   pairs        Two instances of the app play a whole quiz of the same pair
//                at the same moment, ROUNDS times over, each round on a fresh
//                store: every history must hold both answers, the count both
//                quizzes, and the best result be at least as good as either.
//
//   residue_two_instance_test --residue BIN --case NAME [--rounds N] [--work DIR]
//
// Exit status 0 when nothing was lost.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using residue::reliability::ExitedCleanly;
using residue::reliability::ReadWholeFile;
using residue::reliability::StartChild;
using residue::reliability::WaitChild;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kCodes[] = {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Ile",
                                  "Leu", "Lys", "Met", "Phe", "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"};
const std::string kHistoryKey = "Name:Structure:Ala:Ans";
const std::string kBestKey = "Name:Structure:HighScore";
const std::string kCountKey = "NumOfGamesPlayed";

struct Options {
    std::string residue;
    std::string testCase;
    int rounds = 20;
    fs::path work = fs::temp_directory_path() / "residue-two-instance-test";
};

std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 0x0F];
    }
    return out;
}

// A connection of the test's own to the app's store.
class Store {
public:
    explicit Store(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) Fail("open");
        sqlite3_busy_timeout(db_, 10000);
    }
    ~Store() { sqlite3_close(db_); }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void Exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }
    // The value as text, or nothing when the key is absent.
    std::optional<std::string> Get(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return value;
    }
    // BEGIN IMMEDIATE, given up after a moment; whether the lock is had.
    bool TryBegin() {
        sqlite3_busy_timeout(db_, 0);
        const int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db_, 10000);
        return code == SQLITE_OK;
    }
    void SetText(const std::string& key, const std::string& value) { Set(key, value, false); }
    void SetInt(const std::string& key, int value) { Set(key, std::to_string(value), true); }

private:
    void Set(const std::string& key, const std::string& value, bool integer) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (integer) sqlite3_bind_int(statement, 2, std::stoi(value));
        else sqlite3_bind_text(statement, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) != SQLITE_DONE) Fail("set " + key);
        sqlite3_finalize(statement);
    }
    [[noreturn]] void Fail(const std::string& what) {
        std::fprintf(stderr, "two-instance test: %s: %s\n", what.c_str(), sqlite3_errmsg(db_));
        std::exit(2);
    }
    sqlite3* db_ = nullptr;
};

// Whether the trace file has a line setting `key`.
bool TraceSets(const fs::path& trace, const std::string& key) {
    const std::string text = ReadWholeFile(trace);
    const std::string wanted = " " + Hex(key) + " ";
    return text.find(wanted) != std::string::npos;
}

// How many Updates the trace shows begun.
int UpdatesBegun(const fs::path& trace) {
    const std::string text = ReadWholeFile(trace);
    int count = text.starts_with("u\n") ? 1 : 0;
    for (std::size_t at = 0; (at = text.find("\nu\n", at)) != std::string::npos; ++at) ++count;
    return count;
}

// Waits until the app is at its write of `key`: it has traced the set (it read
// first and waits to write), or begun its `update`th Update (it waits to
// read); whether it got there within the limit.
bool WaitForWriteOf(const fs::path& trace, const std::string& key, int update) {
    const auto end = Clock::now() + 10s;
    while (Clock::now() < end) {
        if (TraceSets(trace, key)) return true;
        if (UpdatesBegun(trace) >= update) {
            // Long enough for it to be waiting for the lock.
            std::this_thread::sleep_for(200ms);
            return true;
        }
        std::this_thread::sleep_for(100us);
    }
    return false;
}

// Waits until the trace sets `key`, or `limit` has passed; whether it did.
bool WaitForTrace(const fs::path& trace, const std::string& key, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (TraceSets(trace, key)) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

int Marks(const std::optional<std::string>& history) {
    int marks = 0;
    if (history)
        for (const char c : *history) marks += c == ':';
    return marks;
}

struct Best {
    int correct = 0, incorrect = 0, seconds = 0;
};
Best ParseBest(const std::string& text) {
    Best best;
    std::sscanf(text.c_str(), "%d:%d:%d", &best.correct, &best.incorrect, &best.seconds);
    return best;
}
// Whether `a` beats `b` as the app decides a new best.
bool Beats(Best a, Best b) {
    if (b.correct + b.incorrect == 0) return a.correct >= 1;
    return a.correct > b.correct || (a.correct == b.correct && a.seconds < b.seconds);
}

class Harness {
public:
    explicit Harness(const Options& options) : o_(options) {}

    // A fresh data folder with a store the app made, the chooser on Name ->
    // Structure and, with `oneQuestion`, only alanine selected.
    fs::path FreshData(const std::string& name, bool oneQuestion) {
        const fs::path data = o_.work / name;
        fs::remove_all(data);
        if (!ExitedCleanly(WaitChild(StartChild({o_.residue, "--headless", "--frames", "2", "--data-dir", data.string()},
                                                o_.work / (name + ".err"))))) {
            std::fprintf(stderr, "two-instance test: the app cannot make a store: %s\n",
                         ReadWholeFile(o_.work / (name + ".err")).c_str());
            std::exit(2);
        }
        Store store(data / "store.sqlite");
        store.SetText("currentQuestionType", "Name");
        store.SetText("currentAnswerType", "Structure");
        if (oneQuestion)
            for (const char* code : kCodes)
                if (std::string(code) != "Ala") store.SetInt(std::string("Name:Structure:") + code + ":SetActive", 0);
        return data;
    }

    pid_t StartApp(const fs::path& data, const fs::path& script, const fs::path& trace, const std::string& name,
                   const std::vector<std::string>& more = {}) {
        fs::remove(trace);
        std::vector<std::string> arguments{o_.residue,         "--headless",  "--script",      script.string(),
                                           "--data-dir",       data.string(), "--trace-store", trace.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return StartChild(arguments, o_.work / (name + ".err"));
    }

    fs::path WriteScript(const std::string& name, const std::string& text) {
        const fs::path file = o_.work / name;
        std::ofstream(file) << text;
        return file;
    }

    int Report(const std::string& what, int lost) {
        std::printf("%s: %d lost\n", what.c_str(), lost);
        return lost;
    }

    const Options& o_;
};

// A one-question quiz answered right, then the results.
constexpr const char* kOneQuestion =
    "wait 3\ntap m1_Start\nwait 1\ntap m2_Continue_Button\nwait 1.5\ntap m3_StartQuiz_Button\nwait 1.5\n"
    "expect-screen 0\ntap-fact quiz.rightOption\nwait 6\nexpect-screen 4\n";

// Takes the store's write lock at a moment when the app holds none: the app
// is stopped, the lock tried for a moment, and the app let go on either way.
// Whether it was had within the limit.
bool LockBetweenWrites(pid_t app, Store& store) {
    const auto end = Clock::now() + 30s;
    auto letRun = 1ms;
    while (Clock::now() < end) {
        kill(app, SIGSTOP);
        int status = 0;
        waitpid(app, &status, WUNTRACED);
        const bool locked = store.TryBegin();
        kill(app, SIGCONT);
        if (locked) return true;
        // The app is in the middle of a write: it gets on with it for a
        // moment, a longer one each time, so that on a busy machine, where a
        // millisecond may pass before it is even scheduled, it is not stopped
        // over and over before it can finish.
        std::this_thread::sleep_for(letRun);
        letRun = std::min(letRun * 2, std::chrono::milliseconds(64));
    }
    return false;
}

// How long the tries of one case may take in all: less than CTest allows the
// test, so that a case that keeps being outrun says so instead of being cut off.
constexpr auto kTriesLimit = 200s;

// Waits until the store holds a value for `key` other than `old`; whether it did.
// The wait is generous, as a sanitized build on a loaded machine can take many seconds to
// play the frames before the answer; a change that comes returns at once.
bool WaitForChange(Store& store, const std::string& key, const std::optional<std::string>& old) {
    const auto end = Clock::now() + 60s;
    while (Clock::now() < end) {
        if (store.Get(key) != old) return true;
        std::this_thread::sleep_for(100us);
    }
    return false;
}

// A quiz of one question answered right, after some time on the selection
// screen, so that the test can take the lock between the app's last write
// before the answer and the answer itself.
constexpr const char* kInterleavedScript =
    "wait 3\ntap m1_Start\nwait 1\ntap m2_Continue_Button\nwait 5\ntap m3_StartQuiz_Button\nwait 1.5\n"
    "expect-screen 0\ntap-fact quiz.rightOption\nwait 6\nexpect-screen 4\n";

// One try of the interleaving; nothing when the app ran ahead of the test
// (it wrote before the test had the lock), so that the try says nothing.
std::optional<int> InterleavedOnce(Harness& h) {
    const fs::path data = h.FreshData("interleaved", true);
    const fs::path trace = h.o_.work / "interleaved.trace";
    // Drawing every frame (--stats) makes the frames slow enough for the
    // test to come in between the answer and the end of the quiz.
    const pid_t app = h.StartApp(data, h.WriteScript("interleaved.script", kInterleavedScript), trace, "interleaved",
                                 {"--stats"});
    Store store(data / "store.sqlite");
    const auto ranAhead = [&] {
        store.Exec("COMMIT");
        WaitChild(app);
        return std::nullopt;
    };
    // The chooser's types are the app's last writes before its answer.
    if (!WaitForTrace(trace, "currentAnswerType", 30s) || !LockBetweenWrites(app, store)) {
        std::fprintf(stderr, "interleaved: the app never reached the selection screen\n");
        return 1;
    }
    if (TraceSets(trace, kHistoryKey)) {
        std::fprintf(stderr, "interleaved: the app answered before the test had the lock; again\n");
        return ranAhead();
    }
    // The app answers while the lock is held: the answer is its first Update.
    if (!WaitForWriteOf(trace, kHistoryKey, 1)) {
        std::fprintf(stderr, "interleaved: the app never answered\n");
        return 1;
    }
    const std::string ours = "0:" + store.Get(kHistoryKey).value_or("");
    store.SetText(kHistoryKey, ours);
    store.Exec("COMMIT");

    // Once the app's answer is in, the lock again, before its best result.
    if (!WaitForChange(store, kHistoryKey, ours) || !LockBetweenWrites(app, store)) {
        std::fprintf(stderr, "interleaved: the app's answer never came\n");
        return 1;
    }
    if (TraceSets(trace, kBestKey)) {
        std::fprintf(stderr, "interleaved: the app saved its best result before the test had the lock; again\n");
        return ranAhead();
    }
    if (!WaitForWriteOf(trace, kBestKey, 2)) {
        std::fprintf(stderr, "interleaved: the app never finished its quiz\n");
        return 1;
    }
    // No quiz of one question beats one right answer in no time at all.
    store.SetText(kBestKey, "1:0:0");
    store.SetInt(kCountKey, std::stoi(store.Get(kCountKey).value_or("0")) + 1);
    store.Exec("COMMIT");

    const int status = WaitChild(app);
    if (!ExitedCleanly(status)) {
        std::fprintf(stderr, "interleaved: the app failed: %s\n", ReadWholeFile(h.o_.work / "interleaved.err").c_str());
        return 1;
    }
    const std::optional<std::string> history = store.Get(kHistoryKey);
    const std::string best = store.Get(kBestKey).value_or("-");
    const int count = std::stoi(store.Get(kCountKey).value_or("0"));
    std::printf("interleaved: history %s, best %s, quizzes %d\n", history.value_or("-").c_str(), best.c_str(), count);
    int lost = 2 - Marks(history);
    if (best != "1:0:0") ++lost;
    lost += 2 - count;
    return lost;
}

int Interleaved(Harness& h) {
    const auto end = Clock::now() + kTriesLimit;
    int attempt = 0;
    for (; attempt < 20 && Clock::now() < end; ++attempt)
        if (const std::optional<int> lost = InterleavedOnce(h)) return h.Report("interleaved", *lost);
    std::fprintf(stderr, "interleaved: the app ran ahead of the test in %d tries\n", attempt);
    return 1;
}

// One try of the lock held over the app's last writes; nothing when the app
// ran ahead of the test.
std::optional<int> HeldEndOnce(Harness& h) {
    const fs::path data = h.FreshData("held-end", true);
    const fs::path trace = h.o_.work / "held-end.trace";
    const pid_t app =
        h.StartApp(data, h.WriteScript("interleaved.script", kInterleavedScript), trace, "held-end", {"--stats"});
    Store store(data / "store.sqlite");
    // Once the answer is in, held over the best result and the count, past
    // the app's wait for a write and past the end of its script.
    if (!WaitForChange(store, kHistoryKey, std::nullopt)) {
        std::fprintf(stderr, "held-end: the app never answered\n");
        return 1;
    }
    if (!LockBetweenWrites(app, store)) {
        std::fprintf(stderr, "held-end: the lock could not be had between the app's writes\n");
        return 1;
    }
    const bool ranAhead = TraceSets(trace, kBestKey);
    if (ranAhead) std::fprintf(stderr, "held-end: the app saved its best result before the test had the lock; again\n");
    // Longer than two writes wait (2 s each): the best result and the count.
    std::this_thread::sleep_for(4500ms);
    store.Exec("COMMIT");
    const int status = WaitChild(app);
    const std::string errors = ReadWholeFile(h.o_.work / "held-end.err");
    if (!ExitedCleanly(status)) {
        std::fprintf(stderr, "held-end: the app failed: %s\n", errors.c_str());
        return 1;
    }
    if (ranAhead) return std::nullopt;
    const int count = std::stoi(store.Get(kCountKey).value_or("0"));
    const bool best = store.Get(kBestKey).has_value();
    std::printf("held-end: quizzes %d, best %s; the app said:\n%s", count, best ? "kept" : "missing", errors.c_str());
    return (count == 1 ? 0 : 1) + (best ? 0 : 1);
}

int HeldEnd(Harness& h) {
    const auto end = Clock::now() + kTriesLimit;
    int attempt = 0;
    for (; attempt < 20 && Clock::now() < end; ++attempt)
        if (const std::optional<int> lost = HeldEndOnce(h)) return h.Report("held-end", *lost);
    std::fprintf(stderr, "held-end: the app ran ahead of the test in %d tries\n", attempt);
    return 1;
}

int Pairs(Harness& h) {
    const fs::path script = fs::path(__FILE__).parent_path() / "kill" / "quiz.script";
    int lost = 0, worse = 0, answers = 0;
    for (int round = 0; round < h.o_.rounds; ++round) {
        const fs::path data = h.FreshData("pairs", false);
        const fs::path traceA = h.o_.work / "a.trace", traceB = h.o_.work / "b.trace";
        const pid_t a = h.StartApp(data, script, traceA, "a");
        const pid_t b = h.StartApp(data, script, traceB, "b");
        const bool ok = ExitedCleanly(WaitChild(a)) & ExitedCleanly(WaitChild(b));
        if (!ok) {
            std::fprintf(stderr, "pairs: an instance failed: %s%s\n", ReadWholeFile(h.o_.work / "a.err").c_str(),
                         ReadWholeFile(h.o_.work / "b.err").c_str());
            return 1;
        }
        Store store(data / "store.sqlite");
        int roundLost = 0;
        for (const char* code : kCodes) roundLost += 2 - Marks(store.Get(std::string("Name:Structure:") + code + ":Ans"));
        roundLost += 2 - std::stoi(store.Get(kCountKey).value_or("0"));
        answers += 2 * static_cast<int>(std::size(kCodes));
        // Every best result either instance wrote must be matched or beaten by the one kept.
        const Best kept = ParseBest(store.Get(kBestKey).value_or("0:0:0"));
        for (const fs::path& trace : {traceA, traceB}) {
            std::istringstream lines(ReadWholeFile(trace));
            for (std::string kind, key, value; lines >> kind;) {
                if (kind == "c" || kind == "u") continue;
                lines >> key >> value;
                if (kind != "s" || key != Hex(kBestKey)) continue;
                std::string text;
                for (std::size_t i = 0; i + 1 < value.size(); i += 2)
                    text += static_cast<char>(std::stoi(value.substr(i, 2), nullptr, 16));
                if (Beats(ParseBest(text), kept)) ++worse;
            }
        }
        lost += roundLost;
    }
    std::printf("pairs: %d rounds, %d of %d answers lost, %d best results made worse\n", h.o_.rounds, lost, answers,
                worse);
    return h.Report("pairs", lost + worse);
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--residue") o.residue = value;
        else if (flag == "--case") o.testCase = value;
        else if (flag == "--rounds") o.rounds = std::stoi(value);
        else if (flag == "--work") o.work = value;
        else return std::nullopt;
    }
    if (o.residue.empty() || o.testCase.empty() || argc % 2 == 0) return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: residue_two_instance_test --residue BIN --case interleaved|held-end|pairs "
                             "[--rounds N] [--work DIR]\n");
        return 2;
    }
    fs::create_directories(options->work);
    Harness harness(*options);
    int lost = 0;
    if (options->testCase == "interleaved") lost = Interleaved(harness);
    else if (options->testCase == "held-end") lost = HeldEnd(harness);
    else if (options->testCase == "pairs") lost = Pairs(harness);
    else return 2;
    return lost == 0 ? 0 : 1;
}
