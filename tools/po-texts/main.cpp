// Generates the language table's texts from the PO files, or checks that
// every PO file translates every text.
//   residue_po_texts --template residue.pot --header PoTexts.h --source PoTexts.cpp LANG.po...
//   residue_po_texts --template residue.pot --check-complete LANG.po...
// A fault in a file is one line "residue_po_texts: FILE:LINE: message" and exit 1.
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "PoFile.h"
#include "platform/OneLine.h"
#include "TextCatalog.h"
#include "TextTableSource.h"

namespace {

using namespace residue::po;

// An empty path means that the option was not given; ParseOptions relies on this to tell the two
// modes apart.
struct Options {
    std::string templatePath, headerPath, sourcePath;
    bool checkComplete = false;
    std::vector<std::string> poPaths;
};

// Returns false for a command line that should print the usage. Options may come in any order and
// mix with PO paths, and a repeated path option keeps its last value.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but stands last matches none of the value branches and ends
        // in the "--" branch, so it is refused and argv is not read past its end.
        const bool hasValue = i + 1 < argc;
        if (arg == "--template" && hasValue) {
            options.templatePath = argv[++i];
        } else if (arg == "--header" && hasValue) {
            options.headerPath = argv[++i];
        } else if (arg == "--source" && hasValue) {
            options.sourcePath = argv[++i];
        } else if (arg == "--check-complete") {
            options.checkComplete = true;
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            options.poPaths.emplace_back(arg);
        }
    }
    // Two output paths select generating, --check-complete selects checking. The comparison
    // refuses a command line that asks for both or for neither.
    const bool generates = !options.headerPath.empty() && !options.sourcePath.empty();
    return !options.templatePath.empty() && (generates != options.checkComplete);
}

// Writes only a changed file, so that an unchanged table recompiles nothing.
void WriteIfChanged(const std::string& path, const std::string& content) {
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        // A file that does not exist yet leaves the stream failed, so it is written even when the
        // new content is empty. The block closes the reader before the same path is opened for
        // writing.
        if (in && old.str() == content) return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a write that fails only at that point, as on a full disk,
    // still shows in the test below.
    out.close();
    if (!out) throw PoError(path + ": cannot be written");
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: residue_po_texts --template POT (--header FILE --source FILE | --check-complete) PO...\n";
        return 2;
    }
    try {
        const TextTemplate textTemplate = ReadTemplate(ReadPoFile(options.templatePath));
        std::vector<Translation> translations;
        // English is taken from the start because the template supplies it, so an en.po is refused
        // like a second de.po.
        std::set<std::string> languages{"en"};
        for (const std::string& path : options.poPaths) {
            std::string language = LanguageOfPath(path);
            if (!languages.insert(language).second) {
                throw PoError(path + ": a second file for " + language +
                              (language == "en" ? " (English is the template's msgids)" : ""));
            }
            // The set holds its own copy of the code, so the string can be moved from here.
            translations.push_back(ReadTranslation(ReadPoFile(path), textTemplate, std::move(language)));
        }
        // Counts files, not texts. A gap is only a warning when generating, where the English text
        // fills in, but gives exit code 1 under --check-complete.
        int incomplete = 0;
        for (const Translation& translation : translations) {
            if (translation.untranslated.empty()) continue;
            ++incomplete;
            const std::size_t count = translation.untranslated.size();
            std::cerr << "residue_po_texts: " << translation.path << ": " << count << (count == 1 ? " text" : " texts")
                      << " not translated, shown in English: " << Joined(translation.untranslated) << '\n';
        }
        if (options.checkComplete) return incomplete == 0 ? 0 : 1;
        // Every input has been read and checked by now, so a fault in a PO file leaves both
        // outputs as they were.
        WriteIfChanged(options.headerPath, TextTableHeader(textTemplate, translations));
        WriteIfChanged(options.sourcePath, TextTableSource(textTemplate, translations));
    } catch (const PoError& error) {
        std::cerr << "residue_po_texts: " << residue::OneLine(error.what()) << '\n';
        return 1;
    }
    return 0;
}
