/*
 * Turns the program's arguments into a CommandLine, or into one line saying what is wrong with
 * them, and holds the help text. ParseCommandLine walks the arguments once: plain switches are set
 * on the spot, while a flag with a value is looked up in kValueFlags and passed to Apply, which
 * converts the text and stores it through SetOnce. Only when the whole line is read does
 * CheckCombination judge the flags together, so their order does not matter to it. The first
 * failure ends the parse and no partial options are returned. Files named on the line are not
 * opened here.
 */
#include "host/runtime/CommandLine.h"

#include <charconv>
#include <limits>

#include "platform/FrameTimes.h"

namespace residue {

namespace {

// The largest width or height accepted, each side on its own: 16384x16384 passes and 16385x1 does
// not.
constexpr int kMaxPixels = 16384;

// Accepts the text only if all of it is one decimal number that fits Int. "12px" stops at the p,
// so `ptr` falls short of `end`; a number too large sets `ec`; blanks and a leading plus are
// refused by from_chars. A minus sign is read for signed types only, so callers with a signed Int
// check the lower bound themselves.
template <typename Int>
std::optional<Int> ParseWhole(std::string_view text) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The flags that take a value, and how their values read.
enum class Flag {
    // Switches without a value, such as --headless, are not listed; ParseCommandLine compares
    // those directly.
    Size, DataDir, SystemLanguage, MemoryMB, Script, Frames, ScreenshotsDir, Demo, DemoLanguages, Seed, Assets,
    ExportProgress, ImportProgress, TraceStore, FrameTimes
};

struct FlagSpec {
    std::string_view name;
    Flag flag;
};

// A new flag with a value needs an enumerator, a row here, a case in Apply and its lines in
// UsageText. Names carry their dashes and must differ from one another, as the lookup compares
// them whole.
constexpr FlagSpec kValueFlags[] = {
    {"--size", Flag::Size},
    {"--data-dir", Flag::DataDir},
    {"--system-language", Flag::SystemLanguage},
    {"--memory-mb", Flag::MemoryMB},
    {"--script", Flag::Script},
    {"--frames", Flag::Frames},
    {"--screenshots-dir", Flag::ScreenshotsDir},
    {"--demo", Flag::Demo},
    {"--demo-languages", Flag::DemoLanguages},
    {"--seed", Flag::Seed},
    {"--assets", Flag::Assets},
    {"--export-progress", Flag::ExportProgress},
    {"--import-progress", Flag::ImportProgress},
    {"--trace-store", Flag::TraceStore},
    {"--frame-times", Flag::FrameTimes},
};

// A repeat is refused even when both values are equal, so neither the first nor the last silently
// wins. T is deduced from both parameters and must come out the same, which is why callers turn a
// string_view into a std::string or a path before the call.
template <typename T>
Result<> SetOnce(std::optional<T>& slot, T value, std::string_view flag) {
    if (slot) return Failure(std::string(flag) + " is given more than once");
    slot = std::move(value);
    return {};
}

// Builds the common wording for a refused value, such as "invalid value '0' for --memory-mb:
// expected a whole number of megabytes, at least 1". `expected` therefore has to read on after
// that word.
Failure<> Bad(std::string_view flag, std::string_view value, std::string_view expected) {
    return Failure("invalid value '" + std::string(value) + "' for " + std::string(flag) + ": expected " +
                   std::string(expected));
}

// Stores one flag's value, or says why it is wrong.
Result<> Apply(Flag flag, std::string_view name, std::string_view value, CommandLine& options) {
    switch (flag) {
        case Flag::Size: {
            const std::optional<PixelSize> size = ParsePixelSize(value);
            if (!size) return Bad(name, value, "WIDTHxHEIGHT in pixels, such as 540x960");
            return SetOnce(options.size, *size, name);
        }
        case Flag::MemoryMB: {
            const std::optional<int> mb = ParseWhole<int>(value);
            if (!mb || *mb < 1) return Bad(name, value, "a whole number of megabytes, at least 1");
            return SetOnce(options.memoryMB, *mb, name);
        }
        case Flag::Frames: {
            const std::optional<long long> frames = ParseWhole<long long>(value);
            // Zero frames is a valid request, unlike zero megabytes or zero languages.
            if (!frames || *frames < 0)
                return Bad(name, value, "a whole number of frames, 0 or more");
            return SetOnce(options.frames, *frames, name);
        }
        case Flag::Seed: {
            // Parsed as unsigned, so the full 64-bit range is open and "-1" is refused by the
            // parse itself, with no range check needed.
            const std::optional<std::uint64_t> seed = ParseWhole<std::uint64_t>(value);
            if (!seed) return Bad(name, value, "a whole number, 0 or more");
            return SetOnce(options.seed, *seed, name);
        }
        case Flag::Demo: {
            // `mode` has no value until one of the two names matches; the last branch returns, so
            // it is never read unset. The names are compared exactly, capitals included.
            DemoMode mode;
            if (value == "screenshots") mode = DemoMode::Screenshots;
            else if (value == "recording") mode = DemoMode::Recording;
            else return Bad(name, value, "screenshots or recording");
            return SetOnce(options.demo, mode, name);
        }
        case Flag::DemoLanguages: {
            const std::optional<int> count = ParseWhole<int>(value);
            if (!count || *count < 1)
                return Bad(name, value, "a whole number of languages, at least 1");
            return SetOnce(options.demoLanguages, *count, name);
        }
        case Flag::FrameTimes: {
            // A pattern is checked here; anything else names a file, read when the run starts.
            const std::string problem = value.empty() ? "a path" : ParseFrameTimesSpec(value).error;
            // Bad writes "expected " itself, so those nine characters are cut from a problem that
            // already starts with them; otherwise the message would say "expected expected".
            if (!problem.empty())
                return Bad(name, value, problem.starts_with("expected ") ? problem.substr(9) : problem);
            // The text is kept as given and the result of the parse above is dropped, so whoever
            // uses the option has to parse it again.
            return SetOnce(options.frameTimes, std::string(value), name);
        }
        case Flag::SystemLanguage:
            // Only an empty name is refused here; a language nobody knows passes this point.
            if (value.empty()) return Bad(name, value, "a language name, such as French");
            return SetOnce(options.systemLanguage, std::string(value), name);
        case Flag::DataDir:
        case Flag::Script:
        case Flag::ScreenshotsDir:
        case Flag::Assets:
        case Flag::ExportProgress:
        case Flag::ImportProgress:
        case Flag::TraceStore: {
            // An empty value comes from "--data-dir=" or from an empty argument. The chain below
            // picks the slot, and its last branch takes whatever is left as the export path: a
            // path flag added to the cases above needs its own branch there, or its value would
            // land in exportProgress.
            if (value.empty()) return Bad(name, value, "a path");
            std::optional<std::filesystem::path>& slot = flag == Flag::DataDir ? options.dataDir
                                                        : flag == Flag::Script ? options.script
                                                        : flag == Flag::ScreenshotsDir ? options.screenshotsDir
                                                        : flag == Flag::Assets ? options.assetsDir
                                                        : flag == Flag::TraceStore ? options.traceStore
                                                        : flag == Flag::ImportProgress ? options.importProgress
                                                                               : options.exportProgress;
            return SetOnce(slot, std::filesystem::path(std::string(value)), name);
        }
    }
    // The switch has no default and its cases all return, so this is reached only by an enumerator
    // that has no case.
    return Failure("unknown flag " + std::string(name));
}

// Flags that only make sense together, checked once every flag is read.
Result<> CheckCombination(const CommandLine& o) {
    // The export and the import run no app: flags that say how to run one have no place beside them.
    if (o.exportProgress && o.importProgress)
        return Failure("--export-progress and --import-progress cannot be used together");
    // Only the flags in this table are refused by name, the first one given in table order;
    // --data-dir, for example, stays allowed, as it says which store to use. --frame-times and
    // --demo-languages need no row: the rules further down tie them to --headless and --demo,
    // which are refused here.
    if (o.exportProgress || o.importProgress) {
        const std::string_view own = o.exportProgress ? "--export-progress" : "--import-progress";
        const std::pair<bool, std::string_view> runFlags[] = {
            {o.headless, "--headless"}, {o.script.has_value(), "--script"}, {o.frames.has_value(), "--frames"},
            {o.demo.has_value(), "--demo"}, {o.stats, "--stats"}, {o.tools, "--tools"}};
        for (const auto& [given, flag] : runFlags)
            if (given) return Failure(std::string(own) + " runs on its own and cannot be used with " + std::string(flag));
    }
    if (o.script && !o.headless) return Failure("--script runs headless only; add --headless");
    if (o.frameTimes && !o.headless)
        return Failure("--frame-times drives the simulated clock of headless runs only; add --headless");
    if (o.script && o.frames) return Failure("--script and --frames cannot be used together (the script sets the length)");
    if (o.script && o.demo) return Failure("--script and --demo cannot be used together");
    if (o.demoLanguages && !o.demo) return Failure("--demo-languages needs --demo");
    // The script, the frame count or the demonstration gives a headless run its content. --frames
    // and --demo may be given together; a script excludes both, by the rules above.
    if (o.headless && !o.script && !o.frames && !o.demo)
        return Failure("--headless needs something to run: --script FILE, --frames N or --demo MODE");
    return {};
}

}  // namespace

// Splits at the first small x: "540x960" gives 540 and 960. "540x960x2" leaves "960x2" as the
// height, which is no whole number, and "x960" has an empty width, so both give nothing. Each side
// must lie from 1 to kMaxPixels.
std::optional<PixelSize> ParsePixelSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> w = ParseWhole<int>(text.substr(0, x));
    const std::optional<int> h = ParseWhole<int>(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxPixels || *h > kMaxPixels) return std::nullopt;
    return PixelSize{*w, *h};
}

