/*
 * Tests the binary record codec from both ends: records written and read back, and streams
 * assembled byte by byte that must be accepted or refused with an exact message. Reading has two
 * stages, Graph::parse turning bytes into objects and Reader binding those to a C++ record through
 * its binaryFields list. Stream, OuterShape, HolderShape and sharedNullList build the hand-made
 * input, and the unchanged OuterShape and HolderShape read successfully, so a failure comes from
 * what a case altered. Default settings expect the library Tessarine, which is why those streams
 * name it. Each test builds its own data and shares no state with the others.
 */
#include "engine/nrbf/ByteSink.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "interop/BinaryDump.h"
#include "interop/SlotSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::nrbf::ByteSink;
using engine::nrbf::Graph;
using engine::nrbf::ReadError;
using engine::nrbf::RecordType;

// Makes a view without copying, so the vector must outlive it. Passing a temporary straight into
// read works because the temporary lives until the end of that full expression and the record read
// owns its data.
std::span<const std::uint8_t> span(const std::vector<std::uint8_t>& v) {
    return {v.data(), v.size()};
}

// Counts matches by searching again from one byte past the start of each hit, so overlapping
// matches count separately: "aa" occurs twice in "aaa".
std::size_t occurrences(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    std::size_t n = 0;
    auto it = bytes.begin();
    while ((it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end())
        ++n, ++it;
    return n;
}

// A class description owns a run of memberCount names starting at firstMember in the graph's name
// table. The names come out in stream order and are copied, so they stay valid without the graph.
std::vector<std::string> memberNames(const Graph& g, const engine::nrbf::Object& o) {
    const auto& meta = g.meta(o.meta);
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < meta.memberCount; ++i)
        names.emplace_back(g.memberName(meta.firstMember + i));
    return names;
}

// A record with construction defaults, under the same class name as a narrower one, to show that
// a member the stream lacks reads as zero rather than as its default.
struct Wide {
    std::int32_t version = 0;
    float currentHour = 12;
    // The defaults 12 and true differ from zero on purpose of the check: if the reader left absent
    // members alone, the test would see these values instead of 0 and false.
    bool TutorialQuest = true;
    std::optional<std::vector<probe::SavePlayerItems>> PlayerItems;
    static constexpr std::string_view binaryClass = "SaveLoad";
    // One list of names and fields describes the record. S is deduced, so the same list can serve
    // a const record being written and a mutable one being read, and the names must match those in
    // the stream.
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("version", s.version);
        f("currentHour", s.currentHour);
        f("TutorialQuest", s.TutorialQuest);
        f.list("PlayerItems", s.PlayerItems);
    }
};
struct Narrow {
    std::int32_t version = 0;
    std::string extra = "kept out";
    static constexpr std::string_view binaryClass = "SaveLoad";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        // Listed ahead of version so that a reader has to step over an unknown string, value
        // included, before it reaches the member it knows.
        f("extra", s.extra);
        f("version", s.version);
    }
};

TEST(NrbfCodecTest, roundTripsEveryMemberKind) {
    // The two sides are compared through their dumps. A round trip alone would also pass if writer
    // and reader shared a mistake, so the next test looks at the stream itself.
    const probe::SlotProbe sample = probe::sampleSlot();
    const auto bytes = engine::nrbf::write(sample);
    auto back = engine::nrbf::read<probe::SlotProbe>(span(bytes));
    ASSERT_TRUE(back) << back.error().describe();
    EXPECT_EQ(probe::BinaryDump::of(sample), probe::BinaryDump::of(back.value()));
}

