#pragma once

#include "engine/nrbf/Codec.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Traits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

/// Binds a parsed stream to declared record types. Only declared classes are built: a member the
/// record does not declare is skipped, a declared member the stream lacks reads as zero, false,
/// empty or null, and a value of the wrong kind or class is an error.
class Reader {
public:
    Reader(const Graph& graph, const Settings& settings)
        : m_g(graph), m_settings(settings), m_libraryDisplay(libraryDisplayName(settings.library)),
          m_byteBudget(std::uint64_t(settings.limits.maxBuiltBytesPerInputByte) * graph.inputBytes() +
                       settings.limits.builtBytesFloor),
          m_matched(graph.memberNameCount(), nullptr), m_declared(graph.memberNameCount(), nullptr) {}

    /// Bytes of element storage, string text and map entries built so far.
    std::uint64_t builtBytes() const { return m_builtBytes; }

    template <BinaryRecord T> void bindRoot(T& out) {
        const Object* root = m_g.find(m_g.rootId());
        if (!root) fail("the root object is missing");
        PathGuard g(*this, T::binaryClass, -1);
        record(*root, out, 0);
    }

    struct Failure {
        ReadError error;
    };
    [[noreturn]] void fail(std::string what) const { throw Failure{ReadError{std::move(what), path(), 0}}; }

private:
    struct PathPart {
        std::string_view name;
        std::int64_t index;
    };
    /// The member path is kept for error messages only; entries beyond the fixed capacity are
    /// counted but not recorded, which shortens the message and nothing else.
    struct PathGuard {
        Reader& b;
        PathGuard(Reader& binder, std::string_view name, std::int64_t index) : b(binder) {
            if (b.m_pathSize < kPathCapacity) b.m_path[b.m_pathSize] = {name, index};
            ++b.m_pathSize;
        }
        ~PathGuard() { --b.m_pathSize; }
    };
    static constexpr std::size_t kPathCapacity = 256;

    std::string path() const {
        std::string s;
        for (std::size_t i = 0; i < std::min(m_pathSize, kPathCapacity); ++i) {
            const PathPart& p = m_path[i];
            if (p.index >= 0) {
                s += '[';
                s += std::to_string(p.index);
                s += ']';
            } else {
                if (!s.empty()) s += '.';
                s += p.name;
            }
        }
        return s;
    }

    const Object* resolve(const Value& v) const {
        if (v.kind == ValueKind::Reference) {
            const Object* o = m_g.find(v.ref);
            if (!o) fail("reference to an object the stream does not hold");
            return o;
        }
        if (v.kind == ValueKind::Inline) return &m_g.object(static_cast<std::uint32_t>(v.ref));
        if (v.kind == ValueKind::Null) return nullptr;
        fail("expected an object, found a primitive");
    }

    /// The class object a value stands for, checked against the expected class name.
    const Object* classObject(const Value& v, std::string_view expected) const {
        const Object* o = resolve(v);
        if (!o) return nullptr;
        if (o->kind != ObjectKind::Class) fail("expected class " + std::string(expected));
        const std::string_view found = m_g.meta(o->meta).name;
        if (found != expected)
            fail("expected class " + std::string(expected) + ", found " + std::string(found));
        checkLibrary(m_g.meta(o->meta));
        return o;
    }

    /// A class of the game's own must come from the game's library: a stream naming another
    /// library holds that library's types, whatever their names.
    void checkLibrary(const ClassMeta& meta) const {
        if (!meta.system) checkLibrary(meta.library);
    }
    void checkLibrary(std::int32_t id) const {
        if (m_ourLibrary && id == *m_ourLibrary) return;
        const std::string_view name = m_g.libraryName(id);
        if (!namesLibrary(name, m_settings.library))
            fail("the stream's library \"" + std::string(name) + "\" is not " + m_settings.library);
        m_ourLibrary = id;
    }

