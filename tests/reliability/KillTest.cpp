// Kill test: the app runs headless through scripts that change stored records
// all the time and is killed with SIGKILL at random moments. After each kill:
//   - the store passes PRAGMA integrity_check (checked on a copy of the files
//     exactly as the kill left them);
//   - the app starts on it cleanly: status 0 and no line about the store;
//   - it holds every record that earlier runs wrote, and of the writes of the
//     killed run (from its --trace-store record, made just before each write)
//     all but the last are there and the last holds its old or its new value.
//
//   residue_kill_test --residue BIN --scripts LIST [--kills N] [--seed S] [--work DIR]
//
// LIST names the scripts to cycle through, one a line, relative to itself.
// Exit status 0 when no store was damaged and no record lost.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/StoreRecords.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using State = residue::reliability::StoreRecords;
using residue::reliability::CopyStoreFiles;
using residue::reliability::Differences;
using residue::reliability::ReadStoreRecords;
using residue::reliability::Unhex;
using residue::reliability::ReadWholeFile;
using residue::reliability::StartChild;
using residue::reliability::WaitChild;

namespace {

struct Options {
    std::string residue;
    fs::path scripts;
    int kills = 1000;
    unsigned seed = 1;
    fs::path work = fs::temp_directory_path() / "residue-kill-test";
};

struct Tally {
    int kills = 0;
    int duringStartUp = 0;    // killed before the run's first write
    int writeInFlight = 0;    // the last traced write had not reached the store
    int lastWriteMade = 0;    // it had
    int finished = 0;         // the run ended before its kill: a completed run
    int damaged = 0;          // integrity check failed or the store could not be read
    int badStarts = 0;        // the app did not start cleanly after the kill
    int lostRecords = 0;      // records missing or holding a value no write gave them
};

// The complete lines of a trace, as (key, typed value), in units that are
// kept whole or not at all: a set or event of its own, or the writes of one
// Update (between its "u" and "c"), which is one transaction.
using Write = std::pair<std::string, std::string>;
// GCC 12 at -O2 falsely reports that std::string's inlined copy of a literal
// put before a temporary string ("x" + std::string(y)) may overlap (-Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::vector<std::vector<Write>> ReadTrace(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<Write>> units;
    bool inUpdate = false;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::istringstream line(text.substr(start, end - start));
        std::string kind, key, value;
        line >> kind >> key >> value;
        if (kind == "u") {
            units.emplace_back();
            inUpdate = true;
            continue;
        }
        // "c" says that a write or an Update returned.
        if (kind == "c") {
            inUpdate = false;
            continue;
        }
        if (kind != "i" && kind != "s" && kind != "e") continue;
        if (!inUpdate) units.emplace_back();
        units.back().emplace_back(Unhex(key), kind == "i" ? "i" + value : kind + Unhex(value));
    }
    std::erase_if(units, [](const std::vector<Write>& unit) { return unit.empty(); });
    return units;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--residue") o.residue = value;
        else if (flag == "--scripts") o.scripts = value;
        else if (flag == "--kills") o.kills = std::stoi(value);
        else if (flag == "--seed") o.seed = static_cast<unsigned>(std::stoul(value));
        else if (flag == "--work") o.work = value;
        else return std::nullopt;
    }
    if (o.residue.empty() || o.scripts.empty() || argc % 2 == 0) return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = Parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "usage: residue_kill_test --residue BIN --scripts LIST [--kills N] [--seed S] [--work DIR]\n");
        return 2;
    }
    const Options& o = *parsed;
    std::vector<fs::path> scripts;
    {
        std::ifstream list(o.scripts);
        for (std::string line; std::getline(list, line);)
            if (!line.empty() && line[0] != '#') scripts.push_back(o.scripts.parent_path() / line);
    }
    if (scripts.empty()) {
        std::fprintf(stderr, "kill test: no scripts listed in %s\n", o.scripts.c_str());
        return 2;
    }
    fs::remove_all(o.work);
    fs::create_directories(o.work);
    const fs::path data = o.work / "data", trace = o.work / "trace", errors = o.work / "stderr";
    auto runArgs = [&](const fs::path& script) {
        return std::vector<std::string>{o.residue, "--headless", "--script", script.string(), "--data-dir",
                                        data.string(), "--trace-store", trace.string()};
    };

    // One complete run of each script first: how long it takes, and the
    // records that every later check must find.
    // Also when its first write comes, watched on the trace, so that most
    // kills can be aimed at the part of the run that writes.
    std::vector<double> seconds, firstWrite;
    for (const fs::path& script : scripts) {
        fs::remove(trace);
        const auto begin = Clock::now();
        const pid_t child = StartChild(runArgs(script), errors);
        std::optional<double> first;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            std::error_code ignored;
            if (!first && fs::file_size(trace, ignored) > 0)
                first = std::chrono::duration<double>(Clock::now() - begin).count();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        seconds.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
        firstWrite.push_back(first.value_or(0.0));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "kill test: %s does not run to its end: %s\n", script.c_str(), ReadWholeFile(errors).c_str());
            return 1;
        }
    }
    std::string problem;
    std::optional<State> state = ReadStoreRecords(data / "store.sqlite", problem);
    if (!state) {
        std::fprintf(stderr, "kill test: the store of the complete runs cannot be read: %s\n", problem.c_str());
        return 1;
    }

    std::mt19937 random(o.seed);
    Tally tally;
    for (int k = 0; k < o.kills; ++k) {
        const std::size_t which = static_cast<std::size_t>(k) % scripts.size();
        // A fifth of the kills fall in the first 60 ms (start-up, opening the
        // store), a fifth anywhere in the run, the rest while it writes.
        const double from = k % 5 >= 2 ? firstWrite[which] * 0.9 : 0.0;
        const double to = k % 5 == 0 ? 0.06 : seconds[which] * 0.95;
        const auto delay =
            std::chrono::duration<double>(std::uniform_real_distribution<double>(from, std::max(from, to))(random));
        fs::remove(trace);
        const pid_t child = StartChild(runArgs(scripts[which]), errors);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        const int status = WaitChild(child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ++tally.kills;

        const auto writes = ReadTrace(trace);
        State before = *state, withAll = *state;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            for (const auto& [key, value] : writes[i]) {
                if (i + 1 < writes.size()) before[key] = value;
                withAll[key] = value;
            }
        }

        std::optional<State> after = ReadStoreRecords(CopyStoreFiles(data, o.work / "copy"), problem);
        if (!after) {
            ++tally.damaged;
            std::fprintf(stderr, "kill %d (%s): damaged store: %s\n", k, scripts[which].filename().c_str(), problem.c_str());
            return 1;  // the files are left in the work folder for a look
        }
        if (!killed) {
            ++tally.finished;
        } else if (writes.empty()) {
            ++tally.duringStartUp;
        } else if (*after == withAll) {
            ++tally.lastWriteMade;
        } else {
            ++tally.writeInFlight;
        }
        if (*after != withAll && *after != before) {
            const int lost = std::min(Differences(*after, withAll), Differences(*after, before));
            tally.lostRecords += lost;
            std::fprintf(stderr, "kill %d (%s): %d records lost or wrong\n", k, scripts[which].filename().c_str(), lost);
        }

        // The app starts on what the kill left, says nothing about its store and changes nothing.
        const int start = WaitChild(StartChild({o.residue, "--headless", "--frames", "2", "--data-dir", data.string()}, errors));
        const std::string said = ReadWholeFile(errors);
        if (!WIFEXITED(start) || WEXITSTATUS(start) != 0 || said.find("store") != std::string::npos) {
            ++tally.badStarts;
            std::fprintf(stderr, "kill %d: the app did not start cleanly: %s\n", k, said.c_str());
        }
        std::optional<State> restarted = ReadStoreRecords(data / "store.sqlite", problem);
        if (!restarted || *restarted != *after) {
            ++tally.lostRecords;
            std::fprintf(stderr, "kill %d: the store changed when the app started on it\n", k);
        }
        if (restarted) state = std::move(restarted);
    }

    std::printf("kills: %d (during start-up: %d, with a write in flight: %d, after the last write: %d, "
                "run already finished: %d)\n",
                tally.kills, tally.duringStartUp, tally.writeInFlight, tally.lastWriteMade, tally.finished);
    std::printf("damaged stores: %d, unclean starts: %d, lost records: %d, records in the store: %zu\n",
                tally.damaged, tally.badStarts, tally.lostRecords, state->size());
    return tally.damaged == 0 && tally.badStarts == 0 && tally.lostRecords == 0 ? 0 : 1;
}
