/*
 * Serializes a record graph into the .NET binary record format, taking the layout of a record from
 * its binaryFields list. When a shape is new, InfoVisitor first collects the member types for the
 * class header; ValueVisitor then emits the values in the same order. Value records and
 * enumerations go inline, while lists, arrays, dictionaries and other records become a reference
 * plus a queue entry, and write drains that queue until it is empty. The id counter, the table of
 * described classes and the string table belong to one stream, so begin resets them before
 * anything is written.
 */
#pragma once

#include "engine/nrbf/ByteSink.h"
#include "engine/nrbf/Codec.h"
#include "engine/nrbf/Format.h"
#include "engine/nrbf/Traits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

/// Turns a declared record graph into one binary record stream. Objects referenced by class
/// members are written after the object that refers to them, in the order they were met; equal
/// strings are written once and referenced after that. A Writer can be reused for many streams.
class Writer {
public:
    // The display name is built once, since it goes into the library record of each stream and
    // into generic class names.
    explicit Writer(Settings settings = {}) : m_settings(std::move(settings)) {
        m_libraryDisplay = libraryDisplayName(m_settings.library);
    }

    template <BinaryRecord T> std::vector<std::uint8_t> write(const T& root) {
        std::string bytes;
        write(root, bytes);
        return {bytes.begin(), bytes.end()};
    }

    /// Writes the stream into out, replacing what it held and reusing its memory.
    template <BinaryRecord T> void write(const T& root, std::string& out) {
        begin(std::move(out));
        // The root takes id 1 and the library id 2, so objects start at 3. For a root with a
        // string field and then a list field, the string gets 3, the list 4, and the list's
        // backing array 5 once the queue reaches it.
        const std::int32_t rootId = m_nextId++;
        m_out.u8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        m_out.i32(rootId);
        // Header id, then format version 1.0 as major and minor numbers.
        m_out.i32(-1);
        m_out.i32(1);
        m_out.i32(0);
        m_libraryId = m_nextId++;
        m_out.u8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        m_out.i32(m_libraryId);
        m_out.str(m_libraryDisplay);
        writeClass(root, rootId);
        // The thunks append to the queue while it is drained, so the loop uses an index and reads
        // the size again on each turn; iterators could be invalidated. Going through a queue also
        // keeps long chains of references from deepening the call stack.
        for (std::size_t i = 0; i < m_queue.size(); ++i) {
            // Taken by copy, because a push_back inside the thunk may reallocate the queue.
            const Pending p = m_queue[i];
            p.write(*this, p.object, p.id);
        }
        m_out.u8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        out = m_out.finish();
    }

private:
    // prim matters for Primitive and PrimitiveArray, typeName for Class and SystemClass. The name
    // is only a view, so its text must live until the header has been written.
    struct MemberInfo {
        std::string_view name;
        BinaryType type;
        PrimitiveType prim = PrimitiveType::None;
        std::string typeName;
    };
    // A type-erased object still to be written: the thunk knows the real type and casts the
    // pointer back. The object must stay in place until the queue is drained. The pointer is null
    // for comparers, which have no C++ counterpart.
    struct Pending {
        const void* object;
        void (*write)(Writer&, const void*, std::int32_t);
        std::int32_t id;
    };
    // Empty tags that exist to give generic shapes their own typeKey, so that the description of a
    // list of E is kept apart from that of E itself.
    template <class K, class V, bool Filled> struct DictionaryShape {};
    template <class E> struct ListShape {};
    template <class K, class V> struct PairShape {};
    template <class K> struct ComparerShape {};

    // Ids restart at 1, so tables that map to ids must be emptied too, or the new stream would
    // refer to objects of the previous one. m_names stays, because its names depend only on the
    // library.
    void begin(std::string&& buffer) {
        m_out.start(std::move(buffer));
        m_nextId = 1;
        m_queue.clear();
        m_classes.clear();
        // A null key matches no type, since a typeKey is the address of a real object.
        m_recent[0] = m_recent[1] = {nullptr, 0};
        m_strings.clear();
        m_comparers.clear();
    }

