/*
 * Checks the binding between XML text and one probe record from both sides, reading documents into
 * an XmlProbe and writing an XmlProbe back to text. Most tests hand a literal document to the
 * shared read helper, then look at the fields of the value or at the file, path and reason of the
 * error. Two tests start from a value instead, write it and read the result back, so the reader
 * also judges what the writer gives. Failures come back inside the result, so a test asserts the
 * outcome before it touches the value or the error.
 */
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "interop/XmlDump.h"
#include "interop/XmlSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using probe::XmlProbe;

// The text is passed in directly; the file name is a label that comes back as error().file, which
// reportsWhatAndWhereAsValues compares. The root name is the same constant the writing tests pass
// to write(), so both directions agree on the root element.
engine::xml::ReadResult<XmlProbe> readProbe(const std::string& text) {
    return engine::xml::read<XmlProbe>(text, probe::kXmlProbeRoot, "probe.xml");
}

TEST(XmlBindingTest, roundTripsTheSampleAndWritesTheRuntimeLayout) {
    const XmlProbe sample = probe::sampleXml();
    const std::string text = engine::xml::write(sample, probe::kXmlProbeRoot);
    auto back = readProbe(text);
    ASSERT_TRUE(back) << back.error().describe();
    // The sample's floats include NaN, which is unequal even to itself, so comparing the lists
    // directly would fail after a perfect round trip. The dumps of both values are compared
    // instead.
    EXPECT_EQ(probe::XmlDump::of(sample), probe::XmlDump::of(back.value()));

    // Each piece is searched for separately, so the order of the pieces is not checked, but the
    // order inside one is: the root must declare xsi, then xsd, then give its title. The two
    // action times show how fractions are cut: half a second ends in ".5Z" and a whole second has
    // no fraction.
    for (const char* expected : {
             "<xml_probe xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" title=\"Probe &amp; &lt;test&gt; "
             "&quot;q&quot;\"",
             "created=\"2024-05-06T07:08:09.1234567Z\"",
             "<AtomicAction xsi:type=\"atomic_get\" time=\"2024-01-01T00:00:00.5Z\">",
             "<AtomicAction time=\"1900-01-01T00:00:00Z\">", // the base kind carries no type
             "<ArrayOfPet_ressurection_timer>",
             "<ArrayOfAtomicAction />",
             "<weight xsi:nil=\"true\" />",
             "<quest name=\"q1\" repeat=\"3\" currency=\"CRYSTAL_EGG\"",
             "subtype=\"\xd0\xa1lub\"",
             "<float>INF</float>",
             "<float>-INF</float>",
             "<float>NaN</float>",
             "<empty />",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Members without a value must leave no trace. The element patterns stop before the closing
    // bracket, so they would also catch an empty or a nil form such as the one weight is written
    // with.
    for (const char* absent : {"<note", "<missing", "cost=\"\"", "local_currency"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST(XmlBindingTest, readsTheFormsOtherWritersUse) {
    // A BOM, another prefix bound to the schema-instance namespace, members out of order,
    // exponents and padded numbers, dates with offsets and without zone, booleans as digits.
    const std::string text =
        "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<xml_probe created=\"2024-01-01T02:00:00.25+02:00\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<id> 7 </id>"
        "<quest claimed=\"1\" ratio=\"1E3\" cost=\"\" name=\"n\"><desc/><weight>-2.5e-1</weight></quest>"
        "<numbers><float>+4</float><float>1.5E+2</float></numbers>"
        "<actions><ArrayOfAtomicAction>"
        "<AtomicAction i:type=\"atomic_use\" time=\"2024-06-01T12:00:00\"><what i:type=\"what_dino\" "
        "name=\"Rex\"/></AtomicAction>"
        "</ArrayOfAtomicAction></actions>"
        "<id>8</id>"
        "</xml_probe>";
    auto r = readProbe(text);
    ASSERT_TRUE(r) << r.error().describe();
    const XmlProbe& p = r.value();
    // 02:00:00.25 at offset +02:00 is 00:00:00.25 in UTC, hence midnight plus a quarter of a
    // second in ticks. The offset is applied to the ticks and the kind becomes Utc.
    EXPECT_EQ(p.created.ticks,
              engine::DateTime::fromParts(2024, 1, 1).ticks + engine::DateTime::kTicksPerSecond / 4);
    EXPECT_EQ(p.created.kind, engine::DateTimeKind::Utc);
    ASSERT_TRUE(p.ids);
    // The two id elements stand apart, with other members between them, yet both land in the one
    // list in document order. The blanks around 7 are not part of the number.
    EXPECT_EQ(*p.ids, (std::vector<std::int32_t>{7, 8}));
    ASSERT_TRUE(p.quests && p.quests->size() == 1);
    const auto& q = p.quests->front();
    EXPECT_TRUE(q.Claimed);
    EXPECT_EQ(q.Ratio, 1000.0);
    // An empty cost attribute reads as no value, neither as zero nor as an error.
    EXPECT_FALSE(q.Cost.has_value());
    // -2.5e-1 is -0.25, which a float holds exactly, so an exact comparison is sound here.
    EXPECT_EQ(q.Weight, -0.25f);
    EXPECT_EQ(q.Text, std::string());
    EXPECT_EQ(*p.numbers, (std::vector<float>{4.f, 150.f}));
    const auto& action = (*p.actions)[0][0];
    // The type is taken from the object, not from the pointer, so this shows that i:type chose the
    // kind. It must be an ASSERT, because the static_cast below is valid only for an AtomicUse.
    ASSERT_EQ(typeid(*action), typeid(probe::AtomicUse));
    // A time without a zone is kept as Unspecified; it is not taken to be UTC.
    EXPECT_EQ(action->Time.kind, engine::DateTimeKind::Unspecified);
    const auto& what = static_cast<const probe::AtomicUse&>(*action).What;
    ASSERT_TRUE(what);
    EXPECT_EQ(typeid(*what), typeid(probe::ActionEntityWhatDino));
    EXPECT_EQ(what->Amount, 1.f); // the record's own default stays when the attribute is absent
}

TEST(XmlBindingTest, aDocumentThatIsNotWellFormedIsNotRead) {
    struct Case {
        const char* name;
        std::string text;
        std::string what; ///< a piece of the reason given
    };
    using namespace std::string_literals;
    // Cases with a NUL byte need the s suffix: a std::string made from a plain literal ends at the
    // first NUL. Without it, "<xml_probe/>\0" would shrink from 13 bytes to the 12 of a
    // well-formed document and the case would test nothing.
    const Case cases[] = {
        {"a second root", "<xml_probe/><xml_probe title=\"b\"/>", "junk after document element"},
        {"an undeclared entity", "<xml_probe title=\"&w;\"/>", "undefined entity"},
        {"a reference to U+0000", "<xml_probe title=\"ab&#0;cd\"/>", "reference to invalid character number"},
        {"a reference to U+FFFE", "<xml_probe title=\"&#xFFFE;\"/>", "reference to invalid character number"},
        {"a reference to a surrogate", "<xml_probe title=\"&#xD800;\"/>",
         "reference to invalid character number"},
        {"a duplicate attribute", "<xml_probe title=\"a\" title=\"b\"/>", "duplicate attribute"},
        {"the same attribute under two prefixes",
         "<xml_probe xmlns:a=\"urn:x\" xmlns:b=\"urn:x\" a:t=\"1\" b:t=\"2\"/>", "duplicate attribute"},
        {"< in an attribute value", "<xml_probe title=\"a<b\"/>", "not well-formed"},
        {"a bare &", "<xml_probe title=\"fish & chips\"/>", "not well-formed"},
        {"U+0001 in text", "<xml_probe><quest><desc>\x01</desc></quest></xml_probe>", "not well-formed"},
        {"an unbound prefix", "<xml_probe><q:quest name=\"x\"/></xml_probe>", "unbound prefix"},
        {"an unbound attribute prefix", "<xml_probe q:title=\"x\"/>", "unbound prefix"},
        {"XML 1.1", "<?xml version=\"1.1\"?><xml_probe/>", "XML version 1.1 is not read"},
        {"an unknown encoding", "<?xml version=\"1.0\" encoding=\"x-unknown\"?><xml_probe/>",
         "encoding x-unknown is not read"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><xml_probe title=\"\xe9\"/>",
         "encoding ISO-8859-1 is not read"},
        {"bytes that are not UTF-8", "<xml_probe title=\"\xff\xfe\"/>", "not well-formed"},
        {"an overlong UTF-8 form", "<xml_probe title=\"\xc0\xaf\"/>", "not well-formed"},
        {"UTF-16", "\xff\xfe<\0x\0/\0>\0"s, "documents are UTF-8"},
        {"UTF-16, big-endian", "\xfe\xff\0<\0x\0/\0>"s, "documents are UTF-8"},
        {"a NUL byte after the root", "<xml_probe/>\0"s, "not well-formed"},
        {"a NUL byte in text", "<xml_probe title=\"a\0b\"/>"s, "not well-formed"},
        {"an unclosed element", "<xml_probe><id>1</xml_probe>", "mismatched tag"},
        {"no root at all", "<!-- nothing -->", "no element found"},
        {"an empty document", "", "no element found"},
        {"a root in another namespace", "<xml_probe xmlns=\"urn:other\"/>",
         "expected root element xml_probe, found {urn:other}xml_probe"},
        {"a prefixed root in another namespace", "<p:xml_probe xmlns:p=\"urn:other\"/>",
         "expected root element xml_probe, found {urn:other}xml_probe"},
    };
    for (const auto& c : cases) {
        auto r = readProbe(c.text);
        ASSERT_FALSE(r) << c.name;
        // Only a part of the reason is compared, since the full message for malformed text begins
        // with a byte position, as the end of reportsWhatAndWhereAsValues shows.
        EXPECT_NE(r.error().what.find(c.what), std::string::npos) << c.name << ": " << r.error().what;
    }
}

TEST(XmlBindingTest, namesAreComparedWithTheirNamespace) {
    // Elements and attributes in another namespace are not the table's: they are passed over as
    // unknown ones are. A default namespace declared empty is no namespace.
    auto r = readProbe("<xml_probe xmlns:o=\"urn:other\" o:title=\"foreign\">"
                       "<quest xmlns=\"urn:other\" name=\"foreign\"/>"
                       "<o:quest name=\"foreign\"/>"
                       "<quest name=\"ours\" o:repeat=\"9\"/>"
                       "<quest xmlns=\"\" name=\"also ours\"/>"
                       "<id xmlns=\"urn:other\">5</id><o:id>6</o:id><id>7</id>"
                       "</xml_probe>");
    ASSERT_TRUE(r) << r.error().describe();
    EXPECT_FALSE(r->title.has_value());
    ASSERT_TRUE(r->quests);
    // Four quest elements are in the document. The first is in urn:other by its default namespace
    // and the second by its prefix, so two remain.
    ASSERT_EQ(r->quests->size(), 2u);
    EXPECT_EQ((*r->quests)[0].Name, "ours");
    // The quest itself is ours but its o:repeat is not, so the foreign 9 must not fill the member.
    EXPECT_FALSE((*r->quests)[0].Repeats.has_value());
    EXPECT_EQ((*r->quests)[1].Name, "also ours");
    EXPECT_EQ(*r->ids, std::vector<std::int32_t>{7});
}

TEST(XmlBindingTest, anElementsTextIsItsWholeContent) {
    // CDATA sections, comments, instructions and references split the text into pieces; the
    // value is all of them together.
    auto r = readProbe("<xml_probe><id><![CDATA[1]]>5</id><id>2<!-- two -->3</id><id>4<?pi x?>&#x35;</id>"
                       "<quest><desc>a<![CDATA[<b>]]>c&amp;d</desc></quest></xml_probe>");
    ASSERT_TRUE(r) << r.error().describe();
    // 1 in CDATA followed by 5 gives 15, a comment inside 23 does not split it, and &#x35; is the
    // digit 5, giving 45. A reader that converted the first piece alone would give 1, 2 and 4.
    EXPECT_EQ(*r->ids, (std::vector<std::int32_t>{15, 23, 45}));
    EXPECT_EQ((*r->quests)[0].Text, "a<b>c&d");
}

TEST(XmlBindingTest, whatIsWrittenAlwaysReadsBack) {
    // Characters XML cannot hold and bytes that are not UTF-8 would make a written file
    // unreadable; they are written as U+FFFD, and every other character as it is.
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string text, back;
    };
    // One U+FFFD stands for each byte that is replaced, not for each character: the cut sequence
    // e2 82 gives two, and the encoded surrogate and U+FFFE give three each. The first literal is
    // split because "\x01b" would be read as the single escape 1b. In the last case the tab, line
    // feed and carriage return must survive, although XML parsers turn such raw characters in an
    // attribute into spaces.
    const Case cases[] = {
        {"a\x01"
         "b\x1f",
         "a" + fffd + "b" + fffd},
        {"\xff\xfe", fffd + fffd},
        {"cut \xe2\x82", "cut " + fffd + fffd},
        {"\xed\xa0\x80", fffd + fffd + fffd},
        {"\xef\xbf\xbe", fffd + fffd + fffd},
        {"tab\tline\ncr\r \xd0\x96\xf0\x9f\xa6\x96 & < > \"",
         "tab\tline\ncr\r \xd0\x96\xf0\x9f\xa6\x96 & < > \""},
    };
    for (const auto& c : cases) {
        XmlProbe p;
        // The same text goes into an attribute (title) and into element content (Text), since the
        // two have different rules for quotes and white space.
        p.title = c.text;
        p.quests.emplace(1);
        p.quests->front().Text = c.text;
        auto back = readProbe(engine::xml::write(p, probe::kXmlProbeRoot));
        ASSERT_TRUE(back) << back.error().describe();
        EXPECT_EQ(back->title, c.back);
        EXPECT_EQ(back->quests->front().Text, c.back);
    }
}

TEST(XmlBindingTest, aTypeAttributeOutsideTheSchemaInstanceNamespaceIsNotAKind) {
    auto r =
        readProbe("<xml_probe xmlns:xsi=\"urn:other\"><actions><ArrayOfAtomicAction>"
                  "<AtomicAction xsi:type=\"atomic_enter\"/></ArrayOfAtomicAction></actions></xml_probe>");
    ASSERT_TRUE(r) << r.error().describe();
    // The prefix is spelled xsi but bound to urn:other, so the attribute is passed over like an
    // unknown one and the base kind is made. The name atomic_enter is never looked up.
    EXPECT_EQ(typeid(*(*r->actions)[0][0]), typeid(probe::AtomicAction));
}

TEST(XmlBindingTest, reportsWhatAndWhereAsValues) {
    const std::string ns = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    struct Case {
        std::string text, path, what;
    };
    // A path counts siblings of one name from 1, as in AtomicAction[2], and shows no index where
    // there is just one. An attribute follows an @. The document type case has an empty path
    // because it is refused before the root element opens. Among the values, 4294967296 is 2^32,
    // one more than 32 bits can hold, and 1e39 lies above the largest float, about 3.4e38.
    const Case cases[] = {
        {"<xml_probe" + ns +
             "><actions><ArrayOfAtomicAction/><ArrayOfAtomicAction><AtomicAction/>"
             "<AtomicAction xsi:type=\"atomic_fly\"/></ArrayOfAtomicAction></actions></xml_probe>",
         "/xml_probe/actions/ArrayOfAtomicAction[2]/AtomicAction[2]",
         "unknown xsi:type \"atomic_fly\" for AtomicAction"},
        // A record without kinds holds only its own type, as the peer's reader has it.
        {"<xml_probe" + ns +
             "><actions><ArrayOfAtomicAction><AtomicAction><position xsi:type=\"Other\"/>"
             "</AtomicAction></ArrayOfAtomicAction></actions></xml_probe>",
         "/xml_probe/actions/ArrayOfAtomicAction/AtomicAction/position", "unknown xsi:type \"Other\" for Coordinate"},
        {"<xml_probe" + ns +
             "><actions><ArrayOfAtomicAction><AtomicAction><position xsi:type=\"atomic_use\"/>"
             "</AtomicAction></ArrayOfAtomicAction></actions></xml_probe>",
         "/xml_probe/actions/ArrayOfAtomicAction/AtomicAction/position",
         "unknown xsi:type \"atomic_use\" for Coordinate"},
        {"<xml_probe" + ns + "><quest xsi:type=\"quest_other\"/></xml_probe>", "/xml_probe/quest",
         "unknown xsi:type \"quest_other\" for quest_probe"},
        {"<xml_probe" + ns + " xsi:type=\"quest_probe\"/>", "/xml_probe", "unknown xsi:type \"quest_probe\" for XmlProbe"},
        {"<xml_probe><numbers><float>1e39</float></numbers></xml_probe>", "/xml_probe/numbers/float",
         "not a number: \"1e39\""},
        {"<xml_probe><quest currency=\"SILVER\"/></xml_probe>", "/xml_probe/quest@currency",
         "no member named \"SILVER\""},
        {"<xml_probe><quest repeat=\"4294967296\"/></xml_probe>", "/xml_probe/quest@repeat",
         "not an integer in range: \"4294967296\""},
        {"<xml_probe><numbers><float>1,5</float></numbers></xml_probe>", "/xml_probe/numbers/float",
         "not a number: \"1,5\""},
        {"<xml_probe><numbers><float>inf</float></numbers></xml_probe>", "/xml_probe/numbers/float",
         "not a number: \"inf\""},
        {"<xml_probe created=\"2024-02-30T00:00:00Z\"/>", "/xml_probe@created",
         "not a date-time: \"2024-02-30T00:00:00Z\""},
        {"<xml_probe><quest claimed=\"yes\"/></xml_probe>", "/xml_probe/quest@claimed",
         "not a boolean: \"yes\""},
        {"<other/>", "/other", "expected root element xml_probe, found other"},
        {"<!DOCTYPE xml_probe [<!ENTITY big \"x\">]><xml_probe title=\"&big;\"/>", "",
         "document type declarations are not accepted"},
    };
    for (const auto& c : cases) {
        auto r = readProbe(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error().file, "probe.xml");
        EXPECT_EQ(r.error().path, c.path) << c.text;
        // Path and reason are compared whole here, so changing the wording of a message means
        // changing this table too.
        EXPECT_EQ(r.error().what, c.what) << c.text;
    }
    // Naming its own type is what a writer may do for any record.
    auto own = readProbe("<xml_probe" + ns + " xsi:type=\"XmlProbe\"><actions><ArrayOfAtomicAction><AtomicAction>"
                         "<position xsi:type=\"Coordinate\"><X>2</X></position></AtomicAction>"
                         "</ArrayOfAtomicAction></actions><quest xsi:type=\"quest_probe\" name=\"q\"/></xml_probe>");
    ASSERT_TRUE(own) << own.error().describe();
    // The position named its own type and its content was still read, unlike the cases above where
    // a foreign type name stops the read.
    EXPECT_EQ((*own->actions)[0][0]->Position.X, 2.f);
    auto malformed = readProbe("<xml_probe><id>1</xml_probe>");
    ASSERT_FALSE(malformed);
    // rfind with position 0 can match only at the very start, so a result of 0 means the message
    // begins with these words.
    EXPECT_EQ(malformed.error().what.rfind("malformed XML at byte", 0), 0u);
}

TEST(XmlBindingTest, nilAndEmptyAreKeptApart) {
    auto r = readProbe("<xml_probe xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                       "<note xsi:nil=\"true\"/><empty></empty><missing xsi:nil=\"true\"/>"
                       "<quest><weight xsi:nil=\"true\">3</weight></quest></xml_probe>");
    ASSERT_TRUE(r) << r.error().describe();
    EXPECT_FALSE(r->note.has_value());
    // An element that is present without content gives an empty string, while nil on note and
    // missing gives no value at all.
    EXPECT_EQ(r->empty, std::string());
    EXPECT_FALSE(r->missing.has_value());
    // The element holds a 3, but nil decides: the content is dropped and the document is still
    // accepted.
    EXPECT_FALSE(r->quests->front().Weight.has_value());
}

} // namespace