TEST(NrbfCodecTest, writesTheStreamConventions) {
    engine::nrbf::Settings settings;
    settings.library = "Verdane";
    const auto bytes = engine::nrbf::write(probe::sampleSlot(), settings);
    ReadError error;
    auto g = Graph::parse(span(bytes), {}, error);
    ASSERT_TRUE(g) << error.describe();

    // Header, then the one library record in display form, then the root.
    EXPECT_EQ(bytes[0], 0);
    // The header is one type byte and four 32-bit integers, 1 + 4 * 4 = 17 bytes, so the next
    // record's type sits at index 17.
    EXPECT_EQ(bytes[17], static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    // Equal counts mean that wherever the name and the word Version appear, the full display form
    // follows; one shortened spelling would make the right side larger.
    EXPECT_EQ(occurrences(bytes, "Verdane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
              occurrences(bytes, "Verdane, Version"));
    const auto* root = g->find(g->rootId());
    ASSERT_NE(root, nullptr);
    const auto names = memberNames(*g, *root);
    // Fatal on mismatch, because names[13] below would otherwise read past a shorter list.
    ASSERT_EQ(names.size(), 29u);
    EXPECT_EQ(names.front(), "version");
    EXPECT_EQ(names[13], "AppleQuestTutorialStep");
    EXPECT_EQ(names.back(), "iapHistory");

    // Equal strings are written once; nested and namespaced names are kept as declared.
    EXPECT_EQ(occurrences(bytes, "Stone"), 1u);
    // A class is described once: the enumeration's name appears in its owner's member types and
    // in its own first record, never again for the second bag.
    EXPECT_EQ(occurrences(bytes, "DropBox+DropType"), 2u);
    // The type argument inside a generic class name is qualified with the library's display name,
    // so the library from the settings has to reach these names as well as the library record.
    EXPECT_GE(
        occurrences(bytes, "System.Collections.Generic.List`1[[SavePlayerItems, Verdane, Version=0.0.0.0"),
        1u);

    // Objects are searched by class name because their positions in the graph are not fixed here.
    // Each flag records that one particular shape turned up, and all three are checked after the
    // loop.
    bool sawFilled = false, sawNeverFilled = false, sawSpareCapacity = false;
    for (std::size_t i = 0; i < g->objectCount(); ++i) {
        const auto& o = g->object(std::uint32_t(i));
        if (o.kind != engine::nrbf::ObjectKind::Class) continue;
        const std::string_view name = g->meta(o.meta).name;
        if (name.starts_with("System.Collections.Generic.Dictionary`2[[System.Int32")) {
            const auto n = memberNames(*g, o);
            // A dictionary that has held entries carries a fourth member with its pairs; one that
            // never did ends at HashSize. The member count has to differ, since a runtime
            // dictionary leaves the pairs out entirely and does not write a null.
            if (n.size() == 4) sawFilled = n.back() == "KeyValuePairs";
            if (n.size() == 3) sawNeverFilled = n.back() == "HashSize";
        }
        if (name.starts_with("System.Collections.Generic.List`1[[SavePlayerItems")) {
            // The first value of a list object refers to its backing array and the second is its
            // size. Three elements in an array of four shows that the writer keeps the spare
            // capacity a runtime list would have. The null check covers a reference that find
            // cannot resolve.
            const auto* items = g->find(g->value(o.first).ref);
            sawSpareCapacity |= items && items->count == 4 && g->value(o.first + 1).bits == 3;
        }
    }
    EXPECT_TRUE(sawFilled);
    EXPECT_TRUE(sawNeverFilled);
    EXPECT_TRUE(sawSpareCapacity);
}

TEST(NrbfCodecTest, missingMembersReadAsZeroAndUnknownOnesAreSkipped) {
    Narrow narrow;
    narrow.version = 460;
    // Both structs claim the class name SaveLoad, so the root check passes and members are matched
    // by name. Only version is common to both; extra is dropped and the other three members of
    // Wide are absent.
    auto wide = engine::nrbf::read<Wide>(span(engine::nrbf::write(narrow)));
    ASSERT_TRUE(wide) << wide.error().describe();
    EXPECT_EQ(wide->version, 460);
    EXPECT_EQ(wide->currentHour, 0.f);
    EXPECT_FALSE(wide->TutorialQuest);
    EXPECT_FALSE(wide->PlayerItems.has_value());
}

TEST(NrbfCodecTest, everyTruncationAndEveryTrailingByteIsAnErrorNeverACrash) {
    const auto bytes = engine::nrbf::write(probe::sampleSlot());
    // Runs from the empty buffer up to one byte short. The longest prefix lacks only the closing
    // end record, so even a stream whose values are all present is refused without it.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        auto r = engine::nrbf::read<probe::SlotProbe>(std::span(bytes.data(), n));
        ASSERT_FALSE(r) << "prefix of " << n << " bytes was accepted";
        ASSERT_FALSE(r.error().what.empty());
    }
    // A buffer is one stream; anything after its end is refused, a second stream too.
    auto twice = bytes;
    // One buffer has a complete second stream behind the first and the other a single zero byte,
    // which is also the type of a header record. Both must be reported as trailing data, not as
    // the start of something new.
    twice.insert(twice.end(), bytes.begin(), bytes.end());
    auto oneMore = bytes;
    oneMore.push_back(0);
    for (const auto& b : {twice, oneMore}) {
        auto r = engine::nrbf::read<probe::SlotProbe>(std::span(b.data(), b.size()));
        ASSERT_FALSE(r) << b.size() << " bytes";
        EXPECT_NE(r.error().what.find("after the end"), std::string::npos) << r.error().what;
    }
}

TEST(NrbfCodecTest, refusesAnotherRootClass) {
    auto r = engine::nrbf::read<probe::SlotProbe>(span(engine::nrbf::write(probe::SaveGameDifficult{})));
    ASSERT_FALSE(r);
    // The message names both classes, expected first, so a file of the wrong sort can be
    // recognised from the error alone.
    EXPECT_EQ(r.error().what, "expected class SlotProbe, found SaveGameDifficult");
}

// Hand-made streams around one root class "R" with the given member list and value bytes.
struct Stream {
    // Callers append value bytes here directly between root() and end(). The order is fixed:
    // constructor, root(), the values in member order, any referenced objects, then end() once.
    ByteSink s;
    Stream() {
        // Type 0 is the header: root id 1, header id -1, version 1.0. Type 12 then declares the
        // library under id 2, the id root() uses to say where the class comes from.
        s.u8(0);
        s.i32(1);
        s.i32(-1);
        s.i32(1);
        s.i32(0);
        s.u8(12);
        s.i32(2);
        s.str(engine::nrbf::libraryDisplayName("Tessarine"));
    }
    // Writes a class record in the format's order: all names, then all type bytes, then the extra
    // type details, then the library id. Types 3 and 4 need a class name among the details, which
    // is not written here, so members of those types cannot be declared this way.
    Stream& root(std::initializer_list<std::pair<std::string_view, std::uint8_t>> members) {
        s.u8(5);
        s.i32(1);
        s.str("R");
        s.i32(std::int32_t(members.size()));
        for (auto& m : members)
            s.str(m.first);
        for (auto& m : members)
            s.u8(m.second);
        // Only a primitive (0) or an array of primitives (7) has a detail byte in this list. A
        // string, object or string array has none, and an extra byte would shift everything after
        // it.
        for (auto& m : members)
            if (m.second == 0 || m.second == 7) s.u8(8); // Int32
        s.i32(2);
        return *this;
    }
    std::vector<std::uint8_t> end() {
        // Type 11 closes the stream. The result is a copy, so it does not depend on the Stream
        // object afterwards.
        s.u8(11);
        return s.bytes();
    }
};

// The streams declare just the one member they exercise. The other members of R are then simply
// absent, which is no error, so each failure comes from the declared one.
struct R {
    std::int32_t a = 0;
    std::optional<std::vector<std::int32_t>> arr;
    std::optional<std::vector<std::string>> names;
    std::optional<std::string> text;
    static constexpr std::string_view binaryClass = "R";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("a", s.a);
        f.array("arr", s.arr);
        f.array("names", s.names);
        f("text", s.text);
    }
};

