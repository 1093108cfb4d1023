/*
 * Turns a label's UTF-8 string with markup into a flat array of characters that each carry their
 * own colour, size, weight and link number. parseRichText walks the bytes once: at a '<' it asks
 * readTag what stands there, and an accepted tag only changes the running style, while other input
 * goes through decodeUtf8 and is stored with the style then in force. parseColour reads the values
 * of colour tags. No state outlives a call.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {

// The caller must ensure i < s.size(), as the first byte is read unchecked. At least one byte is
// consumed even on failure, so a loop over the string always ends. Example: E2 82 AC gives 0x2,
// then 0x82, then U+20AC.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a valid character right after a cut-off sequence
        // is still decoded by the next call.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // Smallest code point that needs each number of extra bytes. Anything lower is an overlong
    // form (C0 80 would give 0) and is refused, as are surrogates and values above U+10FFFF.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

// Names are matched first and are case-sensitive, while hex digits may be either case. out is
// written only on success.
bool parseColour(std::string_view t, glm::vec4& out) {
    struct Named {
        std::string_view name;
        glm::vec4 c;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    for (const auto& n : kNames)
        if (t == n.name) {
            out = n.c;
            return true;
        }
    if (t.size() < 2 || t[0] != '#') return false;
    t.remove_prefix(1);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // All digits are checked up front, so the conversions below can use hex() without meeting its
    // -1.
    for (char c : t)
        if (hex(c) < 0) return false;
    // Dividing one digit by 15 equals doubling it and dividing by 255: 8 gives 8/15, the same as
    // 0x88/255.
    if (t.size() == 3) {
        out = {hex(t[0]) / 15.0f, hex(t[1]) / 15.0f, hex(t[2]) / 15.0f, 1};
        return true;
    }
    if (t.size() != 6 && t.size() != 8) return false;
    // Alpha starts at 1 and is replaced only by the eight-digit form: "#FF800080" gives 1, 0.502,
    // 0, 0.502.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k < t.size() / 2; ++k)
        v[k] = float(hex(t[2 * k]) * 16 + hex(t[2 * k + 1])) / 255.0f;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

namespace {
enum class Tag { None, Bold, Italic, Colour, Size, Link };

// A tag at s[i] ('<'): its kind, whether it closes, its value and its end; None if not a tag we read.
Tag readTag(std::string_view s, std::size_t i, bool& closing, std::string_view& value, std::size_t& end) {
    const std::size_t close = s.find('>', i);
    // The length limit keeps a stray '<' in ordinary text from pairing with a '>' far away.
    if (close == std::string_view::npos || close - i > 64) return Tag::None;
    std::string_view body = s.substr(i + 1, close - i - 1);
    closing = !body.empty() && body[0] == '/';
    if (closing) body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    end = close + 1;
    Tag tag = Tag::None;
    if (name == "b")
        tag = Tag::Bold;
    else if (name == "i")
        tag = Tag::Italic;
    else if (name == "color")
        tag = Tag::Colour;
    else if (name == "size")
        tag = Tag::Size;
    else if (name == "link")
        tag = Tag::Link;
    // Opening colour, size and link tags must have a value and opening b and i must not; a closing
    // tag may not contain '='. Whatever breaks this is reported as None, and the caller then
    // prints it literally.
    const bool needsValue = tag == Tag::Colour || tag == Tag::Size || tag == Tag::Link;
    if (tag == Tag::None || (closing && eq != std::string_view::npos) ||
        (!closing && needsValue == value.empty()))
        return Tag::None;
    return tag;
}
} // namespace

void parseRichText(std::string_view s, bool rich, float baseSize, std::vector<StyledChar>& out,
                   std::vector<std::string>* links) {
    out.clear();
    if (links) links->clear();
    // Link numbers start at 1 because 0 means no link; number n has its name at links[n - 1].
    std::uint16_t link = 0, linkCount = 0;
    // Small fixed stacks: deeper nesting than this is not something a game text does.
    constexpr int kDepth = 16;
    glm::vec4 colours[kDepth];
    float sizes[kDepth];
    int colourDepth = 0, sizeDepth = 0, boldDepth = 0;
    // Slot 0 holds the base size, so sizes[sizeDepth] is valid with no tag open. Slot 0 of colours
    // stays unset, and depth 0 must be tested before reading it.
    sizes[0] = baseSize;
    std::size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            bool closing = false;
            std::string_view value;
            std::size_t end = 0;
            const Tag tag = readTag(s, i, closing, value, end);
            bool taken = tag != Tag::None;
            if (taken) {
                switch (tag) {
                case Tag::Bold:
                    // Closing tags without an opener stop at depth 0 instead of going negative.
                    boldDepth = closing ? std::max(0, boldDepth - 1) : boldDepth + 1;
                    break;
                case Tag::Italic:
                    break; // the faces we ship have no italic; the text keeps its shape
                case Tag::Colour:
                    if (closing)
                        colourDepth = std::max(0, colourDepth - 1);
                    else if (glm::vec4 c; colourDepth < kDepth - 1 && parseColour(value, c))
                        colours[++colourDepth] = c;
                    else
                        taken = false;
                    break;
                case Tag::Size:
                    if (closing) {
                        sizeDepth = std::max(0, sizeDepth - 1);
                    } else {
                        int v = 0;
                        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
                        // The whole value must be a number from 1 to 512, so "12px" is refused and
                        // the tag appears as text.
                        if (ec == std::errc() && p == value.data() + value.size() && v > 0 && v <= 512 &&
                            sizeDepth < kDepth - 1)
                            sizes[++sizeDepth] = float(v);
                        else
                            taken = false;
                    }
                    break;
                case Tag::Link:
                    // Links do not nest: a new one ends the one before.
                    if (closing) {
                        link = 0;
                    } else if (linkCount < kMaxLinks) {
                        link = ++linkCount;
                        if (links) links->emplace_back(value);
                    } else {
                        // Past kMaxLinks the tag is still swallowed, but its text belongs to no
                        // link.
                        link = 0;
                    }
                    break;
                case Tag::None:
                    break;
                }
            }
            if (taken) {
                i = end;
                continue;
            }
        }
        // A '<' that did not start an accepted tag arrives here as a plain character, and the rest
        // of that tag follows one character at a time.
        const char32_t cp = decodeUtf8(s, i);
        out.push_back({cp, colourDepth ? colours[colourDepth] : glm::vec4(1), sizes[sizeDepth],
                       colourDepth > 0, boldDepth > 0, link});
    }
}

} // namespace engine
