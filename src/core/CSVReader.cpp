#include "core/CSVReader.h"

#include <algorithm>

namespace {

bool isBreak(char c) { return c == ',' || c == '\r' || c == '\n'; }

/// The end of a quoted field's body starting at `open` (the opening quote), or npos when the
/// quoted form does not fit. The body is one or more units, each a non-quote character or a
/// doubled quote, and must be followed by a closing quote; the longest such body wins.
std::size_t quotedBodyEnd(std::string_view line, std::size_t open) {
    std::vector<std::size_t> boundaries; // unit ends, in order
    std::size_t p = open + 1;
    while (p < line.size()) {
        if (line[p] != '"')
            p += 1;
        else if (p + 1 < line.size() && line[p + 1] == '"')
            p += 2;
        else
            break;
        boundaries.push_back(p);
    }
    // Greedy first, then back off one unit at a time until a closing quote follows.
    for (auto it = boundaries.rbegin(); it != boundaries.rend(); ++it)
        if (*it < line.size() && line[*it] == '"')
            return *it;
    return std::string_view::npos;
}

std::string reduceQuotes(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        out.push_back(field[i]);
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"')
            ++i;
    }
    return out;
}

} // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t end;
        if (isBreak(line[pos])) {
            fields.emplace_back();
            end = pos;
        } else if (std::size_t close = line[pos] == '"' ? quotedBodyEnd(line, pos) : std::string_view::npos;
                   close != std::string_view::npos) {
            fields.emplace_back(line.substr(pos + 1, close - pos - 1));
            end = close + 1;
        } else {
            end = pos;
            while (end < line.size() && !isBreak(line[end]))
                ++end;
            fields.emplace_back(line.substr(pos, end - pos));
        }
        if (end < line.size() && line[end] == ',')
            ++end;
        // A match that took nothing resumes one character further on.
        pos = end == pos ? pos + 1 : end;
    }
    return fields;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        lines.push_back(SplitCsvLine(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start)));
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    std::size_t width = 0;
    for (const auto& l : lines)
        width = std::max(width, l.size());
    CsvGrid grid(int(width) + 1, int(lines.size()) + 1);
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (std::size_t c = 0; c < lines[r].size(); ++c)
            grid.set(int(c), int(r), reduceQuotes(lines[r][c]));
    return grid;
}