TEST(NrbfCodecTest, refusesOutOfBoundsAndInconsistentStreams) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string what;
        // Left empty where the location is not part of the check; the loop compares it only when
        // it is set.
        std::string path = {};
    };
    std::vector<Case> cases;
    {
        Stream st;
        st.root({{"arr", 7}});
        // The member refers to id 3 and the array with that id follows. It announces 2,147,483,647
        // Int32 values and supplies none, so the length itself has to be refused.
        st.s.u8(9), st.s.i32(3);
        st.s.u8(15), st.s.i32(3), st.s.i32(0x7fffffff), st.s.u8(8);
        cases.push_back({"array length", st.end(), "array length out of bounds"});
    }
    {
        Stream st;
        // Written without root(), which always states the true number of members. Here
        // 1,073,741,824 are announced and no names follow.
        st.s.u8(5), st.s.i32(1), st.s.str("R"), st.s.i32(1 << 30);
        cases.push_back({"member count", st.end(), "member count out of bounds"});
    }
    {
        Stream st;
        st.root({{"names", 6}});
        st.s.u8(9), st.s.i32(3);
        // An array of strings with room for 2 elements, then a run record (13) standing for 5
        // nulls. Expanding the run unchecked would go past the array's end.
        st.s.u8(17), st.s.i32(3), st.s.i32(2), st.s.u8(13), st.s.u8(5);
        cases.push_back({"null run", st.end(), "null run longer than its array"});
    }
    {
        Stream st;
        st.root({{"text", 1}});
        // No object has id 77. References may point forward, so this can be settled only after the
        // rest of the stream has been seen.
        st.s.u8(9), st.s.i32(77);
        cases.push_back({"dangling reference", st.end(), "reference to an object the stream does not hold"});
    }
    {
        Stream st;
        st.root({{"text", 1}});
        // Id 1 already belongs to the root object.
        st.s.u8(6), st.s.i32(1), st.s.str("x");
        cases.push_back({"id used twice", st.end(), "object id used twice"});
    }
    {
        Stream st;
        st.root({{"text", 1}});
        st.s.u8(6), st.s.i32(3);
        // A string length is stored seven bits per byte, lowest first, with the top bit meaning
        // that more follow. These five bytes decode to 2,147,483,647. They are written by hand
        // because str() would store the real length.
        for (std::uint8_t b : {0xff, 0xff, 0xff, 0xff, 0x07})
            st.s.u8(b);
        cases.push_back({"string length", st.end(), "string too long"});
    }
    {
        Stream st;
        st.root({{"a", 1}});
        // The stream is consistent in itself, a member declared as a string that holds one. It
        // fails only because R keeps an integer under that name.
        st.s.u8(6), st.s.i32(3), st.s.str("not a number");
        cases.push_back({"wrong kind", st.end(), "expected a primitive value"});
    }
    {
        // Structs nested far deeper than any record of the game.
        Stream st;
        // Each record's only member is an object whose value is the next record, 200 levels down.
        // The ids run from -10 to -209 so that none repeats and the nesting limit is what stops
        // the read.
        st.root({{"a", 2}});
        for (int i = 0; i < 200; ++i) {
            st.s.u8(5), st.s.i32(-10 - i), st.s.str("N"), st.s.i32(1), st.s.str("n"), st.s.u8(2), st.s.i32(2);
        }
        cases.push_back({"nesting", st.end(), "records nest too deeply"});
    }
    {
        std::vector<std::uint8_t> junk = {'<', '?', 'x', 'm', 'l'};
        cases.push_back({"not a stream", junk, "not a binary record stream (no header record)"});
    }
    // Strings the runtime's reader refuses: a stray continuation byte, an overlong slash, an
    // encoded surrogate, a code point past U+10FFFF and a sequence cut short.
    for (std::string_view bad : {"a\x80", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ok\xe2\x82"}) {
        Stream st;
        st.root({{"text", 1}});
        // The error must also locate the string by class and member, so these cases set a path.
        // The lengths are correct and only the content is bad.
        st.s.u8(6), st.s.i32(3), st.s.str(bad);
        cases.push_back({"bad UTF-8", st.end(), "string is not valid UTF-8", "R.text"});
    }
    {
        // One array of a million nulls in a few bytes: the parsed graph would hold a value for each.
        Stream st;
        st.root({{"names", 6}});
        // The run fills its array exactly, 1,048,576 of each, so the check for an overlong run
        // does not apply and the limit on the total number of values has to catch it.
        st.s.u8(16), st.s.i32(3), st.s.i32(1 << 20), st.s.u8(14), st.s.i32(1 << 20);
        cases.push_back({"null run beyond the stream's size", st.end(), "too many values"});
    }
    for (const auto& c : cases) {
        // Parse errors and binding errors come back through the same result, so one loop can check
        // cases of both sorts.
        auto r = engine::nrbf::read<R>(span(c.bytes));
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().what, c.what) << c.name;
        if (!c.path.empty()) {
            EXPECT_EQ(r.error().path, c.path) << c.name;
        }
    }
    // Text in every script the game's languages use reads back as written.
    Stream st;
    st.root({{"text", 1}});
    // The same record layout as the bad strings above, now with valid sequences of two, three and
    // four bytes, which shows that the refusals come from the bytes and not from the layout.
    st.s.u8(6), st.s.i32(3), st.s.str("Ж中\xf0\x9f\xa6\x96");
    auto good = engine::nrbf::read<R>(span(st.end()));
    ASSERT_TRUE(good) << good.error().describe();
    EXPECT_EQ(good->text, "Ж中\xf0\x9f\xa6\x96");
}

