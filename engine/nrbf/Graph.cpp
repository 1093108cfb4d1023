/*
 * Turns the bytes of one record stream into a Graph in a single forward pass. Graph::parse runs a
 * Parser, which checks the header and then reads records until the end marker, recursing where a
 * record is nested in a member or array element. Objects, values and class descriptions go into
 * flat tables in the Graph and refer to each other by index or id, while strings and primitive
 * arrays remain views into the input. Object references are stored unresolved, since their target
 * may come later. Errors leave the recursion as a ParseFailure, which Graph::parse turns into a
 * ReadError.
 */
#include "engine/nrbf/Graph.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace engine::nrbf {

namespace {

// Thrown by Parser::fail and caught in Graph::parse. The offset is the read position when the
// check failed, so it usually lies just past the bytes that were rejected.
struct ParseFailure {
    std::string what;
    std::size_t offset;
};

} // namespace

// Sits outside the unnamed namespace because Graph befriends engine::nrbf::Parser by name; a class
// of that name inside it would be a different type without access to the private tables.
class Parser {
public:
    // The value budget grows with the input but never passes maxTotalValues: with 8 values per
    // byte, a floor of 4096 and 1000 input bytes it is 12096, or maxTotalValues if that is
    // smaller. It matters because a null run of a few bytes can stand for a great many elements.
    Parser(std::span<const std::uint8_t> bytes, const Limits& limits, Graph& graph)
        : m_data(bytes.data()), m_size(bytes.size()), m_limits(limits), m_g(graph),
          m_valueBudget(std::min<std::uint64_t>(limits.maxTotalValues,
                                                std::uint64_t(limits.maxValuesPerInputByte) * bytes.size() +
                                                    limits.valuesFloor)) {
        graph.m_inputBytes = bytes.size();
    }

