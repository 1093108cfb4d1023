/*
 * Parses the text a Reader works on and turns errors into a thrown Failure holding the file, an
 * element path and a message, which read() catches and returns as its XmlError.
 */
#include "engine/xml/XmlReader.h"

#include <cstring>
#include <vector>

namespace engine::xml {

std::string XmlError::describe() const {
    std::string s = file.empty() ? std::string("document") : file;
    if (!path.empty()) s += " " + path;
    s += ": " + what;
    return s;
}

void Reader::load(std::string_view text, std::size_t maxBytes) {
    // Checked before parsing, so oversized text is never handed to the parser.
    if (text.size() > maxBytes) throw Failure{{m_file, {}, "document is too large"}};
    std::string error;
    if (!m_doc.parse(text, error)) throw Failure{{m_file, {}, std::move(error)}};
}

std::string Reader::qualified(const XmlNode* n) {
    std::string s;
    if (n->ns) {
        s += '{';
        s += n->ns;
        s += '}';
    }
    s += n->local;
    return s;
}

// Climbs from the element to the root, so the parts are gathered innermost first and joined in
// reverse. An index, counted from 1, appears only when siblings share the local name: the second
// of three "item" children gives "/list/item[2]".
void Reader::fail(const XmlNode* at, std::string what, std::string_view attribute) const {
    std::vector<std::string> parts;
    for (const XmlNode* n = at; n; n = n->parent) {
        std::string part = n->local;
        int index = 0, same = 0;
        if (n->parent) {
            for (const XmlNode* s = n->parent->firstChild; s; s = s->next) {
                if (std::strcmp(s->local, n->local) != 0) continue;
                ++same;
                if (s == n) index = same;
            }
        }
        if (same > 1) part += "[" + std::to_string(index) + "]";
        parts.push_back(std::move(part));
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        path += "/" + *it;
    if (!attribute.empty()) path += "@" + std::string(attribute);
    throw Failure{{m_file, std::move(path), std::move(what)}};
}

} // namespace engine::xml