// A record holding another, for streams whose class descriptions are made by hand.
struct Inner {
    // Its single primitive member makes the record small enough to write inline inside an Outer.
    std::int32_t v = 0;
    static constexpr std::string_view binaryClass = "Inner";
    template <class S, class F> static void binaryFields(S& s, F& f) { f("v", s.v); }
};
struct Outer {
    Inner in;
    std::int32_t n = 0;
    static constexpr std::string_view binaryClass = "Outer";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("in", s.in);
        f("n", s.n);
    }
};

// The parts of an Outer stream a case changes; the defaults make a stream that reads.
struct OuterShape {
    // Type codes and detail bytes have to agree, so bytes() derives the details and the value of n
    // from inType and nType. Changing one field therefore gives a stream that is still well-formed
    // but says something else.
    std::string library = engine::nrbf::libraryDisplayName("Tessarine");
    std::string outerName = "Outer";
    std::string innerMember = "in";
    std::string innerName = "Inner";
    std::uint8_t inType = 4;               // a class
    std::string inTypeName = "Inner";      // its declared name
    std::int32_t inLibrary = 2;            // its declared library
    std::int32_t innerLibrary = 2;         // the library of the inner record itself
    std::uint8_t nType = 0;                // primitive
    std::uint8_t nPrim = 8;                // Int32
    // Declared under id 3 in each stream, although the default shape never uses it. That default
    // reads, so a foreign library matters only once a class refers to it.
    std::string other = "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    std::vector<std::uint8_t> bytes() const {
        ByteSink s;
        s.u8(0), s.i32(1), s.i32(-1), s.i32(1), s.i32(0);
        s.u8(12), s.i32(2), s.str(library);
        s.u8(12), s.i32(3), s.str(other);
        s.u8(5), s.i32(1), s.str(outerName), s.i32(2), s.str(innerMember), s.str("n");
        s.u8(inType), s.u8(nType);
        // A class is described by name and library id, a system class by name alone, and strings
        // and objects by nothing. The details follow in member order, so those of in come before
        // those of n.
        if (inType == 4) s.str(inTypeName), s.i32(inLibrary);
        if (inType == 3) s.str(inTypeName);
        if (nType == 0) s.u8(nPrim);
        s.i32(2);
        // The value of in is written in place, before that of n, as a full class record. Its own
        // name and library are stated apart from the declaration above, so a case can make the two
        // disagree.
        s.u8(5), s.i32(-1), s.str(innerName), s.i32(1), s.str("v"), s.u8(0), s.u8(8), s.i32(innerLibrary);
        s.i32(41);
        // An Int64 is stored with the low half first, so 42 followed by 0 is still 42. A value of
        // the declared width keeps the stream readable, leaving the type as the only mismatch.
        if (nType == 0 && nPrim == 9)
            s.i32(42), s.i32(0); // an Int64
        else if (nType == 0)
            s.i32(42);
        else
            s.u8(8), s.u8(8), s.i32(42); // a boxed Int32
        s.u8(11);
        return s.bytes();
    }
};

