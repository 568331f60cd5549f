// residue: the command line. Reads the flags, then runs the app in a window
// or headless. Exit status: 0 success, 1 run-time failure, 2 bad command line.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppFactory.h"
#include "host/runtime/AppMaker.h"
#include "host/runtime/CommandLine.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/ProgressExport.h"
#include "host/runtime/ProgressImport.h"
#include "host/runtime/WindowHost.h"
#include "host/services/StderrLog.h"
#include "records/ProgressCsv.h"
#include "records/ProgressImport.h"

// Takes the first mode that applies and returns its exit status; the order of the checks settles
// what happens when several flags are set. Help wins over version, and an export over an import.
// Both progress modes return before the app maker exists, so only the window and headless runs
// receive it.
int main(int argc, char** argv) {
    using namespace residue;
    // The views borrow argv's strings, which last until the program ends, and leave out argv[0].
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const Result<CommandLine> parsed = ParseCommandLine(arguments);
    if (!parsed) {
        HostLog().Error(parsed.error() + ". " + kUsageHint);
        return 2;
    }
    const CommandLine& options = *parsed;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("residue %s\n", RESIDUE_VERSION);
        return 0;
    }

    if (options.exportProgress) return RunProgressExport(options, ExportProgressCsv);
    if (options.importProgress) return RunProgressImport(options, ProgressImporter());

    const AppMaker maker{CreateGameApp, GameAppStartError};
    if (!options.headless) return RunWindow(options, maker);

    // Reached only after the window branch has returned, so a windowed run never switches drivers.
    UseHeadlessDrivers();
    // Used only when no host comes back; starting at 1 makes that a failure unless Create sets
    // another status.
    int status = 1;
    const std::unique_ptr<HeadlessHost> host = HeadlessHost::Create(options, maker, status);
    return host ? host->Run(options) : status;
}
