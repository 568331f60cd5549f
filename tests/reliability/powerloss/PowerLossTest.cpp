// Power-loss test: whole runs of the app (store writes, the demonstration's
// screenshots, the progress export) are recorded call by call (IoRecorder),
// and every state the disk could be left in by a power loss at one of their
// syncs, or after their end, is made in a fresh folder (CrashStates). On each:
//   - the store passes PRAGMA integrity_check (on a copy, as found) and holds
//     the records of a prefix of the run's transactions that takes in every
//     one the run was told was saved (the store trace's "c" lines) before the
//     power went;
//   - the app starts on it cleanly: status 0, no line about the store, the
//     records unchanged;
//   - every other file is one whole version of itself, never a mix; after the
//     end every file the run left is there as it left it (it exited 0);
//   - a run that only reads the store (screenshots, export) leaves it as it was.
//
//   residue_power_loss_test --residue BIN --recorder LIB --scripts LIST
//       [--random N] [--sample N] [--seed S] [--only NAME] [--work DIR]
//
// --random adds N random subsets of the pending operations at every cut;
// --sample checks only N of the states (each run's states after its end
// always among them), for a short form; --only records only the runs whose
// name holds NAME ("sound", "screenshots"). Exit status 0 when nothing was
// damaged, torn or lost.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CrashStates.h"
#include "../support/ChildProcess.h"
#include "../support/StoreRecords.h"

namespace fs = std::filesystem;
using namespace residue::powerloss;
using residue::reliability::CopyStoreFiles;
using residue::reliability::Differences;
using residue::reliability::ExitedCleanly;
using residue::reliability::ReadStoreRecords;
using residue::reliability::ReadWholeFile;
using residue::reliability::StartChild;
using residue::reliability::StoreRecords;
using residue::reliability::Unhex;
using residue::reliability::WaitChild;

namespace {

struct Options {
    std::string residue;
    std::string recorder;
    fs::path scripts;
    int random = 4;
    int sample = 0;
    unsigned seed = 1;
    std::string only;  // the runs whose name holds this, when given
    fs::path work = fs::temp_directory_path() / "residue-power-loss-test";
};

// One of the run's store transactions, from its trace: when it began, when
// the run was told it was saved, and what it wrote.
struct Transaction {
    std::size_t begun = 0;
    std::size_t acknowledged = SIZE_MAX;
    std::vector<std::pair<std::string, std::string>> writes;  // key, typed value
};

std::vector<Transaction> TransactionsOf(const Recording& recording) {
    std::vector<Transaction> transactions;
    bool inUpdate = false;
    const std::vector<Operation>& ops = recording.operations();
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (ops[k].kind != EventKind::Mark) continue;
        std::istringstream line(ops[k].data);
        std::string kind, key, value;
        line >> kind >> key >> value;
        if (kind == "u") {
            transactions.push_back({k, SIZE_MAX, {}});
            inUpdate = true;
        } else if (kind == "s" || kind == "i" || kind == "e") {
            if (!inUpdate) transactions.push_back({k, SIZE_MAX, {}});
            transactions.back().writes.emplace_back(Unhex(key), kind == "i" ? "i" + value : kind + Unhex(value));
        } else if (kind == "c" && !transactions.empty()) {
            transactions.back().acknowledged = k;
            inUpdate = false;
        }
    }
    return transactions;
}

// A run to record: the folder's files before it, and the app's arguments,
// ROOT standing for the folder and MARKS for the store trace.
struct Scenario {
    std::string name;
    Files before;
    std::vector<std::string> arguments;
};

struct Tally {
    int runs = 0;
    std::size_t operations = 0, syncs = 0, cuts = 0;
    std::size_t states = 0;
    int damaged = 0;       // integrity_check failed, or the store could not be read
    int badStarts = 0;     // the app did not start cleanly
    int tornFiles = 0;     // a file that is no whole version of itself
    int lostRecords = 0;   // acknowledged records or files missing or wrong
    int changedStores = 0; // a run that only reads the store changed it
    int litter = 0;        // temporary files left beside (allowed, counted)
};

std::string Excerpt(const std::string& value) { return value.size() <= 40 ? value : value.substr(0, 40) + "..."; }

bool IsStoreFile(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return name == "store.sqlite" || name == "store.sqlite-wal" || name == "store.sqlite-journal";
}

bool IsTemporary(const std::string& path) { return fs::path(path).filename().string().starts_with("."); }

