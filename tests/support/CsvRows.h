#pragma once

// Reads CSV text into rows of fields, as a spreadsheet reads it (quoted fields
// may hold commas, doubled quotes and line breaks), and fails the test on any
// line that does not end in CR LF.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace residue::testing {

using CsvRow = std::vector<std::string>;

inline std::vector<CsvRow> ParseCsv(const std::string& text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a CR without LF at " << i;
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "a line ending without CR at " << i;
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && row.empty()) << "the last line has no line end";
    return rows;
}

}  // namespace residue::testing