TEST(NrbfCodecTest, readsTheLibraryNameAsTheRuntimeBindsIt) {
    // Each verdict was checked against the runtime's own reader of the format: the simple name
    // ignoring case, with version, culture and key token free but well-formed.
    const struct {
        // Some near misses mark the limits: Version=1.2 reads but Version=1 does not, a key token
        // of 16 hex digits reads but one of 4 does not, and spaces are ignored around the name but
        // not inside it.
        const char* library;
        bool reads;
    } cases[] = {
        {"Tessarine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", true},
        {"tessarine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", true},
        {"TESSARINE", true},
        {"Tessarine", true},
        {"Tessarine, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null", true},
        {"Tessarine, Version=0.0.0.0, Culture=de-DE, PublicKeyToken=null", true},
        {"Tessarine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089", true},
        {" Tessarine , Version=0.0.0.0", true},
        {"Tessarine,Version=0.0.0.0", true},
        {"Tessarine, VERSION=1.2", true},
        {"Tessarine, ProcessorArchitecture=MSIL", true},
        {"Tessarina, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", false},
        {"Other", false},
        {"", false},
        {"Tessarine.dll", false},
        {"Tessar ine", false},
        {"Tessarine,", false},
        {"Tessarine, , Version=1.0", false},
        {"Tessarine, Version=1.0,", false},
        {"Tessarine, Foo=bar", false},
        {"Tessarine, Version=x", false},
        {"Tessarine, Version=1", false},
        {"Tessarine, Culture=", false},
        {"Tessarine, PublicKeyToken=zz", false},
        {"Tessarine, PublicKeyToken=1234", false},
        {"Tessarine, Retargetable=Yes", false},
    };
    for (const auto& c : cases) {
        // The rule is tested on its own and then through a whole stream, so a reader that stopped
        // applying it would be noticed even while the function itself stayed correct.
        EXPECT_EQ(engine::nrbf::namesLibrary(c.library, "Tessarine"), c.reads) << c.library;
        OuterShape shape;
        shape.library = c.library;
        auto r = engine::nrbf::read<Outer>(span(shape.bytes()));
        ASSERT_EQ(bool(r), c.reads) << c.library << ": " << r.error().describe();
        if (c.reads) {
            EXPECT_EQ(r->in.v, 41) << c.library;
            EXPECT_EQ(r->n, 42) << c.library;
        } else {
            // The name is quoted exactly as the stream spells it, without trimming or change of
            // case.
            EXPECT_EQ(r.error().what, "the stream's library \"" + std::string(c.library) + "\" is not Tessarine");
        }
    }
}