    // Large lists repeat one or two shapes object after object: those are checked first.
    std::int32_t metadataOf(const void* key) {
        if (m_recent[0].first == key) return m_recent[0].second;
        if (m_recent[1].first == key) {
            std::swap(m_recent[0], m_recent[1]);
            return m_recent[0].second;
        }
        for (const auto& entry : m_classes)
            if (entry.first == key) {
                m_recent[1] = m_recent[0];
                m_recent[0] = entry;
                return entry.second;
            }
        // Zero can mean "not described yet" because ids count up from 1 and inline ones are
        // negated, so none is zero.
        return 0;
    }

    // Enumerations are declared as Class, just like records, because the stream carries them as
    // small objects rather than bare integers.
    template <class U> static MemberInfo memberInfo(std::string_view name) {
        if constexpr (isPrimitive<U>())
            return {name, BinaryType::Primitive, primitiveOf<U>(), {}};
        else if constexpr (std::is_same_v<U, std::string>)
            return {name, BinaryType::String, PrimitiveType::None, {}};
        else
            return {name, BinaryType::Class, PrimitiveType::None, std::string(recordName<U>())};
    }
    // The name of a record or enumeration array is the element's name plus "[]", so elements of
    // class "Item" give "Item[]".
    template <class E> static MemberInfo arrayInfo(std::string_view name) {
        if constexpr (isPrimitive<E>())
            return {name, BinaryType::PrimitiveArray, primitiveOf<E>(), {}};
        else if constexpr (std::is_same_v<E, std::string>)
            return {name, BinaryType::StringArray, PrimitiveType::None, {}};
        else
            return {name, BinaryType::Class, PrimitiveType::None, std::string(recordName<E>()) + "[]"};
    }

