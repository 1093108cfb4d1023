/*
 * Stateless text routines that build a new string, number or flag from the text they are given;
 * GetToken alone also shortens its argument. Trim serves the condition splitter and the last token
 * too, and SplitPascalCase builds on SplitCamelCase. Case changes and character tests work byte by
 * byte through the C library, so the cast to unsigned char matters: a negative char would be
 * undefined behaviour there.
 */
#include "core/StringExtensions.h"

#include <cctype>
#include <regex>

std::string StringExtensions::Trim(std::string_view text) {
    // The two ends close in on each other; a text of nothing but white space ends with begin equal
    // to end and gives an empty string.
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
    // "Level >= 5" has its operator from 6 to 8 and splits into "Level", ">=" and "5". "Level >="
    // stops at the end of the text, so the whole of it becomes the operand of the non-zero test.
    if (opBegin < text.size() && opEnd < text.size())
        return {Trim(text.substr(0, opBegin)), Trim(text.substr(opBegin, opEnd - opBegin)),
                Trim(text.substr(opEnd))};
    return {Trim(text), "!=", "0"};
}

std::string StringExtensions::ToTitleCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character after "_" is consumed here, so "a__b" becomes "a_b"; a trailing "_" has
        // nothing to raise and stays.
        if (text[i] == '_' && i + 1 < text.size()) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[++i])));
            continue;
        }
        out += text[i];
    }
    return out;
}

int StringExtensions::IndexOfNth(std::string_view text, char character, int n) {
    if (n < 1) return -1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == character && --n == 0) return static_cast<int>(i);
    return -1;
}

std::string StringExtensions::RemoveLastOccurance(std::string_view text, std::string_view part) {
    const std::size_t at = part.empty() ? std::string_view::npos : text.rfind(part);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

bool StringExtensions::Contains(std::string_view text, std::string_view part, Comparison comparison) {
    if (comparison == Comparison::Ordinal) return text.find(part) != std::string_view::npos;
    auto lower = [](std::string_view t) {
        std::string s(t);
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

std::string StringExtensions::ToProperCase(std::string_view text) {
    std::string out(text);
    bool start = true;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
            start = false;
        } else {
            // Digits and apostrophes do not start a word, so "don't" gives "Don't" and "2nd" stays
            // "2nd".
            start = !std::isdigit(u) && c != '\'';
        }
    }
    return out;
}

std::string StringExtensions::SplitCamelCase(std::string_view text) {
    // The look-aheads leave the following capital unconsumed, so it can be matched itself:
    // "myXMLFile" gives "my XML File". Being static, the pattern is compiled once.
    static const std::regex pattern("([a-z](?=[A-Z])|[A-Z](?=[A-Z][a-z]))");
    return std::regex_replace(std::string(text), pattern, "$1 ");
}

std::string StringExtensions::SplitPascalCase(std::string_view text) {
    if (text.empty()) return {};
    std::string split = SplitCamelCase(text);
    split[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(split[0])));
    return split;
}

std::string StringExtensions::ToUpperAt(std::string_view text, std::size_t index) {
    std::string out(text);
    if (index < out.size())
        out[index] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[index])));
    return out;
}

std::string StringExtensions::ReplaceAt(std::string_view text, std::size_t index, char character) {
    std::string out(text);
    if (index < out.size()) out[index] = character;
    return out;
}

std::string StringExtensions::NormalizePath(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

std::string StringExtensions::GetToken(std::string& text, std::string_view fallback) {
    std::string token;
    // "a b" returns "a" and leaves "b". A leading space yields an empty token, so the fallback is
    // returned while that space is still removed.
    if (const std::size_t space = text.find(' '); space != std::string::npos) {
        token = text.substr(0, space);
        text.erase(0, space + 1);
    } else if (!text.empty()) {
        token = Trim(text);
        text.clear();
    }
    return token.empty() ? std::string(fallback) : token;
}
