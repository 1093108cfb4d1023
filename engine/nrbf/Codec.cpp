/*
 * Formats read errors, builds and matches library display names, and validates UTF-8. namesLibrary
 * splits a display name at its commas, compares the first piece with the wanted library, and
 * passes each later key and value to isAttribute, which picks the check for that key. These
 * helpers work on views into the caller's text without copying it, and their character tests are
 * ASCII only, independent of the locale.
 */
#include "engine/nrbf/Codec.h"

#include <algorithm>
#include <array>

namespace engine::nrbf {

std::string ReadError::describe() const {
    std::string s = what;
    // With path A.b and offset 12 the text ends in "(at A.b) [byte 12]"; an empty path or a zero
    // offset leaves its part out.
    if (!path.empty()) s += " (at " + path + ")";
    if (offset) s += " [byte " + std::to_string(offset) + "]";
    return s;
}

std::string libraryDisplayName(std::string_view library) {
    std::string s(library);
    s += ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    return s;
}

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool allOf(std::string_view s, bool (*pred)(char)) {
    // all_of is true for an empty range, so emptiness is refused separately; this is what makes
    // "1..2" fail as a version.
    return !s.empty() && std::all_of(s.begin(), s.end(), pred);
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAlphanumeric(char c) {
    return isLetter(c) || isDigit(c);
}

// Two to four dot-separated numbers.
bool isVersion(std::string_view v) {
    int parts = 0;
    for (;;) {
        const std::size_t dot = v.find('.');
        // At the last part dot is npos and substr takes all that is left. "1.2" passes with two
        // parts, "1" falls short of the minimum, and a fifth part fails the count.
        if (!allOf(v.substr(0, dot), isDigit) || ++parts > 4) return false;
        if (dot == std::string_view::npos) return parts >= 2;
        v.remove_prefix(dot + 1);
    }
}

// "neutral", or a language of two or three letters with optional subtags ("de-DE").
bool isCulture(std::string_view v) {
    if (sameIgnoringAsciiCase(v, "neutral")) return true;
    const std::size_t dash = v.find('-');
    const std::string_view language = v.substr(0, dash);
    if (language.size() < 2 || language.size() > 3 || !allOf(language, isLetter)) return false;
    // Each pass drops the text up to the next dash, so "de-DE" leaves "DE" to check. A trailing
    // dash leaves an empty tag, which is refused.
    while (v.find('-') != std::string_view::npos) {
        v.remove_prefix(v.find('-') + 1);
        const std::string_view tag = v.substr(0, v.find('-'));
        if (tag.size() > 8 || !allOf(tag, isAlphanumeric)) return false;
    }
    return true;
}

bool isAttribute(std::string_view key, std::string_view value) {
    if (sameIgnoringAsciiCase(key, "Version")) return isVersion(value);
    if (sameIgnoringAsciiCase(key, "Culture")) return isCulture(value);
    if (sameIgnoringAsciiCase(key, "PublicKeyToken"))
        return sameIgnoringAsciiCase(value, "null") || (value.size() == 16 && allOf(value, isHex));
    if (sameIgnoringAsciiCase(key, "ProcessorArchitecture")) {
        constexpr std::array<std::string_view, 6> known = {"None", "MSIL", "X86", "IA64", "Amd64", "Arm"};
        return std::any_of(known.begin(), known.end(),
                           [&](std::string_view k) { return sameIgnoringAsciiCase(value, k); });
    }
    return false;
}

} // namespace

bool namesLibrary(std::string_view displayName, std::string_view library) {
    std::size_t comma = displayName.find(',');
    std::string_view simple = trimmed(displayName.substr(0, comma));
    // The size test keeps a lone quote from counting as both ends, where size() - 2 would wrap
    // around.
    if (simple.size() >= 2 && simple.front() == '"' && simple.back() == '"')
        simple = simple.substr(1, simple.size() - 2);
    if (!sameIgnoringAsciiCase(simple, library)) return false;
    while (comma != std::string_view::npos) {
        displayName.remove_prefix(comma + 1);
        comma = displayName.find(',');
        const std::string_view part = displayName.substr(0, comma);
        const std::size_t eq = part.find('=');
        // A trailing comma leaves an empty part, which is refused here too.
        if (eq == std::string_view::npos) return false;
        if (!isAttribute(trimmed(part.substr(0, eq)), trimmed(part.substr(eq + 1)))) return false;
    }
    return true;
}

bool isUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p != end) {
        const unsigned c = *p++;
        if (c < 0x80) continue;
        int extra;
        unsigned min;
        unsigned cp;
        // min is the smallest code point that needs this many bytes. Lead bytes 0xc0 and 0xc1
        // could only begin overlong forms, and those above 0xf4 only values past U+10FFFF, so they
        // fall through to the refusal.
        if (c >= 0xc2 && c <= 0xdf)
            extra = 1, min = 0x80, cp = c & 0x1f;
        else if (c >= 0xe0 && c <= 0xef)
            extra = 2, min = 0x800, cp = c & 0x0f;
        else if (c >= 0xf0 && c <= 0xf4)
            extra = 3, min = 0x10000, cp = c & 0x07;
        else
            return false;
        // Tested before the loop so that a sequence cut off at the end is never read past the
        // buffer.
        if (end - p < extra) return false;
        for (int i = 0; i < extra; ++i) {
            const unsigned b = *p++;
            if ((b & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: for e2 82 ac, cp goes from 0x2 to 0x82 to
            // 0x20ac.
            cp = (cp << 6) | (b & 0x3f);
        }
        // The bytes e0 80 80 get this far with cp 0, which is below 0x800 and so overlong.
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    }
    return true;
}

} // namespace engine::nrbf
