/*
 * Checks parsed PO files and reduces them to plain lists of app texts. ReadTemplate has to run
 * first, because its result fixes the order and the English wording that ReadTranslation holds a
 * language's file against. ReadTranslation files each entry under its template index and then
 * walks those indexes, so its output lines up with the template whatever the order in the file.
 * The first fault found ends a read with a PoError, so a caller gets a complete result or none.
 */
#include "TextCatalog.h"

#include <filesystem>
#include <map>
#include <utility>

namespace residue::po {

namespace {

// Explicit ASCII ranges keep the answer independent of the locale and refuse the bytes of any
// multi-byte UTF-8 character. A leading digit is refused as well: zh_CN passes, 1st does not.
bool IsIdentifier(std::string_view name) {
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

[[noreturn]] void Fail(const std::string& path, int line, const std::string& message) {
    throw PoError(path + ":" + std::to_string(line) + ": " + message);
}

bool SaysEmptyOnPurpose(const PoEntry& entry) {
    for (const std::string& comment : entry.translatorComments) {
        if (comment.starts_with(kEmptyOnPurpose)) return true;
    }
    return false;
}

}  // namespace

TextTemplate ReadTemplate(const PoFile& pot) {
    TextTemplate result{pot.path, {}};
    std::map<std::string, int, std::less<>> firstLines;
    for (const PoEntry& entry : pot.entries) {
        if (!entry.context) continue;
        const std::string& name = *entry.context;
        if (!IsIdentifier(name)) {
            Fail(pot.path, entry.line, "the context '" + name + "' is no field name (letters, digits, underscores)");
        }
        // On a duplicate, emplace leaves the stored element alone, so the iterator still gives the
        // line of the first entry for the message.
        if (const auto [it, inserted] = firstLines.emplace(name, entry.line); !inserted) {
            Fail(pot.path, entry.line, "the text '" + name + "' twice (first at line " + std::to_string(it->second) + ")");
        }
        if (entry.idPlural) Fail(pot.path, entry.line, "the text '" + name + "' has plural forms, which app texts do not use");
        if (entry.id.empty()) Fail(pot.path, entry.line, "the text '" + name + "' has no English text");
        result.texts.push_back({name, entry.id});
    }
    if (result.texts.empty()) throw PoError(pot.path + ": no entry with a context, so no app text");
    return result;
}

Translation ReadTranslation(const PoFile& po, const TextTemplate& textTemplate, std::string language) {
    Translation result{std::move(language), po.path, {}, {}};
    const std::string named = po.HeaderField("Language");
    if (named != result.language) {
        const int headerLine = po.entries.empty() || !po.entries.front().IsHeader() ? 1 : po.entries.front().line;
        Fail(po.path, headerLine,
             named.empty() ? "the header has no Language field (expected " + result.language + ")"
                           : "the header's Language is " + named + ", the file's name says " + result.language);
    }

    std::map<std::string, std::size_t, std::less<>> indexOf;
    for (std::size_t i = 0; i < textTemplate.texts.size(); ++i) indexOf.emplace(textTemplate.texts[i].name, i);
    // One slot per template text, null until its entry turns up. The pointers borrow from po, so
    // they must not outlive this call.
    std::vector<const PoEntry*> entries(textTemplate.texts.size(), nullptr);
    for (const PoEntry& entry : po.entries) {
        if (!entry.context) continue;
        const std::string& name = *entry.context;
        const auto found = indexOf.find(name);
        if (found == indexOf.end()) {
            Fail(po.path, entry.line, "the text '" + name + "' is not in " + textTemplate.path);
        }
        const AppText& text = textTemplate.texts[found->second];
        // Tested before the msgid, so a second entry with different English is reported as a
        // duplicate and not as a mismatch.
        if (const PoEntry* first = entries[found->second]) {
            Fail(po.path, entry.line, "the text '" + name + "' twice (first at line " + std::to_string(first->line) + ")");
        }
        if (entry.idPlural) Fail(po.path, entry.line, "the text '" + name + "' has plural forms, which app texts do not use");
        if (entry.id != text.english) {
            Fail(po.path, entry.line,
                 "the msgid of '" + name + "' is not the English text of " + textTemplate.path + " (run msgmerge)");
        }
        entries[found->second] = &entry;
    }

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AppText& text = textTemplate.texts[i];
        const PoEntry* entry = entries[i];
        if (entry == nullptr) {
            throw PoError(po.path + ": no entry for the text '" + text.name + "' of " + textTemplate.path +
                          " (run msgmerge)");
        }
        // Plural entries were refused above, so the first string is the whole translation. The
        // entry must hold at least one string for front() to be valid.
        const std::string& translated = entry->strings.front();
        // The fuzzy mark outweighs the translator comment: an empty text with both falls back to
        // English and counts as untranslated.
        const bool keptEmpty = translated.empty() && !entry->fuzzy && SaysEmptyOnPurpose(*entry);
        if (entry->fuzzy || (translated.empty() && !keptEmpty)) {
            result.texts.push_back(text.english);
            result.untranslated.push_back(text.name);
        } else {
            result.texts.push_back(translated);
        }
    }
    return result;
}

std::string LanguageOfPath(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string language = file.stem().string();
    // For a path such as po/.po the standard library takes .po as the stem and gives no extension,
    // so the first test already refuses it.
    if (file.extension() != ".po" || !IsIdentifier(language)) {
        throw PoError(path + ": a PO file is named after its language code, such as de.po or zh_CN.po");
    }
    return language;
}

}  // namespace residue::po
