#include "engine/xml/XmlReader.h"

#include <vector>

namespace engine::xml {

std::string XmlError::describe() const {
    std::string s = file.empty() ? std::string("document") : file;
    if (!path.empty()) s += " " + path;
    s += ": " + what;
    return s;
}

void Reader::load(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) throw Failure{{m_file, {}, "document is too large"}};
    // Entities other than the five predefined ones and character references are never expanded:
    // the parser knows no others, and a document type declaration is refused outright.
    const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = m_doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!result)
        throw Failure{{m_file, {}, std::string("malformed XML at byte ") + std::to_string(result.offset) + ": " +
                                       result.description()}};
    for (pugi::xml_node n = m_doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) throw Failure{{m_file, {}, "document type declarations are not accepted"}};
    if (!m_doc.document_element()) throw Failure{{m_file, {}, "document has no root element"}};
}

void Reader::fail(pugi::xml_node at, std::string what, std::string_view attribute) const {
    std::vector<std::string> parts;
    for (pugi::xml_node n = at; n && n.type() == pugi::node_element; n = n.parent()) {
        std::string part = n.name();
        int index = 0, same = 0;
        for (pugi::xml_node s = n.parent().first_child(); s; s = s.next_sibling()) {
            if (s.type() != pugi::node_element || std::strcmp(s.name(), n.name()) != 0) continue;
            ++same;
            if (s == n) index = same;
        }
        if (same > 1) part += "[" + std::to_string(index) + "]";
        parts.push_back(std::move(part));
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += "/" + *it;
    if (!attribute.empty()) path += "@" + std::string(attribute);
    throw Failure{{m_file, std::move(path), std::move(what)}};
}

const char* Reader::xsiAttribute(pugi::xml_node element, std::string_view local) const {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name(a.name());
        const std::size_t colon = name.find(':');
        if (colon == std::string_view::npos || name.substr(colon + 1) != local) continue;
        const std::string_view prefix = name.substr(0, colon);
        if (prefix == "xmlns") continue;
        // The prefix counts only if the nearest declaration of it binds the schema-instance URI.
        const std::string declaration = "xmlns:" + std::string(prefix);
        for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
            if (pugi::xml_attribute d = n.attribute(declaration.c_str())) {
                if (std::string_view(d.value()) == kXsiNamespace) return a.value();
                break;
            }
        }
    }
    return nullptr;
}

bool Reader::isNil(pugi::xml_node element) const {
    if (!element.first_attribute()) return false;
    const char* nil = xsiAttribute(element, "nil");
    if (!nil) return false;
    bool v = false;
    return parseBool(nil, v) && v;
}

} // namespace engine::xml