    /// How a member of the record must be declared: as its own type, or as an object.
    struct Declared {
        BinaryType type;
        PrimitiveType prim = PrimitiveType::None;
        std::string_view name = {};
    };
    template <class X> static Declared declaredValue() {
        using U = typename Unwrap<X>::type;
        if constexpr (isPrimitive<U>())
            return {BinaryType::Primitive, primitiveOf<U>()};
        else if constexpr (std::is_same_v<U, std::string>)
            return {BinaryType::String};
        else
            return {BinaryType::Class, PrimitiveType::None, recordName<U>()};
    }
    template <class E> static std::string arrayClassName(std::string_view) {
        return std::string(recordName<E>()) + "[]";
    }
    template <class X> Declared declaredArray() {
        using E = typename Unwrap<X>::type::value_type;
        if constexpr (isPrimitive<E>())
            return {BinaryType::PrimitiveArray, primitiveOf<E>()};
        else if constexpr (std::is_same_v<E, std::string>)
            return {BinaryType::StringArray};
        else
            return {BinaryType::Class, PrimitiveType::None, expectedName(typeKey<E[]>(), &arrayClassName<E>)};
    }
    template <class X> Declared declaredList() {
        using E = typename Unwrap<X>::type::value_type;
        return {BinaryType::SystemClass, PrimitiveType::None,
                expectedName(typeKey<std::vector<E>>(), &listClassName<E>)};
    }
    template <class X> Declared declaredDictionary() {
        using M = typename Unwrap<X>::type;
        using K = typename M::key_type;
        using V = typename M::mapped_type;
        return {BinaryType::SystemClass, PrimitiveType::None,
                expectedName(typeKey<std::map<K, V>>(), &dictionaryClassName<K, V>)};
    }

    static std::string describe(const MemberType& t) {
        switch (t.type) {
        case BinaryType::Primitive:
            return std::string(systemName(t.prim));
        case BinaryType::String:
            return "System.String";
        case BinaryType::Object:
            return "System.Object";
        case BinaryType::ObjectArray:
            return "System.Object[]";
        case BinaryType::StringArray:
            return "System.String[]";
        case BinaryType::PrimitiveArray:
            return std::string(systemName(t.prim)) + "[]";
        case BinaryType::SystemClass:
            return "system class " + std::string(t.name);
        default:
            return std::string(t.name);
        }
    }

    /// Compares a member's declared type with the record's, once per description member (the
    /// literal it was checked for is kept). The runtime assigns only a value of the member's own
    /// type; a member declared as an object holds whatever its value turned out to be.
    template <class MakeDeclared>
    void checkDeclared(const Object& o, std::int64_t member, const char* literal, MakeDeclared make) {
        const std::uint32_t at = m_g.meta(o.meta).firstMember + static_cast<std::uint32_t>(member);
        if (m_declared[at] == literal) return;
        const Declared want = make();
        const MemberType& t = m_g.memberType(at);
        if (t.type != BinaryType::Object) {
            if (t.type != want.type || t.prim != want.prim || t.name != want.name)
                fail("member declared as " + describe(t) + ", not as " +
                     describe({want.type, want.prim, want.name, 0}));
            if (t.type == BinaryType::Class) checkLibrary(t.library);
        }
        m_declared[at] = literal;
    }

    /// Holds an array's declared element type to the record's, as its member's type is held:
    /// the runtime builds an array of the type it declares, which a member of another element
    /// type cannot take (an object array where records are expected among them).
    void checkElements(const Object& arr, const Declared& want) const {
        const MemberType& t = m_g.elementType(arr);
        if (t.type != want.type || t.name != want.name)
            fail("array elements declared as " + describe(t) + ", not as " +
                 describe({want.type, want.prim, want.name, 0}));
        if (t.type == BinaryType::Class) checkLibrary(t.library);
    }

    /// Index of the member of that name, or -1; members usually come in declaration order, so the
    /// member after the last one found is tried first. Names are string literals (the visitors
    /// take only character arrays), so a description's member once matched by a literal is
    /// known by the literal's address for every later record of that description.
    std::int64_t findMember(const Object& o, std::string_view name, std::uint32_t& cursor) {
        const ClassMeta& meta = m_g.meta(o.meta);
        if (cursor < meta.memberCount) {
            const std::uint32_t at = meta.firstMember + cursor;
            if (m_matched[at] == name.data() && m_g.memberName(at).size() == name.size()) return cursor++;
            if (m_g.memberName(at) == name) {
                m_matched[at] = name.data();
                return cursor++;
            }
        }
        for (std::uint32_t i = 0; i < meta.memberCount; ++i) {
            if (m_g.memberName(meta.firstMember + i) == name) {
                m_matched[meta.firstMember + i] = name.data();
                cursor = i + 1;
                return i;
            }
        }
        return -1;
    }

