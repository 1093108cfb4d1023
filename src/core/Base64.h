#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
public:
    static std::string encode(const std::vector<std::uint8_t>& bytes);
    /// None for text that is not canonical padded base64 (wrong length, foreign characters,
    /// padding in the middle).
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};