    /// The member list of a class record: names, then binary types, then their extra type data.
    void writeMemberInfos(const std::vector<MemberInfo>& members) {
        m_out.i32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members)
            m_out.str(m.name);
        for (const auto& m : members)
            m_out.u8(static_cast<std::uint8_t>(m.type));
        for (const auto& m : members) {
            switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                m_out.u8(static_cast<std::uint8_t>(m.prim));
                break;
            case BinaryType::SystemClass:
                m_out.str(m.typeName);
                break;
            case BinaryType::Class:
                // Unlike a system class, a class from the library is followed by the id of the
                // library that defines it.
                m_out.str(m.typeName);
                m_out.i32(m_libraryId);
                break;
            default:
                break;
            }
        }
    }

    /// Starts a class record: the full description the first time a shape is met, then a
    /// reference to that description. Returns nothing; the caller writes the values.
    void classHeader(const void* key, std::int32_t id, std::string_view name, bool system,
                     const std::vector<MemberInfo>& (*members)(Writer&)) {
        // The id found here is that of the first object written with this shape, which stands for
        // its description. If that object was 4, a later one with id 9 is written as ClassWithId,
        // 9, 4.
        if (const std::int32_t meta = metadataOf(key)) {
            m_out.u8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            m_out.i32(id);
            m_out.i32(meta);
            return;
        }
        m_out.u8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                                  : RecordType::ClassWithMembersAndTypes));
        m_out.i32(id);
        m_out.str(name);
        writeMemberInfos(members(*this));
        if (!system) m_out.i32(m_libraryId);
        // Only the object that carried the full description is registered, so the table holds one
        // entry per shape.
        m_classes.emplace_back(key, id);
    }

    // Looks at the static types of the fields and ignores their values, so it can run on a
    // default-constructed prototype. Optionals are unwrapped first, as the declared type is the
    // same either way.
    struct InfoVisitor {
        std::vector<MemberInfo>& out;
        template <class X> void operator()(std::string_view name, const X&) {
            out.push_back(memberInfo<typename Unwrap<X>::type>(name));
        }
        template <class X> void list(std::string_view name, const X&) {
            using V = typename Unwrap<X>::type;
            out.push_back({name, BinaryType::SystemClass, PrimitiveType::None, {}});
            // The position is kept instead of a pointer, because later push_back calls may move
            // the elements.
            listNames.push_back({out.size() - 1, &listClassName<typename V::value_type>});
        }
        template <class X> void array(std::string_view name, const X&) {
            out.push_back(arrayInfo<typename Unwrap<X>::type::value_type>(name));
        }
        template <class X> void dictionary(std::string_view name, const X&) {
            using M = typename Unwrap<X>::type;
            out.push_back({name, BinaryType::SystemClass, PrimitiveType::None, {}});
            listNames.push_back(
                {out.size() - 1, &dictionaryClassName<typename M::key_type, typename M::mapped_type>});
        }
        void nullClass(std::string_view name, std::string_view typeName) {
            out.push_back({name, BinaryType::Class, PrimitiveType::None, std::string(typeName)});
        }
        // Generic names need the library; they are filled in once the visit is over.
        std::vector<std::pair<std::size_t, std::string (*)(std::string_view)>> listNames;
    };

    // Emits the values in field-list order. This must match the order InfoVisitor saw, as values
    // carry no names in the stream.
    struct ValueVisitor {
        Writer& w;
        template <class X> void operator()(std::string_view, const X& v) { w.member(v); }
        template <class X> void list(std::string_view, const X& v) {
            if constexpr (Unwrap<X>::nullable) {
                if (!v) return w.null();
                // Points at the vector inside the optional, so the thunk sees a plain vector in
                // both cases.
                w.reference(&*v, &Writer::listThunk<typename X::value_type::value_type>);
            } else {
                w.reference(&v, &Writer::listThunk<typename X::value_type>);
            }
        }
        template <class X> void array(std::string_view, const X& v) {
            if constexpr (Unwrap<X>::nullable) {
                if (!v) return w.null();
                // The false argument gives a plain array its exact length, without the spare slots
                // of a list's backing array.
                w.reference(&*v, &Writer::arrayThunk<typename X::value_type::value_type, false>);
            } else {
                w.reference(&v, &Writer::arrayThunk<typename X::value_type, false>);
            }
        }
        template <class X> void dictionary(std::string_view, const X& v) {
            using M = typename Unwrap<X>::type;
            if constexpr (Unwrap<X>::nullable) {
                if (!v) return w.null();
                w.reference(&*v, &Writer::dictionaryThunk<typename M::key_type, typename M::mapped_type>);
            } else {
                w.reference(&v, &Writer::dictionaryThunk<typename M::key_type, typename M::mapped_type>);
            }
        }
        void nullClass(std::string_view, std::string_view) { w.null(); }
    };

    // Fills the shared scratch list and returns a reference to it. The result is valid only until
    // the next shape is described, so classHeader uses it at once.
    template <class T> static const std::vector<MemberInfo>& recordMembers(Writer& w) {
        w.m_scratch.clear();
        InfoVisitor iv{w.m_scratch, {}};
        // One prototype per type is enough, but T must be default-constructible, and its field
        // list must not depend on field values or header and values would disagree.
        static const T prototype{};
        T::binaryFields(prototype, iv);
        for (auto& [index, name] : iv.listNames)
            w.m_scratch[index].typeName = name(w.m_libraryDisplay);
        return w.m_scratch;
    }

    void null() { m_out.u8(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

    // Picks the shortest form for n nulls, and writes nothing for zero. A list of 5 strings has 8
    // slots and needs a run of 3, which fits the one-byte count; 600 strings have 1024 slots, and
    // the run of 424 needs the four-byte count.
    void nullRun(std::uint32_t n) {
        while (n > 0) {
            if (n == 1) {
                null();
                return;
            }
            if (n < 256) {
                m_out.u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
                m_out.u8(static_cast<std::uint8_t>(n));
                return;
            }
            m_out.u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            m_out.i32(static_cast<std::int32_t>(n));
            return;
        }
    }

    // Reserves the id now and writes the object later. Objects are not compared by address, so one
    // passed in twice is written twice under two ids.
    void reference(const void* object, void (*write)(Writer&, const void*, std::int32_t)) {
        const std::int32_t id = m_nextId++;
        m_out.u8(static_cast<std::uint8_t>(RecordType::MemberReference));
        m_out.i32(id);
        m_queue.push_back({object, write, id});
    }

    void string(const std::string& s) {
        // The table keeps a view of the text, not a copy, so the string must stay alive and
        // unchanged while the stream is written. The current id is stored provisionally and used
        // up only if the string is new.
        auto [it, fresh] = m_strings.try_emplace(std::string_view(s), m_nextId);
        if (!fresh) {
            m_out.u8(static_cast<std::uint8_t>(RecordType::MemberReference));
            m_out.i32(it->second);
            return;
        }
        m_out.u8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        m_out.i32(m_nextId++);
        m_out.str(s);
    }

    template <class X> void member(const X& v) {
        if constexpr (isPrimitive<X>()) {
            m_out.prim(v);
        } else if constexpr (std::is_same_v<X, std::string>) {
            string(v);
        } else if constexpr (Unwrap<X>::nullable) {
            if (!v) return null();
            member(*v);
        } else if constexpr (BinaryEnum<X>) {
            enumeration(v);
        } else if constexpr (isValueRecord<X>()) {
            // Inline objects draw from the same counter but negate the number, so 7 becomes -7 and
            // cannot clash with a referenced object. The description is looked up under that
            // negative id as well.
            writeClass(v, -(m_nextId++));
        } else {
            static_assert(BinaryRecord<X>, "member type has no stream form");
            reference(&v, &Writer::classThunk<X>);
        }
    }

    // An enumeration is written as an object with the single Int32 member value__, whatever its
    // underlying C++ type.
    template <class E> void enumeration(E e) {
        static const std::vector<MemberInfo> members = {
            {"value__", BinaryType::Primitive, PrimitiveType::Int32, {}}};
        classHeader(typeKey<E>(), -(m_nextId++), binaryEnumName(e), false,
                    [](Writer&) -> const std::vector<MemberInfo>& { return members; });
        m_out.i32(static_cast<std::int32_t>(e));
    }

    template <class T> void writeClass(const T& v, std::int32_t id) {
        // The header goes first: a reader needs the member types before it can interpret the
        // untagged primitive values that follow.
        classHeader(typeKey<T>(), id, T::binaryClass, false, &Writer::recordMembers<T>);
        ValueVisitor vv{*this};
        T::binaryFields(v, vv);
    }

    template <class T> static void classThunk(Writer& w, const void* p, std::int32_t id) {
        w.writeClass(*static_cast<const T*>(p), id);
    }

    // A list becomes an object with three members, and its elements go into a separate array
    // record. The values below must follow the order of the member list.
    template <class E> static void listThunk(Writer& w, const void* p, std::int32_t id) {
        const auto& items = *static_cast<const std::vector<E>*>(p);
        w.classHeader(typeKey<ListShape<E>>(), id, w.cachedName(typeKey<ListShape<E>>(), &listClassName<E>),
                      true, [](Writer& self) -> const std::vector<MemberInfo>& {
                          self.m_scratch = {arrayInfo<E>("_items"),
                                            {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}},
                                            {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}}};
                          return self.m_scratch;
                      });
        // Queues the same vector again under a new id, this time to be written as the backing
        // array.
        w.reference(p, &Writer::arrayThunk<E, true>);
        w.m_out.i32(static_cast<std::int32_t>(items.size()));
        // The version equals the size, as each append in the runtime raises it by one.
        w.m_out.i32(static_cast<std::int32_t>(items.size()));
    }

    template <class E, bool WithCapacity> static void arrayThunk(Writer& w, const void* p, std::int32_t id) {
        const auto& items = *static_cast<const std::vector<E>*>(p);
        const std::uint32_t n = static_cast<std::uint32_t>(items.size());
        // A list of 5 elements gets a length of 8, since the capacity doubles from 4; a plain
        // array of 5 stays at 5.
        const std::uint32_t length = WithCapacity ? listCapacity(n) : n;
        if constexpr (isPrimitive<E>()) {
            w.m_out.u8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            w.m_out.i32(id);
            w.m_out.i32(static_cast<std::int32_t>(length));
            w.m_out.u8(static_cast<std::uint8_t>(primitiveOf<E>()));
            if constexpr (std::is_same_v<E, bool>) {
                // std::vector<bool> is packed and has no contiguous bool storage to copy, so its
                // elements are written one byte at a time.
                for (bool b : items)
                    w.m_out.u8(b ? 1 : 0);
            } else {
                w.m_out.raw(items.data(), n * sizeof(E));
            }
            // Spare primitive slots are zero bytes: 5 Int32 elements in 8 slots leave 3 times 4,
            // or 12 bytes. For a plain array the count is zero.
            w.m_out.zeros(std::size_t(length - n) * primitiveWidth(primitiveOf<E>()));
        } else if constexpr (std::is_same_v<E, std::string>) {
            w.m_out.u8(static_cast<std::uint8_t>(RecordType::ArraySingleString));
            w.m_out.i32(id);
            w.m_out.i32(static_cast<std::int32_t>(length));
            for (const auto& s : items)
                w.string(s);
            w.nullRun(length - n);
        } else {
            w.m_out.u8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            w.m_out.i32(id);
            w.m_out.u8(static_cast<std::uint8_t>(BinaryArrayType::Single));
            // The rank, one dimension, followed by its length.
            w.m_out.i32(1);
            w.m_out.i32(static_cast<std::int32_t>(length));
            w.m_out.u8(static_cast<std::uint8_t>(BinaryType::Class));
            w.m_out.str(recordName<E>());
            w.m_out.i32(w.m_libraryId);
            for (const auto& e : items)
                w.member(e);
            if constexpr (isValueRecord<E>() || BinaryEnum<E>) {
                for (std::uint32_t i = n; i < length; ++i)
                    w.member(E{});
            } else {
                w.nullRun(length - n);
            }
        }
    }

    template <class K, class V> static void dictionaryThunk(Writer& w, const void* p, std::int32_t id) {
        // The cast requires the field to be exactly std::map<K, V>; a map with another ordering
        // would be a different type.
        const auto& map = *static_cast<const std::map<K, V>*>(p);
        // A dictionary that never held an entry has no pair array at all; one with entries
        // always has one. Each form is its own class description.
        const bool filled = !map.empty();
        // The two forms differ in member count, so sharing one key would let an empty dictionary
        // reuse a description that promises a pair array. The class name is the same for both and
        // is cached once, under the filled key.
        const void* key =
            filled ? typeKey<DictionaryShape<K, V, true>>() : typeKey<DictionaryShape<K, V, false>>();
        const auto members =
            filled ? &Writer::dictionaryMembers<K, V, true> : &Writer::dictionaryMembers<K, V, false>;
        w.classHeader(key, id,
                      w.cachedName(typeKey<DictionaryShape<K, V, true>>(), &dictionaryClassName<K, V>), true,
                      members);
        w.m_out.i32(static_cast<std::int32_t>(map.size()));
        w.comparer<K>();
        // The smallest tabled size that holds the entries: 3 entries give 3, 4 give 7, and an
        // empty dictionary gives 0.
        w.m_out.i32(dictionaryHashSize(map.size()));
        if (filled) w.reference(p, &Writer::pairsThunk<K, V>);
    }

    template <class K, class V, bool Filled>
    static const std::vector<MemberInfo>& dictionaryMembers(Writer& w) {
        w.m_scratch = {{"Version", BinaryType::Primitive, PrimitiveType::Int32, {}},
                       {"Comparer", BinaryType::SystemClass, PrimitiveType::None,
                        comparerClassName<K>(w.m_libraryDisplay)},
                       {"HashSize", BinaryType::Primitive, PrimitiveType::Int32, {}}};
        if (Filled)
            w.m_scratch.push_back({"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None,
                                   pairClassName<K, V>(w.m_libraryDisplay) + "[]"});
        return w.m_scratch;
    }

    /// The key comparer is one shared object per key type, as the runtime's default comparer is.
    template <class K> void comparer() {
        const void* key = typeKey<ComparerShape<K>>();
        for (const auto& [k, id] : m_comparers) {
            if (k == key) {
                m_out.u8(static_cast<std::uint8_t>(RecordType::MemberReference));
                m_out.i32(id);
                return;
            }
        }
        // Stores the id that the reference call right below is about to take, so nothing may draw
        // an id between the two.
        m_comparers.emplace_back(key, m_nextId);
        reference(nullptr, [](Writer& self, const void*, std::int32_t cid) {
            // The comparer has no members, and the emptied scratch list serves as its member list.
            self.m_scratch.clear();
            self.classHeader(typeKey<ComparerShape<K>>(), cid, comparerClassName<K>(self.m_libraryDisplay),
                             true, [](Writer& s) -> const std::vector<MemberInfo>& { return s.m_scratch; });
        });
    }

    // Writes the pairs inline as value objects in the map's key order, so equal maps list their
    // entries in the same order. The first pair of a shape carries the description and the rest
    // point to it.
    template <class K, class V> static void pairsThunk(Writer& w, const void* p, std::int32_t id) {
        const auto& map = *static_cast<const std::map<K, V>*>(p);
        const std::string& pairName = w.cachedName(typeKey<PairShape<K, V>>(), &pairClassName<K, V>);
        w.m_out.u8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        w.m_out.i32(id);
        w.m_out.u8(static_cast<std::uint8_t>(BinaryArrayType::Single));
        w.m_out.i32(1);
        w.m_out.i32(static_cast<std::int32_t>(map.size()));
        w.m_out.u8(static_cast<std::uint8_t>(BinaryType::SystemClass));
        w.m_out.str(pairName);
        for (const auto& [k, v] : map) {
            w.classHeader(typeKey<PairShape<K, V>>(), -(w.m_nextId++), pairName, true,
                          [](Writer& self) -> const std::vector<MemberInfo>& {
                              self.m_scratch = {memberInfo<K>("key"), memberInfo<V>("value")};
                              return self.m_scratch;
                          });
            w.member(k);
            w.member(v);
        }
    }

    // Builds a generic name on first use only, since callers need it for each object, even when
    // the header turns out to be the short form. The returned reference survives later insertions,
    // because unordered_map does not move its elements.
    const std::string& cachedName(const void* key, std::string (*make)(std::string_view)) {
        auto [it, fresh] = m_names.try_emplace(key);
        if (fresh) it->second = make(m_libraryDisplay);
        return it->second;
    }

    Settings m_settings;
    std::string m_libraryDisplay;
    ByteSink m_out;
    std::int32_t m_nextId = 1;
    std::int32_t m_libraryId = 0;
    std::vector<Pending> m_queue;
    // Type key and id of the first object of each shape described in this stream, searched
    // linearly by metadataOf.
    std::vector<std::pair<const void*, std::int32_t>> m_classes;
    std::pair<const void*, std::int32_t> m_recent[2] = {{nullptr, 0}, {nullptr, 0}};
    std::vector<std::pair<const void*, std::int32_t>> m_comparers;
    std::unordered_map<std::string_view, std::int32_t> m_strings;
    std::unordered_map<const void*, std::string> m_names; // generic names, kept across streams
    // Reused for each new description to avoid allocating a vector every time; its contents matter
    // only until writeMemberInfos has run.
    std::vector<MemberInfo> m_scratch;
};

/// One stream holding root and everything it reaches.
template <BinaryRecord T> std::vector<std::uint8_t> write(const T& root, const Settings& settings = {}) {
    // Starts with empty caches on each call; a caller with many streams keeps its own Writer to
    // retain names and buffers.
    return Writer(settings).write(root);
}

} // namespace engine::nrbf