    void enter(std::uint32_t depth) {
        if (depth > m_settings.limits.maxDepth) fail("records nest too deeply");
        if (++m_bound > m_settings.limits.maxBoundObjects) fail("too many records");
    }

    /// Counts what is about to be built, before it is allocated: elements against the record
    /// bound (a null element still becomes a default record) and bytes against the budget the
    /// stream's size allows.
    void charge(std::uint64_t elements, std::uint64_t bytes) {
        if (elements > m_settings.limits.maxBoundObjects -
                           std::min<std::uint64_t>(m_bound, m_settings.limits.maxBoundObjects))
            fail("too many records");
        m_bound += static_cast<std::uint32_t>(elements);
        if (bytes > m_byteBudget - m_builtBytes) fail("more to build than the stream's size allows");
        m_builtBytes += bytes;
    }

    struct Visitor {
        Reader& b;
        const Object& o;
        std::uint32_t depth;
        std::uint32_t cursor = 0;

        // The value is bound first, so a value of the wrong kind is told as such; then its
        // declaration is held to the record's.
        template <std::size_t N, class X> void operator()(const char (&name)[N], X& field) {
            PathGuard g(b, std::string_view(name, N - 1), -1);
            const std::int64_t i = b.findMember(o, std::string_view(name, N - 1), cursor);
            if (i < 0) return void(field = X{});
            b.value(b.m_g.value(o.first + std::uint32_t(i)), field, depth);
            b.checkDeclared(o, i, name, [] { return declaredValue<X>(); });
        }
        template <std::size_t N, class X> void list(const char (&name)[N], X& field) {
            PathGuard g(b, std::string_view(name, N - 1), -1);
            const std::int64_t i = b.findMember(o, std::string_view(name, N - 1), cursor);
            if (i < 0) return void(field = X{});
            b.list(b.m_g.value(o.first + std::uint32_t(i)), field, depth);
            b.checkDeclared(o, i, name, [this] { return b.declaredList<X>(); });
        }
        template <std::size_t N, class X> void array(const char (&name)[N], X& field) {
            PathGuard g(b, std::string_view(name, N - 1), -1);
            const std::int64_t i = b.findMember(o, std::string_view(name, N - 1), cursor);
            if (i < 0) return void(field = X{});
            b.array(b.m_g.value(o.first + std::uint32_t(i)), field, depth);
            b.checkDeclared(o, i, name, [this] { return b.declaredArray<X>(); });
        }
        template <std::size_t N, class X> void dictionary(const char (&name)[N], X& field) {
            PathGuard g(b, std::string_view(name, N - 1), -1);
            const std::int64_t i = b.findMember(o, std::string_view(name, N - 1), cursor);
            if (i < 0) return void(field = X{});
            b.dictionary(b.m_g.value(o.first + std::uint32_t(i)), field, depth);
            b.checkDeclared(o, i, name, [this] { return b.declaredDictionary<X>(); });
        }
        void nullClass(std::string_view, std::string_view) {}
    };

    template <class T> void record(const Object& o, T& out, std::uint32_t depth) {
        enter(depth);
        if (o.kind != ObjectKind::Class) fail("expected class " + std::string(T::binaryClass));
        const std::string_view found = m_g.meta(o.meta).name;
        if (found != T::binaryClass)
            fail("expected class " + std::string(T::binaryClass) + ", found " + std::string(found));
        checkLibrary(m_g.meta(o.meta));
        Visitor v{*this, o, depth + 1};
        T::binaryFields(out, v);
    }