// `arguments` must not include the program's own name, since the loop starts at the first element
// and would refuse it as an unexpected argument. The views need to last only for the call, as
// stored text is copied into strings and paths.
Result<CommandLine> ParseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        // Parsing goes on after --help and --version, so a bad value or an unknown option
        // elsewhere on the line still fails; what they skip is the combination check at the end.
        // Switches match whole, so "--help=1" gets past these lines and is refused as unknown, and
        // repeating one does no harm.
        if (arg == "--help" || arg == "-h") { options.help = true; continue; }
        if (arg == "--version") { options.version = true; continue; }
        if (arg == "--headless") { options.headless = true; continue; }
        if (arg == "--stats") { options.stats = true; continue; }
        if (arg == "--tools") { options.tools = true; continue; }

        // --flag VALUE or --flag=VALUE
        std::string_view name = arg;
        // Stays unset when there is no equals sign, which differs from being empty: "--seed="
        // hands Apply an empty text to refuse and does not take the next argument.
        std::optional<std::string_view> value;
        // The cut is at the first equals sign, so "--data-dir=a=b" names the folder "a=b". Without
        // two leading dashes nothing is cut, and "a=b" is reported whole as an unexpected
        // argument.
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const FlagSpec* spec = nullptr;
        for (const FlagSpec& candidate : kValueFlags)
            if (candidate.name == name) spec = &candidate;
        // An unknown option is named without its value, while a stray word is shown in full.
        if (!spec) {
            return Failure(arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                                : "unexpected argument '" + std::string(arg) + "'");
        }
        if (!value) {
            if (i + 1 >= arguments.size()) return Failure(std::string(name) + " needs a value");
            // The next argument is taken whatever it looks like, which lets "-" through as a file
            // name for the export. It also means that "--script --headless" reads "--headless" as
            // the script's path; the switch is then not set, and CheckCombination asks for it. The
            // increment keeps the loop from reading the value again as a flag.
            value = arguments[++i];
        }
        // The error is wrapped anew because Apply returns a Result without a value and this
        // function one that holds a CommandLine.
        if (Result<> applied = Apply(spec->flag, name, *value, options); !applied) return Failure(applied.error());
    }
    // Help and version answer whatever else is on the line.
    if (!options.help && !options.version)
        if (Result<> combined = CheckCombination(options); !combined) return Failure(combined.error());
    return options;
}