TEST(NrbfCodecTest, refusesClassDescriptionsThatDoNotMatchTheRecord) {
    struct Case {
        const char* name;
        OuterShape shape;
        std::string what;
    };
    // Applies one change to a fresh default shape and returns it by value, so cases cannot affect
    // one another.
    auto with = [](auto change) {
        OuterShape s;
        change(s);
        return s;
    };
    // Must stay identical to the text in OuterShape::other, since the message repeats the name
    // from the stream.
    const std::string other = "the stream's library \"Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\" "
                              "is not Tessarine";
    // Where a bad byte comes before "er" the literal is split in two: a hex escape takes in as
    // many hex digits as follow, and the e would become part of it.
    const Case cases[] = {
        {"the record from another library", with([](OuterShape& s) { s.innerLibrary = 3; }), other},
        {"a member type from another library", with([](OuterShape& s) { s.inLibrary = 3; }), other},
        {"a member declared as another class", with([](OuterShape& s) { s.inTypeName = "Outer"; }),
         "member declared as Outer, not as Inner"},
        {"a member declared as a system class", with([](OuterShape& s) { s.inType = 3; }),
         "member declared as system class Inner, not as Inner"},
        {"a member declared as a string", with([](OuterShape& s) { s.inType = 1; }),
         "member declared as System.String, not as Inner"},
        {"an integer declared wider", with([](OuterShape& s) { s.nPrim = 9; }),
         "member declared as System.Int64, not as System.Int32"},
        {"a library name that is not text",
         with([](OuterShape& s) { s.library = "Tessar\xffine, Version=0.0.0.0"; }),
         "library name is not valid UTF-8"},
        {"a member name that is not text", with([](OuterShape& s) { s.innerMember = "i\xc0\xafn"; }),
         "member name is not valid UTF-8"},
        {"a class name that is not text", with([](OuterShape& s) { s.outerName = "Out\xed\xa0\x80" "er"; }),
         "class name is not valid UTF-8"},
        {"a member type name that is not text", with([](OuterShape& s) { s.inTypeName = "Inn\x80" "er"; }),
         "member type name is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        auto r = engine::nrbf::read<Outer>(span(c.shape.bytes()));
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().what, c.what) << c.name;
    }

    // A member declared as an object holds whatever its value is, as the runtime assigns it.
    for (const OuterShape& shape : {OuterShape{}, with([](OuterShape& s) { s.inType = 2; }),
                                    with([](OuterShape& s) { s.nType = 2; })}) {
        // The last shape declares n as an object, so its value arrives as a primitive record that
        // carries its own type. Binding then goes by the type of the value, and both numbers must
        // come out unchanged.
        auto r = engine::nrbf::read<Outer>(span(shape.bytes()));
        ASSERT_TRUE(r) << r.error().describe();
        EXPECT_EQ(r->in.v, 41);
        EXPECT_EQ(r->n, 42);
    }
}

// Arrays of records and of strings, for streams whose array records are made by hand.
struct Holder {
    // Both members are plain arrays, not lists, so each refers straight to an array record with no
    // list object in between.
    std::optional<std::vector<Inner>> items;
    std::optional<std::vector<std::string>> names;
    static constexpr std::string_view binaryClass = "Holder";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f.array("items", s.items);
        f.array("names", s.names);
    }
};

// How each array record states its elements; the defaults make a stream that reads.
struct HolderShape {
    // The root's declaration of its members stays the same in all cases. What changes is how the
    // array records describe their own elements, which is the part under test.
    std::uint8_t itemsRecord = 7;    // a typed array; 16 is an array of objects
    std::uint8_t itemsType = 4;      // of a class
    std::string itemsName = "Inner"; // its name
    std::int32_t itemsLibrary = 2;   // its library
    std::uint8_t namesRecord = 17;   // an array of strings; 16 of objects, 7 typed
    std::uint8_t namesType = 1;      // in a typed array: strings