    template <class X> X primitive(const Value& v) const {
        if (v.kind != ValueKind::Primitive) fail("expected a primitive value");
        if constexpr (std::is_same_v<X, bool>) {
            if (v.prim != PrimitiveType::Boolean) fail("expected Boolean");
            return v.bits != 0;
        } else if constexpr (std::is_same_v<X, float>) {
            if (v.prim != PrimitiveType::Single) fail("expected Single");
            float f;
            const auto b = static_cast<std::uint32_t>(v.bits);
            std::memcpy(&f, &b, 4);
            return f;
        } else if constexpr (std::is_same_v<X, double>) {
            if (v.prim == PrimitiveType::Single) return primitive<float>(v);
            if (v.prim != PrimitiveType::Double) fail("expected Double");
            double d;
            std::memcpy(&d, &v.bits, 8);
            return d;
        } else {
            bool isSigned = false;
            switch (v.prim) {
            case PrimitiveType::SByte:
            case PrimitiveType::Int16:
            case PrimitiveType::Int32:
            case PrimitiveType::Int64:
                isSigned = true;
                break;
            case PrimitiveType::Byte:
            case PrimitiveType::UInt16:
            case PrimitiveType::UInt32:
            case PrimitiveType::UInt64:
                break;
            default:
                fail("expected an integer");
            }
            if (isSigned) {
                const auto s = static_cast<std::int64_t>(v.bits);
                if (s < std::int64_t(std::numeric_limits<X>::min()) ||
                    (s > 0 && std::uint64_t(s) > std::uint64_t(std::numeric_limits<X>::max())))
                    fail("integer out of range");
                return static_cast<X>(s);
            }
            if (v.bits > std::uint64_t(std::numeric_limits<X>::max())) fail("integer out of range");
            return static_cast<X>(v.bits);
        }
    }

    template <class X> void value(const Value& v, X& field, std::uint32_t depth) {
        if constexpr (isPrimitive<X>()) {
            field = primitive<X>(v);
        } else if constexpr (std::is_same_v<X, std::string>) {
            const Object* o = resolve(v);
            if (!o) return field.clear();
            if (o->kind != ObjectKind::String) fail("expected a string");
            if (!isUtf8(o->text)) fail("string is not valid UTF-8");
            charge(0, o->text.size());
            field.assign(o->text);
        } else if constexpr (Unwrap<X>::nullable) {
            if (v.kind == ValueKind::Null) return field.reset();
            value(v, field.emplace(), depth);
        } else if constexpr (BinaryEnum<X>) {
            const Object* o = classObject(v, binaryEnumName(X{}));
            if (!o) {
                field = X{};
                return;
            }
            enter(depth);
            std::uint32_t cursor = 0;
            const std::int64_t i = findMember(*o, "value__", cursor);
            field =
                i < 0 ? X{} : static_cast<X>(primitive<std::int32_t>(m_g.value(o->first + std::uint32_t(i))));
        } else {
            static_assert(BinaryRecord<X>, "member type has no stream form");
            const Object* o = resolve(v);
            if (!o) {
                field = X{};
                return;
            }
            record(*o, field, depth);
        }
    }

    template <class X>
    void elements(const Object& arr, std::uint32_t n, std::vector<X>& out, std::uint32_t depth) {
        if constexpr (isPrimitive<X>()) {
            if (arr.kind != ObjectKind::PrimitiveArray || arr.prim != primitiveOf<X>())
                fail("expected an array of " + std::string(systemName(primitiveOf<X>())));
            charge(0, std::uint64_t(n) * sizeof(X));
            out.resize(n);
            for (std::uint32_t i = 0; i < n; ++i) {
                if constexpr (std::is_same_v<X, bool>) {
                    out[i] = arr.text[i] != 0;
                } else {
                    X x;
                    std::memcpy(&x, arr.text.data() + std::size_t(i) * sizeof(X), sizeof(X));
                    out[i] = x;
                }
            }
        } else {
            if (arr.kind != ObjectKind::ValueArray) fail("expected an array of objects");
            checkElements(arr, declaredValue<X>());
            charge(n, std::uint64_t(n) * sizeof(X));
            out.clear();
            out.resize(n);
            for (std::uint32_t i = 0; i < n; ++i) {
                PathGuard g(*this, {}, i);
                value(m_g.value(arr.first + i), out[i], depth);
            }
        }
    }

    template <class X> void array(const Value& v, X& field, std::uint32_t depth) {
        if constexpr (Unwrap<X>::nullable) {
            if (v.kind == ValueKind::Null) return field.reset();
            array(v, field.emplace(), depth);
        } else {
            const Object* arr = resolve(v);
            if (!arr) return field.clear();
            enter(depth);
            elements(*arr, arr->count, field, depth + 1);
        }
    }

    const std::string& expectedName(const void* key, std::string (*make)(std::string_view)) {
        auto [it, fresh] = m_names.try_emplace(key);
        if (fresh) it->second = make(m_libraryDisplay);
        return it->second;
    }

