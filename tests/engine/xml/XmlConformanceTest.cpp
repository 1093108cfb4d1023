// The XML reader's own well-formedness checks, compared document by document with a conforming
// parser: both must accept and refuse the same documents, and give the same elements, attributes
// and text for those they accept.

#include "engine/xml/XmlDocument.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The tree as the conforming parser reports it, in the dump form below; none when it refuses
/// the document, or when the game would refuse it anyway (another version or encoding, a
/// document type declaration, UTF-16).
std::optional<std::string> expatDump(std::string_view text) {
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

void dump(const engine::xml::XmlNode* n, std::string& out) {
    auto name = [](const char* ns, const char* local) { return std::string(ns ? ns : "") + "|" + local; };
    out += "<" + name(n->ns, n->local);
    for (std::uint32_t i = 0; i < n->attributeCount; ++i)
        out += " " + name(n->attributes[i].ns, n->attributes[i].local) + "=" + n->attributes[i].value;
    out += ">";
    if (!n->firstChild) out += "[" + std::string(n->text) + "]";
    for (const engine::xml::XmlNode* c = n->firstChild; c; c = c->next)
        dump(c, out);
    out += "</>";
}

std::optional<std::string> ourDump(std::string_view text) {
    engine::xml::XmlDocument doc;
    std::string error;
    if (!doc.parse(text, error)) return std::nullopt;
    std::string out;
    dump(doc.root(), out);
    return out;
}

int accepted = 0, refused = 0;

void expectSameVerdict(std::string_view text) {
    const auto theirs = expatDump(text);
    const auto ours = ourDump(text);
    ++(ours ? accepted : refused);
    ASSERT_EQ(ours.has_value(), theirs.has_value())
        << (ours ? "we accept" : "we refuse") << " \"" << std::string(text) << "\"";
    if (ours) ASSERT_EQ(*ours, *theirs) << std::string(text);
}

// Documents that use every construct the reader knows, the seeds of the mutations below.
const char* const kSeeds[] = {
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- c -->\n<t xmlns:x=\"urn:x\" a='1' "
    "x:b=\"&lt;&#65;&#x42;\">"
    "<x:e>t<![CDATA[<d>]]>&amp;<?p q?>u</x:e>\r\n<e xmlns=\"urn:d\" c=\"\t&#xD;\"/></t><?z?>",
    "<a><b c=\"1\" d=\"2\">x&gt;y</b><!-- - --><b/></a>",
    "\xef\xbb\xbf<r xmlns=\"urn:r\" xmlns:p=\"urn:p\"><p:s p:t=\"\xd0\x96\"/>\xe4\xb8\xad<s "
    "xmlns=\"\">]</s></r>",
    "<?xml version='1.0' standalone='yes' ?><q:r xmlns:q=\"urn:q\" xml:lang=\"en\">&quot;&apos;</q:r>",
};

TEST(XmlConformanceTest, theSeedsReadAsTheConformingParserReadsThem) {
    for (const char* seed : kSeeds) {
        ASSERT_TRUE(ourDump(seed)) << seed;
        expectSameVerdict(seed);
    }
}

TEST(XmlConformanceTest, everySmallDamageIsJudgedAsTheConformingParserJudgesIt) {
    // Each byte removed, replaced or doubled, and each of these bytes put in at each place.
    const std::string_view bytes[] = {"<",    ">",    "&",    "\"",  "'",  ":",
                                      ";",    "#",    "/",    "!",   "?",  "-",
                                      "]",    " ",    "=",    "x",   "\r", std::string_view("\0", 1),
                                      "\x01", "\xff", "\xc3", "\x80"};
    for (const std::string seed : kSeeds) {
        for (std::size_t i = 0; i < seed.size(); ++i) {
            std::string d = seed;
            d.erase(i, 1);
            expectSameVerdict(d);
            d = seed;
            d.insert(i, 1, seed[i]);
            expectSameVerdict(d);
            for (const std::string_view b : bytes) {
                std::string r = seed;
                r.replace(i, 1, b);
                expectSameVerdict(r);
                std::string in = seed;
                in.insert(i, b);
                expectSameVerdict(in);
            }
        }
    }
    // Both verdicts come up often, so neither side can pass by refusing or accepting everything.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}

TEST(XmlConformanceTest, namespaceRulesAreKept) {
    for (const char* text : {
             "<a xmlns:p=\"\"/>",                // a prefix cannot be undeclared
             "<xmlns:a xmlns:xmlns=\"urn:x\"/>", // nor xmlns declared
             "<a xmlns:xml=\"urn:x\"/>",         // nor xml bound elsewhere
             "<a xmlns:p=\"http://www.w3.org/XML/1998/namespace\"/>",
             "<a xmlns=\"http://www.w3.org/2000/xmlns/\"/>",
             "<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xml:lang=\"en\"/>",
             "<p:a xmlns:p=\"urn:1\"><p:b xmlns:p=\"urn:2\"/><p:c/></p:a>",
             "<a xmlns=\"urn:1\"><b xmlns=\"\"><c/></b></a>",
             "<a:b:c xmlns:a=\"urn:x\"/>",
             "<a :b=\"1\"/>",
             "<a b:=\"1\"/>",
             "<a xmlns:p=\"urn:x\" xmlns:q=\"urn:x\" p:z=\"1\" q:z=\"2\"/>",
             "<a xmlns:p=\"urn:x\" xmlns:q=\"urn:y\" p:z=\"1\" q:z=\"2\"/>",
             "<?p:q x?><a/>",
             "<?XmL x?><a/>",
             "<a>&#x10FFFF;&#1114112;</a>",
             "<a>&#x10FFFF;</a>",
             "<a b=\"&#9;&#10;&#13; \r\n\t\"/>",
         })
        expectSameVerdict(text);
}

} // namespace
