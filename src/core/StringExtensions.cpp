#include "core/StringExtensions.h"

#include <cctype>

std::string StringExtensions::Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

StringExtensions::MathOperation StringExtensions::GetMathOperation(std::string_view text) {
    if (text.empty()) return {};
    auto isDelimiter = [](char c) { return m_delimiters.find(c) != std::string_view::npos; };
    std::size_t opBegin = 0;
    while (opBegin < text.size() && !isDelimiter(text[opBegin]))
        ++opBegin;
    std::size_t opEnd = opBegin;
    while (opEnd < text.size() && isDelimiter(text[opEnd]))
        ++opEnd;
    if (opBegin < text.size() && opEnd < text.size())
        return {Trim(text.substr(0, opBegin)), Trim(text.substr(opBegin, opEnd - opBegin)),
                Trim(text.substr(opEnd))};
    return {Trim(text), "!=", "0"};
}
