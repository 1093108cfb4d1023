#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The cells of a comma-separated table, indexed [column][row]. A cell past the end of a short
/// line, the whole last column and the whole last row are absent, which is not the same as empty.
class CsvGrid {
public:
    CsvGrid() = default;
    CsvGrid(int columns, int rows) : m_columns(columns), m_rows(rows), m_cells(std::size_t(columns) * std::size_t(rows)) {}

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    /// None for an absent cell or one outside the grid.
    const std::string* cell(int column, int row) const {
        if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
            return nullptr;
        const auto& c = m_cells[std::size_t(column) * std::size_t(m_rows) + std::size_t(row)];
        return c ? &*c : nullptr;
    }
    void set(int column, int row, std::string text) {
        m_cells[std::size_t(column) * std::size_t(m_rows) + std::size_t(row)] = std::move(text);
    }

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::optional<std::string>> m_cells;
};

/// The one reader every text table goes through.
class CSVReader {
public:
    /// Cuts the text into lines at line feeds only and each line into fields:
    /// at each place the first form that fits is taken, then one following comma if any —
    /// an empty field before a comma, carriage return or line feed; a quoted field ("..." with
    /// doubled quotes inside); or a plain run of anything but comma, carriage return and line feed.
    /// After a form that took nothing, reading goes on one character further. Doubled quotes
    /// then become single ones in every field.
    static CsvGrid SplitCsvGrid(std::string_view text);

    /// The fields of one line, before doubled quotes are reduced.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
};
