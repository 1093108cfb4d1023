#pragma once

#include <array>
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
};
