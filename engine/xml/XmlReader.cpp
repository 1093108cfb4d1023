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
    const pugi::xml_parse_result result =
        m_doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!result)
        throw Failure{{m_file,
                       {},
                       std::string("malformed XML at byte ") + std::to_string(result.offset) + ": " +
                           result.description()}};
    for (pugi::xml_node n = m_doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            throw Failure{{m_file, {}, "document type declarations are not accepted"}};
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
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        path += "/" + *it;
    if (!attribute.empty()) path += "@" + std::string(attribute);
    throw Failure{{m_file, std::move(path), std::move(what)}};
}

namespace {

/// Prefixes and local names are a few bytes: comparing them inline beats a library call.
bool equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace

Reader::Facts Reader::inspect(pugi::xml_node n) {
    // Prefixed attributes are rare; at most the type and the nil mark are kept for resolving once
    // the element's own declarations are in scope.
    struct Candidate {
        std::string_view prefix;
        const char* value = nullptr;
    } type, nil;
    Facts facts;
    facts.firstAttribute = m_attributes.size();
    for (pugi::xml_attribute a = n.first_attribute(); handle(a); a = a.next_attribute()) {
        const char* name = a.name();
        const char* value = a.value();
        // Names are short; one inline scan finds the colon and the end.
        const char* colon = nullptr;
        const char* end = name;
        for (; *end; ++end)
            if (*end == ':' && !colon) colon = end;
        m_attributes.push_back({name, value, colon != nullptr});
        if (!colon) continue;
        const std::string_view prefix(name, std::size_t(colon - name));
        const std::string_view local(colon + 1, std::size_t(end - colon - 1));
        if (equal(prefix, "xmlns")) {
            // Whether the prefix binds the schema-instance namespace is settled here, once.
            m_prefixes.push_back({local, std::string_view(value) == kXsiNamespace});
        } else if (equal(local, "type")) {
            type = {prefix, value};
        } else if (equal(local, "nil")) {
            nil = {prefix, value};
        }
    }
    // A prefix counts only if its nearest declaration binds the schema-instance namespace.
    auto isXsi = [&](std::string_view prefix) {
        for (auto it = m_prefixes.rbegin(); it != m_prefixes.rend(); ++it)
            if (equal(it->name, prefix)) return it->xsi;
        return false;
    };
    facts.endAttribute = m_attributes.size();
    if (type.value && isXsi(type.prefix)) facts.type = type.value;
    bool v = false;
    if (nil.value && isXsi(nil.prefix)) facts.nil = parseBool(nil.value, v) && v;
    return facts;
}

} // namespace engine::xml
