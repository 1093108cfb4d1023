#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One character of a label after its markup is read.
struct StyledChar {
    char32_t codepoint;
    glm::vec4 colour; ///< used when hasColour
    float size;       ///< font size in layout units
    bool hasColour;
    bool bold;
    std::uint16_t link = 0; ///< 1 + the index of the hyperlink it belongs to; 0: none
};

/// Reads UTF-8 (bad bytes become U+FFFD) and, when rich, the markup the game's texts use:
/// <b>, <i>, <color=#RRGGBB[AA]> or <color=name>, <size=N>, <link="name">, each closed by its end
/// tag. A tag that is not one of these, or is malformed, is shown as text. Appends to out (cleared
/// first); the hyperlinks' names go to links (cleared first) when given, at most kMaxLinks.
void parseRichText(std::string_view utf8, bool rich, float baseSize, std::vector<StyledChar>& out,
                   std::vector<std::string>* links = nullptr);
inline constexpr std::size_t kMaxLinks = 64;

/// Decodes one code point at i, advancing i; U+FFFD for a malformed sequence.
char32_t decodeUtf8(std::string_view s, std::size_t& i);

/// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is none of them.
bool parseColour(std::string_view text, glm::vec4& out);

} // namespace engine
