#pragma once

// The verdict of a conforming XML parser (expat) on a document, and the tree it reads, in the form
// the XML reader's checks are compared with in the tests and the fuzz target.

#include "engine/xml/XmlDocument.h"

#include <expat.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

/// The tree as the conforming parser reports it, one "<ns|local ns|name=value ...>[text of a leaf]
/// ...</>" per element; none when it refuses
/// the document, or when the game would refuse it anyway (another version or encoding, a
/// document type declaration, UTF-16).
inline std::optional<std::string> conformingDump(std::string_view text) {
    if (text.size() >= 2 &&
        ((text[0] == '\xfe' && text[1] == '\xff') || (text[0] == '\xff' && text[1] == '\xfe')))
        return std::nullopt;
    struct State {
        XML_Parser parser;
        std::string out;
        std::vector<std::string> text;
        std::vector<bool> hasChild;
        bool refused = false;
    } st;
    st.parser = XML_ParserCreateNS("UTF-8", '\n');
    XML_SetUserData(st.parser, &st);
    auto name = [](const char* expanded) {
        std::string s(expanded);
        const std::size_t split = s.rfind('\n');
        return split == std::string::npos ? "|" + s : s.substr(0, split) + "|" + s.substr(split + 1);
    };
    static auto nameOf = name;
    XML_SetElementHandler(
        st.parser,
        [](void* ud, const XML_Char* n, const XML_Char** atts) {
            auto& s = *static_cast<State*>(ud);
            if (!s.hasChild.empty()) s.hasChild.back() = true;
            s.out += "<" + nameOf(n);
            for (int i = 0; atts[i]; i += 2)
                s.out += " " + nameOf(atts[i]) + "=" + atts[i + 1];
            s.out += ">";
            s.text.emplace_back();
            s.hasChild.push_back(false);
        },
        [](void* ud, const XML_Char*) {
            auto& s = *static_cast<State*>(ud);
            if (!s.hasChild.back()) s.out += "[" + s.text.back() + "]";
            s.out += "</>";
            s.text.pop_back();
            s.hasChild.pop_back();
        });
    XML_SetCharacterDataHandler(st.parser, [](void* ud, const XML_Char* c, int len) {
        auto& s = *static_cast<State*>(ud);
        if (!s.text.empty()) s.text.back().append(c, std::size_t(len));
    });
    XML_SetXmlDeclHandler(st.parser, [](void* ud, const XML_Char* version, const XML_Char* encoding, int) {
        auto& s = *static_cast<State*>(ud);
        std::string e = encoding ? encoding : "utf-8";
        for (char& c : e)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (!version || std::string_view(version) != "1.0" || e != "utf-8") {
            s.refused = true;
            XML_StopParser(s.parser, XML_FALSE);
        }
    });
    XML_SetStartDoctypeDeclHandler(st.parser,
                                   [](void* ud, const XML_Char*, const XML_Char*, const XML_Char*, int) {
                                       auto& s = *static_cast<State*>(ud);
                                       s.refused = true;
                                       XML_StopParser(s.parser, XML_FALSE);
                                   });
    const bool ok =
        XML_Parse(st.parser, text.data(), int(text.size()), XML_TRUE) == XML_STATUS_OK && !st.refused;
    XML_ParserFree(st.parser);
    if (!ok) return std::nullopt;
    return st.out;
}

inline void dumpNode(const engine::xml::XmlNode* n, std::string& out) {
    auto name = [](const char* ns, const char* local) { return std::string(ns ? ns : "") + "|" + local; };
    out += "<" + name(n->ns, n->local);
    for (std::uint32_t i = 0; i < n->attributeCount; ++i)
        out += " " + name(n->attributes[i].ns, n->attributes[i].local) + "=" + n->attributes[i].value;
    out += ">";
    if (!n->firstChild) out += "[" + std::string(n->text) + "]";
    for (const engine::xml::XmlNode* c = n->firstChild; c; c = c->next)
        dumpNode(c, out);
    out += "</>";
}

/// The tree the XML reader's own checks build, in the same form; none when they refuse it.
inline std::optional<std::string> readerDump(std::string_view text) {
    engine::xml::XmlDocument doc;
    std::string error;
    if (!doc.parse(text, error)) return std::nullopt;
    std::string out;
    dumpNode(doc.root(), out);
    return out;
}

} // namespace probe
