#include "engine/xml/XmlWriter.h"

namespace engine::xml {

void Writer::escape(std::string_view s, bool inAttribute) {
    auto plain = [inAttribute](char c) {
        return c != '&' && c != '<' && c != '>' && c != '\r' &&
               (!inAttribute || (c != '"' && c != '\n' && c != '\t'));
    };
    std::size_t run = 0;
    while (run < s.size() && plain(s[run]))
        ++run;
    m_out.append(s.data(), run);
    for (char c : s.substr(run)) {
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