    template <class X> void list(const Value& v, X& field, std::uint32_t depth) {
        if constexpr (Unwrap<X>::nullable) {
            if (v.kind == ValueKind::Null) return field.reset();
            list(v, field.emplace(), depth);
        } else {
            using E = typename X::value_type;
            const Object* o = classObject(v, expectedName(typeKey<std::vector<E>>(), &listClassName<E>));
            if (!o) return field.clear();
            enter(depth);
            std::uint32_t cursor = 0;
            const std::int64_t items = findMember(*o, "_items", cursor);
            const std::int64_t size = findMember(*o, "_size", cursor);
            const std::int32_t n =
                size < 0 ? 0 : primitive<std::int32_t>(m_g.value(o->first + std::uint32_t(size)));
            const Object* arr = items < 0 ? nullptr : resolve(m_g.value(o->first + std::uint32_t(items)));
            const std::uint32_t length = arr ? arr->count : 0;
            if (n < 0 || std::uint32_t(n) > length) fail("list size exceeds its item array");
            if (!arr) return field.clear();
            elements(*arr, std::uint32_t(n), field, depth + 1);
        }
    }

    template <class X> void dictionary(const Value& v, X& field, std::uint32_t depth) {
        if constexpr (Unwrap<X>::nullable) {
            if (v.kind == ValueKind::Null) return field.reset();
            dictionary(v, field.emplace(), depth);
        } else {
            using K = typename X::key_type;
            using V = typename X::mapped_type;
            field.clear();
            const Object* o =
                classObject(v, expectedName(typeKey<std::map<K, V>>(), &dictionaryClassName<K, V>));
            if (!o) return;
            enter(depth);
            std::uint32_t cursor = 0;
            const std::int64_t pairs = findMember(*o, "KeyValuePairs", cursor);
            if (pairs < 0) return; // a dictionary that never held an entry
            const Object* arr = resolve(m_g.value(o->first + std::uint32_t(pairs)));
            if (!arr) return;
            if (arr->kind != ObjectKind::ValueArray) fail("expected an array of key-value pairs");
            const std::string& pairName = expectedName(typeKey<std::pair<K, V>>(), &pairClassName<K, V>);
            checkElements(*arr, {BinaryType::SystemClass, PrimitiveType::None, pairName});
            // A map node holds the pair and about four pointers of its own.
            charge(0, std::uint64_t(arr->count) * (sizeof(std::pair<const K, V>) + 4 * sizeof(void*)));
            for (std::uint32_t i = 0; i < arr->count; ++i) {
                PathGuard g(*this, {}, i);
                const Object* pair = classObject(m_g.value(arr->first + i), pairName);
                if (!pair) fail("null key-value pair");
                enter(depth + 1);
                Visitor pv{*this, *pair, depth + 2};
                K key{};
                pv("key", key);
                V val{};
                pv("value", val);
                if (!field.emplace(std::move(key), std::move(val)).second) fail("duplicate dictionary key");
            }
        }
    }

    const Graph& m_g;
    const Settings& m_settings;
    std::string m_libraryDisplay;
    std::array<PathPart, kPathCapacity> m_path{};
    std::size_t m_pathSize = 0;
    std::uint32_t m_bound = 0;
    std::uint64_t m_byteBudget;
    std::uint64_t m_builtBytes = 0;
    std::unordered_map<const void*, std::string> m_names;
    std::vector<const char*> m_matched; // per member of every description: the literal it matched
    std::vector<const char*> m_declared; // per member of every description: the literal it was checked for
    mutable std::optional<std::int32_t> m_ourLibrary; // the library id last found to be ours
};

/// Decodes one stream whose root must be a T. Never throws for bad input: a malformed, truncated,
/// oversized or mistyped stream gives an error.
template <BinaryRecord T>
ReadResult<T> read(std::span<const std::uint8_t> bytes, const Settings& settings = {}) {
    ReadError error;
    std::optional<Graph> graph = Graph::parse(bytes, settings.limits, error);
    if (!graph) return error;
    try {
        T root{};
        Reader(*graph, settings).bindRoot(root);
        return root;
    } catch (const Reader::Failure& f) {
        return f.error;
    } catch (const std::bad_alloc&) {
        return ReadError{"out of memory while binding the stream", {}, 0};
    }
}

} // namespace engine::nrbf