    std::vector<std::uint8_t> bytes() const {
        ByteSink s;
        s.u8(0), s.i32(1), s.i32(-1), s.i32(1), s.i32(0);
        s.u8(12), s.i32(2), s.str(engine::nrbf::libraryDisplayName("Tessarine"));
        s.u8(12), s.i32(3), s.str("Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
        s.u8(5), s.i32(1), s.str("Holder"), s.i32(2), s.str("items"), s.str("names");
        s.u8(4), s.u8(6), s.str("Inner[]"), s.i32(2), s.i32(2);
        // The root holds only references to ids 10 and 20. The arrays follow as separate records,
        // each with its one element directly behind it.
        s.u8(9), s.i32(10), s.u8(9), s.i32(20);
        if (itemsRecord == 7) {
            // A typed array states its id, shape 0 for one dimension, rank 1, length 1 and then
            // the element type with the same details a member type would have. The records in the
            // else branch hold only an id and a length, as their type code already fixes the
            // element type.
            s.u8(7), s.i32(10), s.u8(0), s.i32(1), s.i32(1), s.u8(itemsType);
            if (itemsType == 3 || itemsType == 4) s.str(itemsName);
            if (itemsType == 4) s.i32(itemsLibrary);
        } else {
            s.u8(itemsRecord), s.i32(10), s.i32(1);
        }
        s.u8(5), s.i32(11), s.str("Inner"), s.i32(1), s.str("v"), s.u8(0), s.u8(8), s.i32(2), s.i32(41);
        if (namesRecord == 7)
            s.u8(7), s.i32(20), s.u8(0), s.i32(1), s.i32(1), s.u8(namesType);
        else
            s.u8(namesRecord), s.i32(20), s.i32(1);
        s.u8(6), s.i32(21), s.str("x");
        s.u8(11);
        return s.bytes();
    }
};

// Arrays are stricter than members: a member declared as an object may hold a record, but an array
// of objects is refused even if its elements are the right class. The elements written here are
// always valid, so the declaration alone decides.
TEST(NrbfCodecTest, refusesArraysWhoseElementTypeIsNotTheRecords) {
    auto with = [](auto change) {
        HolderShape s;
        change(s);
        return s;
    };
    const struct {
        const char* name;
        HolderShape shape;
        std::string what;
    } cases[] = {
        {"records in an array of objects", with([](HolderShape& s) { s.itemsRecord = 16; }),
         "array elements declared as System.Object, not as Inner"},
        {"records in an array of another class", with([](HolderShape& s) { s.itemsName = "Outer"; }),
         "array elements declared as Outer, not as Inner"},
        {"records in an array of a system class", with([](HolderShape& s) { s.itemsType = 3; }),
         "array elements declared as system class Inner, not as Inner"},
        {"records in an array of another library's class", with([](HolderShape& s) { s.itemsLibrary = 3; }),
         "the stream's library \"Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\" is not Tessarine"},
        {"strings in an array of objects", with([](HolderShape& s) { s.namesRecord = 16; }),
         "array elements declared as System.Object, not as System.String"},
        {"strings in a typed array of objects", with([](HolderShape& s) { s.namesRecord = 7, s.namesType = 2; }),
         "array elements declared as System.Object, not as System.String"},
    };
    for (const auto& c : cases) {
        auto r = engine::nrbf::read<Holder>(span(c.shape.bytes()));
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().what, c.what) << c.name;
    }
    // Strings read from either form of a string array.
    for (const HolderShape& shape : {HolderShape{}, with([](HolderShape& s) { s.namesRecord = 7; })}) {
        // Record 17 and a typed array of strings describe the same contents, so both must give the
        // same vector.
        auto r = engine::nrbf::read<Holder>(span(shape.bytes()));
        ASSERT_TRUE(r) << r.error().describe();
        ASSERT_EQ(r->items->size(), 1u);
        EXPECT_EQ((*r->items)[0].v, 41);
        EXPECT_EQ(*r->names, std::vector<std::string>{"x"});
    }
}

TEST(NrbfCodecTest, resolvesReferencesForwardAndToSparseIds) {
    // With only a few objects in the stream, the ids 100000 and -7 show that an id is a key to
    // look up and not an index into storage.
    for (std::int32_t id : {3, 100000, -7}) {
        Stream st;
        st.root({{"text", 1}});
        // The reference comes before the object it names, and the string follows as a record of
        // its own after the root's values.
        st.s.u8(9), st.s.i32(id);
        st.s.u8(6), st.s.i32(id), st.s.str("far");
        auto bytes = st.end();
        auto r = engine::nrbf::read<R>(span(bytes));
        ASSERT_TRUE(r) << id << ": " << r.error().describe();
        EXPECT_EQ(r->text, "far");
    }
}

TEST(NrbfCodecTest, boundsTheRecordsBuiltWhileBinding) {
    // A stream may refer to one object from many places and each place builds a copy, so the
    // records built are counted against a limit of their own.
    probe::SlotProbe s;
    s.PlayerItems = std::vector<probe::SavePlayerItems>(64);
    auto bytes = engine::nrbf::write(s);
    engine::nrbf::Settings tight;
    // The list holds 64 records, so a limit of 16 is passed while the list is being built, and the
    // error path has to point into PlayerItems.
    tight.limits.maxBoundObjects = 16;
    auto r = engine::nrbf::read<probe::SlotProbe>(span(bytes), tight);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().what, "too many records");
    EXPECT_NE(r.error().path.find("PlayerItems"), std::string::npos);
}

// Bags that all refer to one shared list, the shape of a hostile slot file: each reference builds
// its own copy of the list, and a null element still becomes a default record.
struct SharedBag {
    std::optional<std::vector<probe::SavePlayerItems>> items;
    static constexpr std::string_view binaryClass = "SharedBag";
    // Uses list where SharedBags uses array: a list is an object with a backing array and a size,
    // and an array is the array record itself.
    template <class S, class F> static void binaryFields(S& s, F& f) { f.list("items", s.items); }
};
struct SharedBags {
    std::optional<std::vector<SharedBag>> bags;
    static constexpr std::string_view binaryClass = "SharedBags";
    template <class S, class F> static void binaryFields(S& s, F& f) { f.array("bags", s.bags); }
};