// The text is one raw string printed as it stands, line breaks and indents included. The three
// RESIDUE_ names must be string literals set by the build, because they are joined to their
// neighbours at compile time. A closing parenthesis directly followed by a double quote would end
// the raw string early, so the help must not contain that pair. Flag names, limits and defaults
// are written out by hand here and have to be changed together with the code that applies them.
std::string UsageText() {
    return std::string(R"(Usage: residue [OPTIONS]

An amino acid quiz. Without options it opens a window.

Options:
  --headless              run without a window, in simulated time (1/30 s a frame)
  --script FILE           with --headless: run a command script (at most 4 MiB),
                          exit 0 when every expectation holds, 1 with
                          "FILE:LINE: message" otherwise, 2 when the script
                          cannot be read or has a bad line
  --frames N              run N frames, then exit (a window then runs every
                          frame at its rate, a still screen too)
  --frame-times SPEC      with --headless: how long each simulated frame lasts,
                          instead of 1/30 s: fixed:SECONDS, jitter:SEED:MIN:MAX
                          (random times from MIN to MAX seconds, repeatable by
                          SEED) or FILE, a list of seconds played in order and
                          again from the start; each from 0.001 to 1 s
  --stats                 at exit, print frame statistics, one line each: frames,
                          frames redrawn, update and draw CPU time per frame
                          (median, 95th percentile, maximum), the longest gap
                          between two presented frames and the time from the
                          start to the first frame; headless runs then draw
                          every changed frame as the window would
  --size WxH              window size in pixels (default 540x960; headless
                          screenshots default to 1080x1920)
  --data-dir DIR          keep the store and the window's place in DIR instead
                          of the org.residue.aminoacids folders in
                          $XDG_DATA_HOME and $XDG_STATE_HOME
  --system-language NAME  act as if the device language were NAME (such as French)
  --demo MODE             play the demonstration: screenshots (six per language,
                          under Screenshots/WxH/LANGUAGE/ in the screenshots
                          folder) or recording (a marker for a screen recording);
                          it plays on a copy of the store and leaves the
                          learner's store as it was
  --demo-languages N      the demonstration plays only the first N languages
                          (all 22 by default; 1 makes a short run for checks)
  --tools                 show the title screen's tools panel, whose buttons
                          start the demonstration (screenshots or recording)
  --screenshots-dir DIR   where screenshots go (default: the working folder)
  --seed N                seed of the random source, for repeatable runs
  --assets DIR            the asset folder (default: ../share/residue from the
                          program's folder, or assets beside it in a build tree)
  --export-progress FILE  write the stored answer histories, best results and
                          answer events to FILE as CSV (- for standard output)
                          and exit; the store is only read
  --import-progress FILE  merge such an export from another device into the
                          store in one transaction and exit: answer events by
                          their identity (twice adds nothing), histories made
                          again from them, the better best result kept;
                          selections and settings are left as they are. A bad
                          file is named by its first bad row and changes nothing
  --trace-store FILE      append every store write to FILE just before it is
                          made (for crash tests that kill the app mid-write)
  --version               print the version and exit
  -h, --help              print this help and exit

Options that simulate a phone (for checks of what a phone would do):
  --memory-mb N           act as if the device had N megabytes of memory (at
                          most 1024 keeps the background still, as on a
                          small phone)

Script commands (one a line, '#' starts a comment line):
  tap NAME | tap-fact FACT | tap-at X Y | drag NAME DX DY SECONDS | back |
  key NAME | key-fact FACT | type TEXT | type-fact FACT | compose TEXT |
  wait SECONDS | frames N | screenshot PATH | expect-screen N |
  expect-text NAME "TEXT" | expect-visible NAME | expect-hidden NAME |
  dump PATH
  Positions are canvas units: 1440 x 2560, origin at the centre, y up.
  Paths are relative to the working folder. Keys take SDL's key names:
  Return, Space, Tab, Shift+Tab, Left, Right, Up, Down, 1 ... 6, Escape,
  Backspace, Delete, Home, End, F1.
  Typed and composed text reaches a typed answer's field as from a keyboard.

Keys in the window:
  Return, Space   press the focused button, else the screen's main button;
                  on the study deck Space shows the covered fact
  Return          in a typed answer: check it (Backspace and Delete erase
                  at the caret; Left, Right, Home and End move it)
  Tab, Shift+Tab  move the focus ring through the buttons
  Left, Right     turn the page of the chooser's focused scroller, or the
                  study deck's card
  Up, Down        choose the question or the answer scroller
  1 ... 6         answer with that option in a quiz (the number pad too)
  F1              a hint in a quiz: two wrong options out, or the first
                  letter of a typed answer
  Escape          back (on the title screen it does nothing)
  F11             full screen on and off
  Ctrl+Q          quit, from any screen

Environment:
  RESIDUE_LAUNCH_TIME     the moment the program was launched, in seconds since
                          1970 (as bash's $EPOCHREALTIME prints it): --stats
                          times the first frame from it instead of from the
                          process start the kernel records in 10 ms steps

Built with:
  store page              )" RESIDUE_STORE_URL R"(
                          (the rating prompt opens it)
  instead of the store    )" RESIDUE_STORE_FALLBACK_URL R"(
                          (when no program opens the store page)
  privacy policy          )" RESIDUE_PRIVACY_URL R"(

Exit status: 0 success, 1 run-time failure, 2 bad command line or script,
130 or 143 a headless run stopped by SIGINT or SIGTERM.
)");
}

}  // namespace residue