    void run() {
        // Every value and object takes at least a byte or two of the stream (null runs aside),
        // so the input size bounds a useful first reservation.
        m_g.m_values.reserve(std::min<std::size_t>(m_size / 2, m_valueBudget));
        // Only a starting capacity. The table may still grow and move, so code here keeps object
        // indices rather than pointers.
        m_g.m_objects.reserve(std::min<std::size_t>(m_size / 16, m_limits.maxObjects));
        if (u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            fail("not a binary record stream (no header record)");
        // Whether an object with this id exists is not checked here; Reader::bindRoot reports a
        // missing root.
        m_g.m_rootId = i32();
        i32(); // header id
        const std::int32_t major = i32();
        const std::int32_t minor = i32();
        if (major != 1 || minor != 0) fail("unsupported stream version");
        for (;;) {
            const auto rt = static_cast<RecordType>(u8());
            if (rt == RecordType::MessageEnd) {
                // One buffer is one stream: bytes after its end are a second stream or damage.
                if (m_pos != m_size) fail("bytes after the end of the stream");
                return;
            }
            // A library record yields no object. It must precede the classes that name it, because
            // libraryId looks the id up at once.
            if (rt == RecordType::BinaryLibrary) {
                library();
                continue;
            }
            // The returned index can be dropped, since top-level objects are found later by id.
            object(rt, 0);
        }
    }

    [[noreturn]] void fail(std::string what) const { throw ParseFailure{std::move(what), m_pos}; }

private:
    // Compares against what is left instead of adding n to m_pos, which could overflow. The
    // subtraction cannot wrap because m_pos only advances after a successful check, so it stays at
    // or below m_size.
    void need(std::size_t n) const {
        if (n > m_size - m_pos) fail("stream is truncated");
    }
    std::uint8_t u8() {
        need(1);
        return m_data[m_pos++];
    }
    std::int32_t i32() {
        need(4);
        std::int32_t v;
        // Copied rather than read through a cast pointer, since records are packed and m_pos may
        // be unaligned.
        std::memcpy(&v, m_data + m_pos, 4);
        m_pos += 4;
        return v;
    }
    std::uint32_t count(std::uint32_t max, const char* what) {
        const std::int32_t n = i32();
        // The sign is tested before the cast, because -1 would otherwise become 4294967295.
        if (n < 0 || static_cast<std::uint32_t>(n) > max) fail(std::string(what) + " out of bounds");
        return static_cast<std::uint32_t>(n);
    }
    // The length comes first, seven bits per byte with the lowest group first and the high bit
    // meaning that more follow: 0xAC 0x02 gives 44 + (2 << 7) = 300. The result is a view into the
    // input, not a copy.
    std::string_view str() {
        std::uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            // A shift of 35 means five bytes have all asked for another, more than a 32-bit length
            // can use.
            if (shift > 28) fail("string length is malformed");
            const std::uint8_t b = u8();
            len |= std::uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (len > m_limits.maxStringBytes) fail("string too long");
        need(len);
        std::string_view s(reinterpret_cast<const char*>(m_data + m_pos), len);
        m_pos += len;
        return s;
    }

    // Names in class descriptions pick the fields and types a stream is bound to: one that is
    // not text cannot name anything of ours, and would otherwise be read as if it were absent.
    std::string_view name(const char* what) {
        const std::string_view s = str();
        if (!isUtf8(s)) fail(std::string(what) + " is not valid UTF-8");
        return s;
    }

    void library() {
        const std::int32_t id = i32();
        const std::string_view libraryName = name("library name");
        if (!m_g.m_libraries.emplace(id, libraryName).second) fail("library id used twice");
    }
    // Checking the id here is what lets Graph::libraryName use at() without a missing key for
    // class and member types.
    std::int32_t libraryId(const char* what) {
        const std::int32_t id = i32();
        if (!m_g.m_libraries.count(id)) fail(std::string(what) + " refers to an unknown library");
        return id;
    }

    // Stores a copy of the object and makes its id findable, so fields such as first, count and
    // meta must be set before the call.
    std::uint32_t addObject(const Object& o) {
        if (m_g.m_objects.size() >= m_limits.maxObjects) fail("too many objects");
        const auto index = static_cast<std::uint32_t>(m_g.m_objects.size());
        if (m_g.find(o.id)) fail("object id used twice");
        // Limits the table to a size in proportion to the objects seen. For the first object, id 5
        // has place 10 and goes into the table, while id 2000 has place 4000, beyond 2048, and
        // goes to the map. An id stays in the map even when the limit later passes its place;
        // Graph::find looks in both.
        const std::size_t denseLimit = 4 * std::size_t(index) + 2048;
        if (const std::size_t k = Graph::denseIndex(o.id); k < denseLimit) {
            // At least doubling keeps rising ids from causing a resize for each object.
            if (k >= m_g.m_dense.size()) m_g.m_dense.resize(std::max(k + 1, 2 * m_g.m_dense.size()), 0);
            m_g.m_dense[k] = index + 1;
        } else {
            m_g.m_byId.emplace(o.id, index);
        }
        m_g.m_objects.push_back(o);
        return index;
    }

    // Class descriptions are looked up by id for every record that reuses one (every element of
    // a large list), so small ids index a table as objects do.
    void addMeta(std::int32_t id, std::uint32_t meta) {
        // Runs before the class object itself is added, so the limit counts only earlier objects.
        // The addObject call that follows also rejects a repeated id, including one whose first
        // entry went to the map.
        if (const std::size_t k = Graph::denseIndex(id); k < 4 * m_g.m_objects.size() + 2048) {
            if (k >= m_metaDense.size()) m_metaDense.resize(std::max(k + 1, 2 * m_metaDense.size()), 0);
            if (m_metaDense[k]) fail("object id used twice");
            m_metaDense[k] = meta + 1;
        } else if (!m_metaById.emplace(id, meta).second) {
            fail("object id used twice");
        }
    }
    // Knows only ids of records that carried a full description. A ClassWithId record cannot point
    // at another ClassWithId record, because that one's id was never registered.
    std::uint32_t metaOf(std::int32_t id) const {
        if (const std::size_t k = Graph::denseIndex(id); k < m_metaDense.size() && m_metaDense[k])
            return m_metaDense[k] - 1;
        auto it = m_metaById.find(id);
        if (it == m_metaById.end()) fail("class record refers to an unknown description");
        return it->second;
    }

    // Claims n consecutive slots, all null at first, and returns the index of the first. The owner
    // claims its slots before reading its values, so nested records take later ones and the
    // owner's range stays unbroken.
    std::uint32_t reserveValues(std::uint32_t n) {
        if (n > m_valueBudget - m_g.m_values.size()) fail("too many values");
        const auto first = static_cast<std::uint32_t>(m_g.m_values.size());
        m_g.m_values.resize(first + n);
        return first;
    }

    // Lets through only types that primitive() can read. Of these, just Char and Decimal have no
    // fixed width.
    PrimitiveType primitiveType() {
        const auto t = static_cast<PrimitiveType>(u8());
        switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::Double:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::Single:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return t;
        default:
            fail("unknown primitive type");
        }
    }

