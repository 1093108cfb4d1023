#pragma once

#include "engine/xml/XmlTraits.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

/// Text helpers, among them the splitter of condition texts such as "Level >= 5".
class StringExtensions {
public:
    /// The characters an operator is made of.
    static constexpr std::string_view m_delimiters = "<>=!";
    static constexpr std::array<std::string_view, 6> ComparsionCodes{"==", "!=", "<", "<=", ">", ">="};

    struct MathOperation {
        std::string operand;
        std::string operation;
        std::string value;
        friend bool operator==(const MathOperation&, const MathOperation&) = default;
    };

    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    /// Operand, operator and value, each trimmed. A text with no operator, or nothing after it,
    /// reads as a test for a non-zero value: (whole text, "!=", "0"). An empty text gives three
    /// empty parts.
    static MathOperation GetMathOperation(std::string_view text);
    /// Surrounding white space removed.
    static std::string Trim(std::string_view text);

    // Helpers the rest of the library offers; nothing in the game calls them yet.
    /// Each "_" followed by a character is dropped and that character upper-cased.
    static std::string ToTitleCase(std::string_view text);
    static bool IsPrefix(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
    static bool IsPostfix(std::string_view text, std::string_view postfix) { return text.ends_with(postfix); }
    /// The member of that exact name, by the enumeration's table of names.
    template <engine::xml::XmlEnum E> static std::optional<E> ParseEnum(std::string_view text) {
        for (const auto& n : xmlEnumNames(E{}))
            if (n.name == text) return n.value;
        return std::nullopt;
    }
    template <engine::xml::XmlEnum E> static std::optional<E> ToEnum(std::string_view text) {
        return ParseEnum<E>(text);
    }
    /// The format applied to the values; a format that does not fit them comes back as it is.
    template <class... Args> static std::string FormatWith(std::string_view format, const Args&... values) {
        try {
            return fmt::format(fmt::runtime(format), values...);
        } catch (const fmt::format_error&) {
            return std::string(format);
        }
    }
    /// Position of the n-th (from 1) occurrence of the character, or -1.
    static int IndexOfNth(std::string_view text, char character, int n);
    /// The text up to the last occurrence of the part; the whole text when it has none.
    static std::string RemoveLastOccurance(std::string_view text, std::string_view part);
    static std::string RemoveExtension(std::string_view text) { return RemoveLastOccurance(text, "."); }
    enum class Comparison { Ordinal, OrdinalIgnoreCase };
    static bool Contains(std::string_view text, std::string_view part, Comparison comparison);
    /// The first letter of each word upper case, the rest lower case.
    static std::string ToProperCase(std::string_view text);
    /// A space between a lower-case and an upper-case letter, and before the last capital of a
    /// run of capitals that starts a word ("XMLFile" reads "XML File").
    static std::string SplitCamelCase(std::string_view text);
    static std::string SplitPascalCase(std::string_view text);
    /// The text with one character upper-cased or replaced; an index outside it changes nothing.
    static std::string ToUpperAt(std::string_view text, std::size_t index);
    static std::string ReplaceAt(std::string_view text, std::size_t index, char character);
    static std::string NormalizePath(std::string_view text, char from = '/', char to = '\\');
    /// Takes the first space-separated token off the text; an empty token gives the default.
    static std::string GetToken(std::string& text, std::string_view fallback = {});
};