// Builds a small stream that asks for a large result. Each bag after the first takes 14 bytes, yet
// refers to the whole list, and the nulls take 5 bytes however many there are.
std::vector<std::uint8_t> sharedNullList(int bags, std::int32_t nulls) {
    ByteSink s;
    s.u8(0), s.i32(1), s.i32(-1), s.i32(1), s.i32(0);
    s.u8(12), s.i32(2), s.str(engine::nrbf::libraryDisplayName("Tessarine"));
    s.u8(5), s.i32(1), s.str("SharedBags"), s.i32(1), s.str("bags"), s.u8(4), s.str("SharedBag[]"), s.i32(2);
    s.i32(2);
    s.u8(7), s.i32(3), s.u8(0), s.i32(1), s.i32(bags), s.u8(4), s.str("SharedBag"), s.i32(2);
    for (int i = 0; i < bags; ++i) {
        // The first bag describes its class under id 200. Later ones use record type 1, which
        // gives a new id and points back to 200 for the description.
        if (i == 0)
            s.u8(5), s.i32(200), s.str("SharedBag"), s.i32(1), s.str("items"), s.u8(2), s.i32(2);
        else
            s.u8(1), s.i32(200 + i), s.i32(200);
        s.u8(9), s.i32(100);
    }
    const std::string list =
        engine::nrbf::listClassName<probe::SavePlayerItems>(engine::nrbf::libraryDisplayName("Tessarine"));
    s.u8(4), s.i32(100), s.str(list), s.i32(3), s.str("_items"), s.str("_size"), s.str("_version");
    // The types of _items, _size and _version come first: an object array and two primitives, both
    // Int32. The list is a system class, so no library id follows.
    s.u8(5), s.u8(0), s.u8(0), s.u8(8), s.u8(8);
    s.u8(7), s.i32(101), s.u8(0), s.i32(1), s.i32(nulls), s.u8(4), s.str("SavePlayerItems"), s.i32(2);
    // One run record covers the full length of the array. The list's _size is set to the same
    // number, so all the nulls count as elements and none as spare capacity.
    s.u8(14), s.i32(nulls);
    s.i32(nulls), s.i32(0);
    s.u8(11);
    return s.bytes();
}

TEST(NrbfCodecTest, sharedListsOfNullsBuildNoMoreThanTheFileSizeAllows) {
    struct Case {
        const char* name;
        int bags;
        std::int32_t nulls;
        std::string what;
    };
    // A million nulls already exceed the value limit. The other two pass it but ask for 960,000
    // and 60 million records; 999 extra bags add only 13,986 bytes of input, so the allowance
    // grows far more slowly than the demand.
    const Case cases[] = {
        {"16 bags, a million nulls", 16, 1 << 20, "too many values"},
        {"16 bags, 60,000 nulls", 16, 60000, "more to build than the stream's size allows"},
        {"1,000 bags, 60,000 nulls", 1000, 60000, "more to build than the stream's size allows"},
    };
    for (const auto& c : cases) {
        const auto bytes = sharedNullList(c.bags, c.nulls);
        auto r = engine::nrbf::read<SharedBags>(span(bytes));
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().what, c.what) << c.name;
    }

    // Within the bound the copies are built, each null as a default record, and every element
    // counts against the record limit too.
    const auto bytes = sharedNullList(16, 1000);
    auto r = engine::nrbf::read<SharedBags>(span(bytes));
    ASSERT_TRUE(r) << r.error().describe();
    ASSERT_EQ(r->bags->size(), 16u);
    // The last bag is checked because it reaches the list through a repeated reference and must
    // still get a full copy.
    EXPECT_EQ((*r->bags)[15].items->size(), 1000u);
    EXPECT_EQ((*r->bags)[15].items->back().itemCount, 0);
    engine::nrbf::Settings tight;
    // The list elements alone come to 16 * 1000 and use up the limit, so the 16 bags that hold
    // them take the total over it.
    tight.limits.maxBoundObjects = 16 * 1000;
    EXPECT_EQ(engine::nrbf::read<SharedBags>(span(bytes), tight).error().what, "too many records");

    // The bound itself: what the binder builds stays within 16 bytes per byte of input plus
    // 1 MiB, the figure the element storage of every accepted stream is held to.
    engine::nrbf::ReadError error;
    const auto graph = Graph::parse(span(bytes), {}, error);
    ASSERT_TRUE(graph);
    const engine::nrbf::Settings settings; // the binder keeps a reference to it
    // Binding is run by hand here because builtBytes belongs to the Reader, which read does not
    // expose. The graph and settings are declared first so that both outlive the binder.
    engine::nrbf::Reader binder(*graph, settings);
    SharedBags out;
    binder.bindRoot(out);
    // The figure covers the elements of each array built: 16 bags and 16 copies of a 1,000-element
    // list. The root record is not part of it, and the shared list counts once for each reference.
    EXPECT_EQ(binder.builtBytes(), 16u * (sizeof(SharedBag) + 1000 * sizeof(probe::SavePlayerItems)));
    EXPECT_LE(binder.builtBytes(), 16u * bytes.size() + (1u << 20));
}

} // namespace
