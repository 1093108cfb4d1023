// The XML reader's own well-formedness checks, compared document by document with a conforming
// parser: both must accept and refuse the same documents, and give the same elements, attributes
// and text for those they accept.

#include "engine/xml/XmlDocument.h"
#include "interop/ConformingXml.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

int accepted = 0, refused = 0;

void expectSameVerdict(std::string_view text) {
    const auto theirs = probe::conformingDump(text);
    const auto ours = probe::readerDump(text);
    ++(ours ? accepted : refused);
    ASSERT_EQ(ours.has_value(), theirs.has_value())
        << (ours ? "we accept" : "we refuse") << " \"" << std::string(text) << "\"";
    if (ours) {
        ASSERT_EQ(*ours, *theirs) << std::string(text);
    }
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
        ASSERT_TRUE(probe::readerDump(seed)) << seed;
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
             "<?xml version=\"1.0\" encoding=\"\"?><a/>",
             "<?xml version=\"1.0\" standalone=\"\"?><a/>",
             "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"utf-8\"?><a/>",
             "<?xml version=\"1.0\"encoding=\"utf-8\"?><a/>",
             "<a b=\"&#9;&#10;&#13; \r\n\t\"/>",
         })
        expectSameVerdict(text);
}

} // namespace
