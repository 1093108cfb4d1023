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
#include <utility>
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

// Runs of plain bytes are scanned many bytes at a time: a byte that ends or breaks a name, a value
// or text is judged the same at every place in and across such a run.
TEST(XmlConformanceTest, aSpecialByteIsJudgedTheSameAtEveryPlaceInALongRun) {
    const std::string_view inValues[] = {"<",
                                         "&amp;",
                                         "&",
                                         "\"",
                                         "'",
                                         "\t",
                                         "\r\n",
                                         "\x01",
                                         "\xc3\xa9",
                                         "\xff",
                                         "\xe4\xb8",
                                         ">",
                                         std::string_view("\0", 1)};
    const std::string_view inNames[] = {":", "-", ".", "_", "9", "\xc3\xa9", " ", "\x01", "\xff", "=", "/"};
    const std::string_view inText[] = {"<",  "&lt;", "&",        "]]>",  "]",   "\r",
                                       "\t", "\x01", "\xc3\xa9", "\xff", "\x7f"};
    for (std::size_t at = 0; at <= 40; ++at) {
        const std::string before(at, 'v'), after(40 - at, 'w');
        for (const std::string_view b : inValues) {
            expectSameVerdict("<a n=\"" + before + std::string(b) + after + "\" m='" + before +
                              std::string(b) + "'/>");
        }
        for (const std::string_view b : inNames) {
            const std::string name = "n" + before + std::string(b) + after;
            expectSameVerdict("<a " + name + "=\"1\"/>");
            expectSameVerdict("<" + name + "></" + name + ">");
        }
        for (const std::string_view b : inText) {
            expectSameVerdict("<a>" + before + std::string(b) + after + "</a>");
            expectSameVerdict("<a><b/>" + before + std::string(b) + after + "<b/></a>");
        }
    }
}

// A document's attributes are written to its blocks as they are read, and an element whose
// attributes reach the end of a block moves them on: every element of documents spanning many
// blocks (a small one, and one large enough for the single region of large pages), with up to 40
// attributes each, reads as the conforming parser reads it.
TEST(XmlConformanceTest, elementsWithManyAttributesAcrossALargeDocumentReadWhole) {
    for (const int elements : {1500, 8000}) {
        std::string doc = "<t xmlns:p=\"urn:p\">";
        for (int i = 0; i < elements; ++i) {
            const int count = 1 + (i * 7) % 40;
            doc += "<e";
            for (int k = 0; k < count; ++k)
                doc += (k % 13 == 12 ? " p:a" : " a") + std::to_string(k) + "=\"" + std::to_string(i * k) +
                       (k % 5 == 0 ? "&amp;\xc3\xa9" : "") + "\"";
            doc += i % 3 ? "/>" : ">x</e>";
        }
        doc += "</t>";
        const auto ours = probe::readerDump(doc);
        ASSERT_TRUE(ours) << elements;
        EXPECT_EQ(*ours, *probe::conformingDump(doc)) << elements;
    }
}

// Duplicate names are caught by comparing only names that share a bit of a small set, and above
// a few dozen attributes by sorting: a duplicate at any place among many names that share bits
// (same length, same first, middle and last letters) is refused, and the same names without it
// are not.
TEST(XmlConformanceTest, aDuplicateAttributeIsFoundAmongManyNamesThatLookAlike) {
    for (const int count : {2, 3, 31, 32, 33, 64, 65, 200}) {
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k) {
            const std::string digits = std::to_string(1000 + k);
            names.push_back("a" + digits.substr(0, 2) + "m" + digits.substr(2) + "z");
        }
        auto element = [&](int duplicateOf, int at) {
            std::string e = "<e";
            for (int k = 0; k < count; ++k) {
                e += " " + names[std::size_t(k)] + "=\"1\"";
                if (k == at) e += " " + names[std::size_t(duplicateOf)] + "=\"2\"";
            }
            return e + "/>";
        };
        expectSameVerdict(element(-1, -1));
        const std::pair<int, int> copies[] = {
            {0, 0}, {0, count - 1}, {count - 1, count - 1}, {count / 2, count - 1}, {count - 1, count / 2}};
        for (const auto& [duplicateOf, at] : copies) {
            if (at < duplicateOf) continue; // the copy comes after the first
            const std::string text = element(duplicateOf, at);
            EXPECT_FALSE(probe::readerDump(text)) << count << " names, copy of " << duplicateOf;
            expectSameVerdict(text);
        }
    }
}

} // namespace