class Harness {
public:
    explicit Harness(const Options& options) : o_(options), generator_(options.seed) {}

    // A plain run of the app (not recorded) on a data folder, to make the files a recorded run starts from.
    bool Prepare(const fs::path& data, const fs::path& script) {
        const fs::path errors = o_.work / "prepare.err";
        const int status = WaitChild(
            StartChild({o_.residue, "--headless", "--script", script.string(), "--data-dir", data.string()}, errors));
        if (!ExitedCleanly(status)) std::fprintf(stderr, "power-loss test: a run to prepare failed: %s\n", ReadWholeFile(errors).c_str());
        return ExitedCleanly(status);
    }

    // Records the scenario's run and checks the crash states of it.
    bool Run(const Scenario& scenario) {
        if (!o_.only.empty() && scenario.name.find(o_.only) == std::string::npos) return true;
        const fs::path folder = o_.work / scenario.name;
        const fs::path root = folder / "root", marks = folder / "marks", record = folder / "record";
        WriteFolder(root, scenario.before);
        fs::remove(marks);
        std::vector<std::string> arguments{o_.residue};
        for (const std::string& argument : scenario.arguments) {
            std::string replaced = argument;
            if (replaced.starts_with("ROOT")) replaced = root.string() + replaced.substr(4);
            if (replaced == "MARKS") replaced = marks.string();
            arguments.push_back(replaced);
        }
        const fs::path errors = folder / "run.err";
        const int status = WaitChild(StartChild(arguments, errors,
                                                {"LD_PRELOAD=" + o_.recorder, "RESIDUE_IO_ROOT=" + root.string(),
                                                 "RESIDUE_IO_LOG=" + record.string(), "RESIDUE_IO_MARKS=" + marks.string()}));
        if (!ExitedCleanly(status)) {
            std::fprintf(stderr, "power-loss test: %s: the recorded run failed: %s\n", scenario.name.c_str(),
                         ReadWholeFile(errors).c_str());
            return false;
        }
        std::string error;
        std::optional<Recording> recording = Recording::Read(record, scenario.before, error);
        if (!recording) {
            std::fprintf(stderr, "power-loss test: %s: %s\n", scenario.name.c_str(), error.c_str());
            return false;
        }
        const Files after = ReadFolder(root);
        ++tally_.runs;
        tally_.operations += recording->operations().size();
        const std::vector<std::size_t> cuts = recording->Cuts();
        tally_.syncs += cuts.size() - 1;
        tally_.cuts += cuts.size();

        std::vector<Transaction> transactions = TransactionsOf(*recording);
        runs_.push_back({scenario.name, std::move(*recording), std::move(transactions), after, StoreOf(scenario.before), {}});
        // The same files at two cuts are one state; after the end they are checked for more.
        std::set<std::string> seen;
        for (const std::size_t cut : cuts) {
            const bool atEnd = cut == cuts.back();
            for (CrashState& state : runs_.back().recording.StatesAt(cut, o_.random, generator_)) {
                const Files files = runs_.back().recording.Apply(state);
                if (!seen.insert(Key(files) + (atEnd ? "end" : "")).second) continue;
                states_.push_back({runs_.size() - 1, std::move(state), atEnd});
            }
        }
        return true;
    }