    Value primitive(PrimitiveType t) {
        Value v;
        v.kind = ValueKind::Primitive;
        v.prim = t;
        if (t == PrimitiveType::Int32) { // by far the most common member
            // Sign-extended, so -1 sets all 64 bits and Reader can treat signed widths alike.
            v.bits = static_cast<std::uint64_t>(std::int64_t(i32()));
            return v;
        }
        if (t == PrimitiveType::Boolean) {
            v.bits = u8();
            return v;
        }
        if (t == PrimitiveType::Decimal) {
            str(); // kept as text by the format; no declared member reads it
            return v;
        }
        if (t == PrimitiveType::Char) {
            const std::uint8_t lead = u8();
            // The lead byte tells how many bytes follow: 0x41 has none, 0xC3 one, 0xE2 two. Values
            // from 0x80 to 0xBF are continuation bytes and cannot start a character.
            const int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
            if (extra < 0) fail("malformed character");
            need(extra);
            m_pos += extra;
            // Just the lead byte is kept, so bits is the character's code only for ASCII.
            v.bits = lead;
            return v;
        }
        // Never 0 here, as Char and Decimal have already returned.
        const int width = primitiveWidth(t);
        need(width);
        std::uint64_t bits = 0;
        std::memcpy(&bits, m_data + m_pos, width);
        m_pos += width;
        // Signed types are widened with their sign: SByte 0xFE becomes -2. Unsigned and floating
        // types keep the zero upper bytes.
        switch (t) {
        case PrimitiveType::SByte:
            bits = static_cast<std::uint64_t>(std::int64_t(std::int8_t(bits)));
            break;
        case PrimitiveType::Int16:
            bits = static_cast<std::uint64_t>(std::int64_t(std::int16_t(bits)));
            break;
        case PrimitiveType::Int32:
            bits = static_cast<std::uint64_t>(std::int64_t(std::int32_t(bits)));
            break;
        default:
            break;
        }
        v.bits = bits;
        return v;
    }

