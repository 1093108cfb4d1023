#include "engine/xml/XmlWriter.h"

namespace engine::xml {

namespace {

/// The length of the UTF-8 sequence at s[i] when it encodes a character XML allows, else 0.
std::size_t xmlCharacter(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    std::size_t extra;
    unsigned cp, min;
    if (c >= 0xc2 && c <= 0xdf)
        extra = 1, cp = c & 0x1fu, min = 0x80;
    else if (c >= 0xe0 && c <= 0xef)
        extra = 2, cp = c & 0x0fu, min = 0x800;
    else if (c >= 0xf0 && c <= 0xf4)
        extra = 3, cp = c & 0x07u, min = 0x10000;
    else
        return 0;
    if (s.size() - i <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3fu);
    }
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || cp == 0xfffe || cp == 0xffff) return 0;
    return extra + 1;
}

} // namespace

void Writer::escape(std::string_view s, bool inAttribute) {
    auto plain = [inAttribute](char c) {
        return c != '&' && c != '<' && c != '>' && c != '\r' && static_cast<unsigned char>(c) >= 0x20 &&
               static_cast<unsigned char>(c) < 0x80 && (!inAttribute || c != '"');
    };
    std::size_t run = 0;
    while (run < s.size() && plain(s[run]))
        ++run;
    m_out.append(s.data(), run);
    for (std::size_t i = run; i < s.size(); ++i) {
        const char c = s[i];
        if (static_cast<unsigned char>(c) >= 0x80 ||
            (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
            // A character XML cannot hold, or bytes that are not UTF-8, would make the whole
            // file unreadable: each becomes U+FFFD, the replacement character.
            const std::size_t n = xmlCharacter(s, i);
            if (n == 0) {
                m_out += "\xef\xbf\xbd";
            } else {
                m_out.append(s.data() + i, n);
                i += n - 1;
            }
            continue;
        }
        switch (c) {
        case '&':
            m_out += "&amp;";
            break;
        case '<':
            m_out += "&lt;";
            break;
        case '>':
            m_out += "&gt;";
            break;
        case '"':
            if (inAttribute)
                m_out += "&quot;";
            else
                m_out += c;
            break;
        // Line breaks and tabs survive a read only as character references in attributes,
        // and a carriage return only as one anywhere.
        case '\n':
            if (inAttribute)
                m_out += "&#xA;";
            else
                m_out += c;
            break;
        case '\t':
            if (inAttribute)
                m_out += "&#x9;";
            else
                m_out += c;
            break;
        case '\r':
            m_out += "&#xD;";
            break;
        default:
            m_out += c;
        }
    }
}

} // namespace engine::xml