    // Checks the states (all of them, or a sample with every run's end).
    int CheckAll() {
        std::vector<std::size_t> order(states_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (o_.sample > 0) {
            std::shuffle(order.begin(), order.end(), generator_);
            std::stable_partition(order.begin(), order.end(), [&](std::size_t i) { return states_[i].atEnd; });
            if (order.size() > static_cast<std::size_t>(o_.sample)) order.resize(static_cast<std::size_t>(o_.sample));
        }
        for (const std::size_t i : order) {
            Check(states_[i]);
            ++tally_.states;
        }
        std::printf("power loss: %zu crash states checked, from %zu cuts (%zu syncs) of %d recorded runs of %zu "
                    "operations\n",
                    tally_.states, tally_.cuts, tally_.syncs, tally_.runs, tally_.operations);
        std::printf("damaged stores: %d, unclean starts: %d, torn files: %d, lost records: %d, stores changed by a "
                    "reading run: %d (temporary files left: %d)\n",
                    tally_.damaged, tally_.badStarts, tally_.tornFiles, tally_.lostRecords, tally_.changedStores,
                    tally_.litter);
        const bool sound = tally_.damaged == 0 && tally_.badStarts == 0 && tally_.tornFiles == 0 &&
                           tally_.lostRecords == 0 && tally_.changedStores == 0;
        return sound ? 0 : 1;
    }

private:
    struct RecordedRun {
        std::string name;
        Recording recording;
        std::vector<Transaction> transactions;
        Files after;
        std::optional<StoreRecords> baseRecords;
        std::map<std::string, std::set<std::string>> versions;
    };
    struct State {
        std::size_t run;
        CrashState crash;
        bool atEnd;
    };

    static std::string Key(const Files& files) {
        std::string key;
        for (const std::string& folder : files.folders) key += "d " + folder + "\n";
        for (const auto& [path, data] : files.files)
            key += "f " + path + " " + std::to_string(std::hash<std::string>{}(data)) + "\n";
        return key;
    }

    // The records of the store among `files`; none when it cannot be read.
    std::optional<StoreRecords> StoreOf(const Files& files) {
        const fs::path scratch = o_.work / "store-of";
        WriteFolder(scratch, files);
        std::string problem;
        return ReadStoreRecords(CopyStoreFiles(scratch / "data", o_.work / "store-of-copy") , problem);
    }

    void Report(const State& state, const std::string& what) {
        // The first few states that fail are kept for a look, as the power loss left them.
        if (++reported_ <= 5) {
            const fs::path kept = o_.work / ("failed-" + std::to_string(reported_));
            WriteFolder(kept, runs_[state.run].recording.Apply(state.crash));
        }
        const RecordedRun& run = runs_[state.run];
        std::fprintf(stderr, "%s, power lost at operation %zu (%s): %s\n", run.name.c_str(), state.crash.cut,
                     state.crash.what.c_str(), what.c_str());
    }

    void Check(const State& state) {
        RecordedRun& run = runs_[state.run];
        if (run.versions.empty()) run.versions = run.recording.Versions();
        const Files files = run.recording.Apply(state.crash);
        const fs::path root = o_.work / "state" / "root";
        WriteFolder(root, files);

        // The store as the power loss left it, read on a copy.
        std::string problem;
        const std::optional<StoreRecords> found =
            ReadStoreRecords(CopyStoreFiles(root / "data", o_.work / "state" / "copy"), problem);
        if (!found) {
            ++tally_.damaged;
            Report(state, "the store is damaged: " + problem);
            return;
        }
        CheckRecords(state, *found);

        // The app starts on it, says nothing about its store and changes no record.
        const fs::path errors = o_.work / "state" / "start.err";
        const int status = WaitChild(StartChild(
            {o_.residue, "--headless", "--frames", "2", "--data-dir", (root / "data").string()}, errors));
        const std::string said = ReadWholeFile(errors);
        if (!ExitedCleanly(status) || said.find("store") != std::string::npos) {
            ++tally_.badStarts;
            Report(state, "the app did not start cleanly: " + said);
        }
        const std::optional<StoreRecords> restarted = ReadStoreRecords(root / "data" / "store.sqlite", problem);
        if (!restarted || *restarted != *found) {
            ++tally_.lostRecords;
            Report(state, "the store changed when the app started on it");
        }

        // Every other file is a whole version of itself; after the end, all the run left is there.
        for (const auto& [path, data] : files.files) {
            if (IsStoreFile(path)) continue;
            if (IsTemporary(path)) {
                ++tally_.litter;
                continue;
            }
            const auto versions = run.versions.find(path);
            if (versions == run.versions.end() || !versions->second.contains(data)) {
                ++tally_.tornFiles;
                Report(state, path + " is no whole version of itself (" + std::to_string(data.size()) + " bytes)");
            }
        }
        if (state.atEnd) {
            for (const auto& [path, data] : run.after.files) {
                if (IsStoreFile(path) || IsTemporary(path)) continue;
                const auto there = files.files.find(path);
                if (there == files.files.end() || there->second != data) {
                    ++tally_.lostRecords;
                    Report(state, path + ", which the run wrote and exited 0, is " +
                                      (there == files.files.end() ? "missing" : "not as it was written"));
                }
            }
        }
    }

    // The records must be those of a prefix of the run's transactions that
    // holds every one acknowledged before the power went.
    void CheckRecords(const State& state, const StoreRecords& found) {
        const RecordedRun& run = runs_[state.run];
        const StoreRecords base = run.baseRecords.value_or(StoreRecords{});
        if (run.transactions.empty()) {
            if (found != base) {
                ++tally_.changedStores;
                Report(state, "the store differs from before a run that only reads it");
            }
            return;
        }
        std::size_t acknowledged = 0, begun = 0;
        for (const Transaction& transaction : run.transactions) {
            if (transaction.acknowledged < state.crash.cut) ++acknowledged;
            if (transaction.begun < state.crash.cut) ++begun;
        }
        StoreRecords expected = base, closest;
        int fewest = -1;
        for (std::size_t p = 0; p <= begun; ++p) {
            if (p > 0)
                for (const auto& [key, value] : run.transactions[p - 1].writes) expected[key] = value;
            if (p < acknowledged) continue;
            const int differences = Differences(found, expected);
            if (differences == 0) return;
            if (fewest < 0 || differences < fewest) {
                fewest = differences;
                closest = expected;
            }
        }
        std::string first;
        for (const auto& [key, value] : closest)
            if (!found.contains(key) || found.at(key) != value) {
                first = key + " should be " + Excerpt(value) + ", is " + (found.contains(key) ? Excerpt(found.at(key)) : "absent");
                break;
            }
        tally_.lostRecords += fewest;
        Report(state, std::to_string(fewest) + " records lost or wrong (" + std::to_string(acknowledged) +
                          " of " + std::to_string(begun) + " transactions acknowledged; " + first + ")");
    }

    const Options& o_;
    std::mt19937 generator_;
    std::vector<RecordedRun> runs_;
    std::vector<State> states_;
    Tally tally_;
    int reported_ = 0;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--residue") o.residue = value;
        else if (flag == "--recorder") o.recorder = value;
        else if (flag == "--scripts") o.scripts = value;
        else if (flag == "--random") o.random = std::stoi(value);
        else if (flag == "--sample") o.sample = std::stoi(value);
        else if (flag == "--seed") o.seed = static_cast<unsigned>(std::stoul(value));
        else if (flag == "--work") o.work = value;
        else if (flag == "--only") o.only = value;
        else return std::nullopt;
    }
    if (o.residue.empty() || o.recorder.empty() || o.scripts.empty() || argc % 2 == 0) return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = Parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "usage: residue_power_loss_test --residue BIN --recorder LIB --scripts LIST [--random N] "
                             "[--sample N] [--seed S] [--only NAME] [--work DIR]\n");
        return 2;
    }
    const Options& o = *parsed;
    fs::remove_all(o.work);
    fs::create_directories(o.work);
    std::vector<fs::path> scripts;
    {
        std::ifstream list(o.scripts);
        for (std::string line; std::getline(list, line);)
            if (!line.empty() && line[0] != '#') scripts.push_back(o.scripts.parent_path() / line);
    }
    if (scripts.empty()) {
        std::fprintf(stderr, "power-loss test: no scripts listed in %s\n", o.scripts.c_str());
        return 2;
    }

    // Each script recorded in turn, the first on a new store, each later one
    // on the store the ones before it left.
    Harness harness(o);
    const fs::path prepared = o.work / "prepared";
    fs::create_directories(prepared);
    const std::vector<std::string> storeRun{"--headless", "--script", "", "--data-dir", "ROOT/data", "--trace-store",
                                            "MARKS"};
    for (const fs::path& script : scripts) {
        std::vector<std::string> arguments = storeRun;
        arguments[2] = script.string();
        if (!harness.Run({"store, " + script.stem().string(), ReadFolder(prepared), arguments})) return 1;
        if (!harness.Prepare(prepared / "data", script)) return 1;
    }
    // The demonstration's screenshots, and the export over an earlier one,
    // on the store the scripts left, which both only read.
    if (!harness.Run({"screenshots", ReadFolder(prepared),
                      {"--headless", "--demo", "screenshots", "--demo-languages", "1", "--size", "90x160",
                       "--screenshots-dir", "ROOT/shots", "--data-dir", "ROOT/data"}}))
        return 1;
    Files withExport = ReadFolder(prepared);
    withExport.files["progress.csv"] = "record,question_type\r\nan earlier export\r\n";
    if (!harness.Run({"export", withExport, {"--export-progress", "ROOT/progress.csv", "--data-dir", "ROOT/data"}}))
        return 1;
    return harness.CheckAll();
}