    // Reads the extra data that follows some type tags: a primitive tag, a class name, or a class
    // name and library id. The other tags have none, so nothing is consumed for them.
    MemberType memberType(BinaryType bt) {
        MemberType mt;
        mt.type = bt;
        switch (bt) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            mt.prim = primitiveType();
            break;
        case BinaryType::SystemClass:
            mt.name = name("member type name");
            break;
        case BinaryType::Class:
            mt.name = name("member type name");
            mt.library = libraryId("class type");
            break;
        default:
            break;
        }
        return mt;
    }

    /// A class record: its description (new, or by reference to an earlier one) and its values.
    std::uint32_t classRecord(RecordType rt, std::uint32_t depth) {
        if (depth > m_limits.maxDepth) fail("records nest too deeply");
        Object o;
        o.kind = ObjectKind::Class;
        o.id = i32();
        if (rt == RecordType::ClassWithId) {
            o.meta = metaOf(i32());
        } else {
            ClassMeta meta;
            meta.system = rt == RecordType::SystemClassWithMembersAndTypes;
            meta.name = name("class name");
            meta.memberCount = count(m_limits.maxMembers, "member count");
            // Names and types are appended in equal number and no nested record is read in
            // between, so one start index serves both lists.
            meta.firstMember = static_cast<std::uint32_t>(m_g.m_memberNames.size());
            for (std::uint32_t i = 0; i < meta.memberCount; ++i)
                m_g.m_memberNames.push_back(name("member name"));
            std::vector<BinaryType> kinds(meta.memberCount);
            for (auto& k : kinds) {
                const std::uint8_t b = u8();
                if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) fail("unknown member type");
                k = static_cast<BinaryType>(b);
            }
            // A second loop is needed because the stream holds all the type tags first and their
            // extra data afterwards.
            for (auto k : kinds)
                m_g.m_memberTypes.push_back(memberType(k));
            if (!meta.system) meta.library = libraryId("class");
            o.meta = static_cast<std::uint32_t>(m_g.m_metas.size());
            m_g.m_metas.push_back(meta);
            // Registered before the values are read, so that a nested record can reuse it, as when
            // a node holds another node of its own class.
            addMeta(o.id, o.meta);
        }
        // A copy, because reading the values may add descriptions and move m_metas.
        const ClassMeta meta = m_g.m_metas[o.meta];
        o.count = meta.memberCount;
        o.first = reserveValues(o.count);
        const std::uint32_t index = addObject(o);
        for (std::uint32_t i = 0; i < meta.memberCount; ++i) {
            const MemberType mt = m_g.m_memberTypes[meta.firstMember + i];
            // A primitive member has no record tag, its type being known from the description.
            // Passing nullptr makes element() refuse null runs, which have no meaning for a single
            // member.
            const Value v = mt.type == BinaryType::Primitive ? primitive(mt.prim) : element(depth, nullptr);
            // The slot is addressed only after the value is read, since a nested record may have
            // grown m_values and moved it.
            m_g.m_values[o.first + i] = v;
        }
        return index;
    }

    /// One non-primitive value: a reference, null, or a record written in place. In an array a
    /// null run stands for several elements; nulls receives how many.
    Value element(std::uint32_t depth, std::uint32_t* nulls) {
        for (;;) {
            const auto rt = static_cast<RecordType>(u8());
            switch (rt) {
            // A library record may stand in front of the value it serves, so it is taken in and
            // the loop goes on to the value.
            case RecordType::BinaryLibrary:
                library();
                continue;
            case RecordType::ObjectNull:
                return {};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!nulls) fail("null run outside an array");
                const std::uint32_t n = rt == RecordType::ObjectNullMultiple256
                                            ? u8()
                                            : count(m_limits.maxArrayLength, "null run");
                // elements() takes a count of 0 to mean that there was no run, so an empty run
                // would pass for a single null.
                if (n == 0) fail("empty null run");
                *nulls = n;
                return {};
            }
            case RecordType::MemberReference: {
                Value v;
                v.kind = ValueKind::Reference;
                // The target may not have been read yet, so an id that matches no object is only
                // found by Reader::resolve.
                v.ref = i32();
                return v;
            }
            case RecordType::MemberPrimitiveTyped:
                return primitive(primitiveType());
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes: {
                Value v;
                v.kind = ValueKind::Inline;
                // Here ref is an index into the object table, not an id as it is for Reference.
                v.ref = static_cast<std::int32_t>(classRecord(rt, depth + 1));
                return v;
            }
            default: {
                // A string or array written in place is stored as a reference to its own id, so
                // Reader handles it like one written elsewhere. An end marker here fails inside
                // object(), as a value is still owed.
                const std::uint32_t index = object(rt, depth + 1);
                Value v;
                v.kind = ValueKind::Reference;
                v.ref = m_g.m_objects[index].id;
                return v;
            }
            }
        }
    }

    // Needs o.kind, o.id and o.count set by the caller. With five elements sent as a value, a null
    // run of 3 and a value, i goes 0, 1, 4, 5.
    std::uint32_t elements(Object& o, MemberType elementType, std::uint32_t depth) {
        o.meta = static_cast<std::uint32_t>(m_g.m_elementTypes.size());
        m_g.m_elementTypes.push_back(elementType);
        o.first = reserveValues(o.count);
        const std::uint32_t index = addObject(o);
        for (std::uint32_t i = 0; i < o.count;) {
            std::uint32_t nulls = 0;
            const Value v = element(depth, &nulls);
            if (nulls) {
                // i is below o.count inside the loop, so the subtraction cannot wrap.
                if (nulls > o.count - i) fail("null run longer than its array");
                i += nulls; // the reserved slots are already null
                continue;
            }
            m_g.m_values[o.first + i++] = v;
        }
        return index;
    }

    // Keeps the elements as raw bytes in o.text instead of separate values, so they use none of
    // the value budget. Three Int32 elements, for example, are a view of 12 bytes, with no
    // alignment promised.
    std::uint32_t primitiveArray(Object& o, PrimitiveType t) {
        const int width = primitiveWidth(t);
        if (width == 0) fail("array of variable-width primitives");
        o.kind = ObjectKind::PrimitiveArray;
        o.prim = t;
        need(std::size_t(o.count) * width);
        o.text =
            std::string_view(reinterpret_cast<const char*>(m_data + m_pos), std::size_t(o.count) * width);
        m_pos += std::size_t(o.count) * width;
        return addObject(o);
    }

    // Reads a record whose tag has already been consumed and returns its index in the object
    // table. The fields must be read in stream order, which differs between array kinds: here the
    // length precedes the element type in each.
    std::uint32_t object(RecordType rt, std::uint32_t depth) {
        if (depth > m_limits.maxDepth) fail("records nest too deeply");
        Object o;
        switch (rt) {
        case RecordType::ClassWithId:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
            return classRecord(rt, depth);
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembers:
            // Without member types there is no telling how many bytes the values take, so the
            // record cannot even be skipped.
            fail("class record without member types");
        case RecordType::BinaryObjectString:
            o.kind = ObjectKind::String;
            o.id = i32();
            o.text = str();
            return addObject(o);
        case RecordType::ArraySinglePrimitive: {
            o.id = i32();
            o.count = count(m_limits.maxArrayLength, "array length");
            return primitiveArray(o, primitiveType());
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            o.kind = ObjectKind::ValueArray;
            o.id = i32();
            o.count = count(m_limits.maxArrayLength, "array length");
            MemberType any;
            // These two records carry no element type; the tag itself implies it.
            any.type = rt == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            return elements(o, any, depth);
        }
        case RecordType::BinaryArray: {
            o.id = i32();
            const auto shape = static_cast<BinaryArrayType>(u8());
            const std::int32_t rank = i32();
            if (shape != BinaryArrayType::Single || rank != 1) fail("only one-dimensional arrays are read");
            // Rank 1 means exactly one length, and the Single shape has no lower bound after it.
            o.count = count(m_limits.maxArrayLength, "array length");
            const std::uint8_t b = u8();
            if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) fail("unknown element type");
            const MemberType mt = memberType(static_cast<BinaryType>(b));
            // Primitive elements follow as packed bytes without record tags, so elements() could
            // not read them.
            if (mt.type == BinaryType::Primitive) return primitiveArray(o, mt.prim);
            o.kind = ObjectKind::ValueArray;
            return elements(o, mt, depth);
        }
        default:
            fail("unexpected record type " + std::to_string(static_cast<int>(rt)));
        }
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    // Held by reference, like the graph, so both must outlive the parser; Graph::parse uses it
    // only as a temporary.
    const Limits& m_limits;
    Graph& m_g;
    std::uint64_t m_valueBudget;
    std::vector<std::uint32_t> m_metaDense; // description index + 1 by id; 0 = none
    std::unordered_map<std::int32_t, std::uint32_t> m_metaById;
};

// On failure the partly filled graph is dropped and only error is set. On success the returned
// graph still views the caller's bytes but keeps nothing of the parser.
std::optional<Graph> Graph::parse(std::span<const std::uint8_t> bytes, const Limits& limits,
                                  ReadError& error) {
    Graph g;
    try {
        Parser(bytes, limits, g).run();
    } catch (const ParseFailure& f) {
        // The middle field, where Reader puts a member path, stays empty because no types are
        // bound yet.
        error = ReadError{f.what, {}, f.offset};
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // The allocation failure carries no read position, so the offset is given as 0.
        error = ReadError{"out of memory while reading the stream", {}, 0};
        return std::nullopt;
    }
    return g;
}

} // namespace engine::nrbf
