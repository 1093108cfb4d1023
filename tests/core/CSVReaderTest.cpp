/*
 * Checks how CSVReader splits text into a grid addressed by column, then row. Most line rules run
 * as a table of one-line texts, each compared cell by cell with its expected fields; two further
 * tests cover the grid's shape and its line endings. Throughout, a null cell means no field was
 * there, which differs from an empty string.
 */
#include "core/CSVReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
using Fields = std::vector<std::optional<std::string>>;

/// Row 0 of a one-line text, cell by cell across the whole grid width.
Fields row0(const std::string& text) {
    CsvGrid g = CSVReader::SplitCsvGrid(text);
    Fields out;
    // Walks the full width, so the extra absent column is compared too and an unexpected field
    // cannot go unnoticed.
    for (int c = 0; c < g.columns(); ++c) {
        // A null pointer becomes nullopt, which keeps a missing cell apart from an empty one.
        const std::string* s = g.cell(c, 0);
        out.push_back(s ? std::optional<std::string>(*s) : std::nullopt);
    }
    return out;
}
const std::nullopt_t absent = std::nullopt;

struct LineCase {
    const char* what;
    std::string line;
    Fields expected; // includes the always-absent last column
};
class CsvLines : public ::testing::TestWithParam<LineCase> {};
} // namespace

TEST_P(CsvLines, splitByTheMatchingRules) {
    const auto& c = GetParam();
    EXPECT_EQ(row0(c.line), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvLines,
    ::testing::Values(
        LineCase{"plain", "a,b,c", {"a", "b", "c", absent}},
        LineCase{"two commas give an empty field", "a,,b", {"a", "", "b", absent}},
        LineCase{"leading comma", ",a", {"", "a", absent}},
        LineCase{"one trailing comma adds nothing", "a,b,", {"a", "b", absent}},
        LineCase{"two trailing commas add one empty field", "a,b,,", {"a", "b", "", absent}},
        LineCase{"carriage return adds an empty field", "a,b\r", {"a", "b", "", absent}},
        LineCase{"quoted with comma and doubled quotes", "\"x, \"\"y\"\"\",z", {"x, \"y\"", "z", absent}},
        LineCase{"quoted carriage return stays inside", "\"a\rb\",c", {"a\rb", "c", absent}},
        LineCase{"empty quotes read as one quote", "\"\",a", {"\"", "a", absent}},
        LineCase{"quotes inside plain text belong to it", "say \"\"hi\"\",x", {"say \"hi\"", "x", absent}},
        LineCase{"unclosed quote is plain text", "\"abc,d", {"\"abc", "d", absent}},
        LineCase{"closing quote found by backing off", "\"a\"\",x", {"a", "\"", "x", absent}},
        LineCase{"Cyrillic text", "#Key,Привет,Hello", {"#Key", "Привет", "Hello", absent}}));

TEST(CsvGrid, shapeHasAnAbsentLastRowAndColumnAndShortLinesStayAbsent) {
    // Four line feeds make five lines, and the absent last row makes six. The widest line has
    // three fields, and the absent last column makes four. The RU cell is a Cyrillic letter and
    // the EN cell a Latin one, so swapped columns would show.
    CsvGrid g = CSVReader::SplitCsvGrid("k,RU,EN\n#A,а,a\n#B\n\n");
    // Lines: 3 with text, an empty one, and the empty one the final line feed leaves.
    EXPECT_EQ(g.columns(), 4);
    EXPECT_EQ(g.rows(), 6);
    ASSERT_NE(g.cell(1, 1), nullptr);
    EXPECT_EQ(*g.cell(1, 1), "а");
    EXPECT_EQ(g.cell(1, 2), nullptr) << "past the end of a short line";
    EXPECT_EQ(g.cell(0, 3), nullptr) << "an empty line has no fields";
    EXPECT_EQ(g.cell(0, 5), nullptr);
    EXPECT_EQ(g.cell(3, 0), nullptr);
    // Indexes below zero or far past the end give null as well, so callers can probe without
    // checking the size first.
    EXPECT_EQ(g.cell(-1, 0), nullptr);
    EXPECT_EQ(g.cell(0, 99), nullptr);
}

TEST(CsvGrid, carriageReturnLineEndsReadTheSameTextsPlusAnEmptyLastField) {
    CsvGrid lf = CSVReader::SplitCsvGrid("k,RU,EN\n#A,а,\n");
    // The carriage return stays at the end of each line and counts as something after the last
    // comma, so "#A,а," gains an empty third field that the line feed version lacks.
    CsvGrid crlf = CSVReader::SplitCsvGrid("k,RU,EN\r\n#A,а,\r\n");
    EXPECT_EQ(*lf.cell(1, 1), *crlf.cell(1, 1));
    EXPECT_EQ(lf.cell(2, 1), nullptr) << "a trailing comma before a line feed adds nothing";
    ASSERT_NE(crlf.cell(2, 1), nullptr) << "before a carriage return the last cell is empty";
    EXPECT_EQ(*crlf.cell(2, 1), "");
}
