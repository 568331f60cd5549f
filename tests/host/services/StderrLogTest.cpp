/*
 * Checks the exact bytes the log writes to a stream. Each test hands it a temporary file, logs a
 * few records, then reads the whole file back and compares it with the expected text, so a stray
 * byte, a missing newline or an extra record fails.
 */
#include "host/services/StderrLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace residue {
namespace {

// Rewinding flushes what was written and lets the same stream be read, which C requires between a
// write and a read. The character stays an int until compared, so a 0xFF byte is not taken for
// EOF.
std::string Written(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
    return text;
}

TEST(StderrLog, OneLinePerRecordWithItsLevel) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StderrLog log(file);
    log.Debug("scroller snapped");
    log.Warning("clip missing");
    log.Error("store unreadable");
    log.Exception("Testing Cloud Diagnostics");
    EXPECT_EQ(Written(file),
              "residue: debug: scroller snapped\nresidue: warning: clip missing\nresidue: error: store unreadable\n"
              "residue: exception: Testing Cloud Diagnostics\n");
    std::fclose(file);
}

TEST(StderrLog, MessagesCannotSpanOrForgeLines) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StderrLog log(file);
    using namespace std::string_literals;
    // The s suffix keeps the text after the zero byte; as a plain C string it would end there and
    // the \x00 case would go untested.
    log.Error("two\nlines\r\tand \x1b[31m and a \0 nul"s);
    EXPECT_EQ(Written(file), "residue: error: two\\nlines\\r\\tand \\x1b[31m and a \\x00 nul\n");
    std::fclose(file);
}

TEST(StderrLog, DebugLinesCanBeHidden) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StderrLog log(file, false);
    log.Debug("hidden");
    log.Warning("shown");
    EXPECT_EQ(Written(file), "residue: warning: shown\n");
    std::fclose(file);
}

}  // namespace
}  // namespace residue
