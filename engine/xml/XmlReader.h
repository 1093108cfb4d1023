#pragma once

#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlResult.h"
#include "engine/xml/XmlText.h"
#include "engine/xml/XmlTraits.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::xml {

/// Binds one XML document to declared records. Members may come in any order; unknown elements
/// and attributes, and elements or attributes in any namespace, are ignored; a member the
/// document lacks keeps the record's own default.
class Reader {
public:
    struct Failure {
        XmlError error;
    };

    explicit Reader(std::string_view file) : m_file(file) {}

    /// Parses the text, which must be a well-formed UTF-8 document (with or without a byte-order
    /// mark) without a document type declaration.
    void load(std::string_view text, std::size_t maxBytes);

    template <XmlRecord T> void readRoot(std::string_view rootName, T& out) {
        const XmlNode* root = m_doc.root();
        if (!named(root, rootName))
            fail(root, "expected root element " + std::string(rootName) + ", found " + qualified(root));
        record(root, inspect(root), out);
    }

    [[noreturn]] void fail(const XmlNode* at, std::string what, std::string_view attribute = {}) const;

private:
    static bool sameName(const char* s, std::string_view name) {
        // Inline: this runs for every member lookup, and a library call per comparison shows.
        for (const char c : name)
            if (*s++ != c) return false;
        return *s == '\0';
    }
    /// The bytes of two names of the same length: most member names are 4 to 16 bytes, compared
    /// as two words that may overlap, each read from within its own name.
    [[gnu::always_inline]] static bool sameBytes(const char* a, const char* b, std::size_t n) {
        if (n >= 8 && n <= 16)
            return word<std::uint64_t>(a) == word<std::uint64_t>(b) &&
                   word<std::uint64_t>(a + n - 8) == word<std::uint64_t>(b + n - 8);
        if (n >= 4 && n < 8)
            return word<std::uint32_t>(a) == word<std::uint32_t>(b) &&
                   word<std::uint32_t>(a + n - 4) == word<std::uint32_t>(b + n - 4);
        return std::memcmp(a, b, n) == 0;
    }
    template <class W> static W word(const char* s) {
        W w;
        std::memcpy(&w, s, sizeof w);
        return w;
    }
    /// The tables' own names are in no namespace: an element of another namespace never matches.
    static bool named(const XmlNode* n, std::string_view name) { return !n->ns && sameName(n->local, name); }
    /// "{namespace}local", or the local name alone, for messages.
    static std::string qualified(const XmlNode* n);

    /// What the schema-instance attributes of an element say.
    struct Facts {
        const char* type = nullptr;
        bool nil = false;
    };
    static Facts inspect(const XmlNode* n) {
        Facts facts;
        if (!n->namespacedAttributes) return facts;
        for (std::uint32_t i = 0; i < n->attributeCount; ++i) {
            const XmlAttribute& a = n->attributes[i];
            if (!a.ns || std::string_view(a.ns) != kXsiNamespace) continue;
            if (sameName(a.local, "type")) {
                facts.type = a.value;
            } else if (sameName(a.local, "nil")) {
                bool v = false;
                facts.nil = parseBool(a.value, v) && v;
            }
        }
        return facts;
    }

    struct Visitor {
        Reader& r;
        const XmlNode* node;
        const XmlNode* next;
        std::uint32_t nextAttribute = 0;

        bool childrenInOrder = true;
        bool attributesInOrder = true;
        // A record declares many more attributes than an element carries: a few bits per name
        // present (from its length and end letters) rule out most absent ones without a search.
        std::uint64_t present = 0;
        bool presentKnown = false;
        static std::uint64_t nameBit(std::size_t length, char first, char last) {
            return std::uint64_t(1) << ((length * 7 + std::size_t(static_cast<unsigned char>(first)) * 3 +
                                         static_cast<unsigned char>(last)) &
                                        63);
        }

        // Writers emit members in declaration order, so the one after the last match is tried
        // first. While every earlier node has been matched in order, a member not found from
        // there on is absent; otherwise the whole element is searched.
        const XmlNode* child(std::string_view name) {
            for (const XmlNode* c = childrenInOrder ? next : node->firstChild; c; c = c->next) {
                if (named(c, name)) {
                    if (c != next) childrenInOrder = false;
                    next = c->next;
                    return c;
                }
            }
            return nullptr;
        }
        const XmlAttribute* attr(std::string_view name) {
            if (name.empty()) return nullptr; // no attribute has an empty name
            if (attributesInOrder && nextAttribute < node->attributeCount) {
                const XmlAttribute& a = node->attributes[nextAttribute];
                if (!a.ns && a.localLength == name.size() && sameBytes(a.local, name.data(), name.size())) {
                    ++nextAttribute;
                    return &a;
                }
            }
            if (!presentKnown) {
                for (std::uint32_t i = 0; i < node->attributeCount; ++i) {
                    const XmlAttribute& a = node->attributes[i];
                    if (!a.ns && a.localLength)
                        present |= nameBit(a.localLength, a.local[0], a.local[a.localLength - 1]);
                }
                presentKnown = true;
            }
            if (!(present & nameBit(name.size(), name.front(), name.back()))) return nullptr;
            // Attributes in a namespace (xsi:type, xsi:nil) are not members: passing over them
            // keeps the order.
            bool skippedMember = false;
            for (std::uint32_t i = attributesInOrder ? nextAttribute : 0; i < node->attributeCount; ++i) {
                const XmlAttribute& a = node->attributes[i];
                if (!a.ns && a.localLength == name.size() && sameBytes(a.local, name.data(), name.size())) {
                    if (skippedMember) attributesInOrder = false;
                    nextAttribute = i + 1;
                    return &a;
                }
                skippedMember = skippedMember || !a.ns;
            }
            return nullptr;
        }

        template <class X> void attribute(std::string_view name, X& field) {
            if (const XmlAttribute* a = attr(name)) r.text({a->value, a->length}, field, node, name);
        }
        template <class X> void element(std::string_view name, X& field) {
            if (const XmlNode* c = child(name)) r.element(c, field);
        }
        template <class X> void flat(std::string_view name, X& field) {
            if constexpr (IsOptional<X>::value) {
                bool any = false;
                for (const XmlNode* c = node->firstChild; c && !any; c = c->next)
                    any = named(c, name);
                if (any) flat(name, field.emplace());
            } else {
                bool cleared = false;
                r.reserveFor(field, node, name);
                for (const XmlNode* c = node->firstChild; c; c = c->next) {
                    if (!named(c, name)) continue;
                    if (!cleared) field.clear(), cleared = true;
                    r.element(c, field.emplace_back());
                }
            }
        }
        template <class X> void wrapped(std::string_view name, X& field, std::string_view itemName = {}) {
            const XmlNode* c = child(name);
            if (!c) return;
            const Facts facts = inspect(c);
            if constexpr (IsOptional<X>::value) {
                if (facts.nil) return field.reset();
                r.items(c, field.emplace(), itemName);
            } else {
                field.clear();
                if (!facts.nil) r.items(c, field, itemName);
            }
        }
    };

    template <class T> void record(const XmlNode* n, const Facts& facts, T& out) {
        // A record is read as the kind its xsi:type names, so any other name is a kind it
        // cannot hold, whether or not it has kinds at all.
        if (facts.type && std::string_view(facts.type) != T::xmlType)
            fail(n, "unknown xsi:type \"" + std::string(facts.type) + "\" for " + std::string(T::xmlType));
        Visitor v{*this, n, n->firstChild};
        T::xmlFields(out, v);
    }

    template <class V> void items(const XmlNode* wrapper, V& out, std::string_view itemName) {
        using E = typename V::value_type;
        // Never destroyed: a side file's read-back check may still run on a writer at exit.
        static const std::string& fallback = *new std::string(defaultItemName<E>());
        const std::string_view name = itemName.empty() ? std::string_view(fallback) : itemName;
        reserveFor(out, wrapper, name);
        for (const XmlNode* c = wrapper->firstChild; c; c = c->next) {
            if (!named(c, name)) continue;
            element(c, out.emplace_back());
        }
    }

    /// Records held by value are costly to move, so their list is counted first and allocated
    /// once. Pointers and scalars move cheaply and the counting pass would cost more.
    template <class V> static void reserveFor(V& list, const XmlNode* parent, std::string_view name) {
        if constexpr (XmlRecord<typename V::value_type>) {
            std::size_t count = 0;
            for (const XmlNode* c = parent->firstChild; c; c = c->next)
                count += named(c, name);
            list.reserve(list.size() + count);
        }
    }

    template <class Base, class Tuple, std::size_t I = 0>
    std::unique_ptr<Base> makeKind(const XmlNode* n, const Facts& facts, std::string_view type) {
        if constexpr (I < std::tuple_size_v<Tuple>) {
            using K = std::tuple_element_t<I, Tuple>;
            static_assert(std::is_base_of_v<Base, K>, "a listed kind must derive from its base");
            if (type == K::xmlType) {
                auto k = std::make_unique<K>();
                record(n, facts, *k);
                return k;
            }
            return makeKind<Base, Tuple, I + 1>(n, facts, type);
        } else {
            fail(n, "unknown xsi:type \"" + std::string(type) + "\" for " + std::string(Base::xmlType));
        }
    }

    template <class X> void element(const XmlNode* n, X& field) { element(n, inspect(n), field); }

    template <class X> void element(const XmlNode* n, const Facts& facts, X& field) {
        if constexpr (IsPointer<X>::value) {
            using Base = typename X::element_type;
            if (facts.nil) return field.reset();
            const char* type = facts.type;
            if (!type || std::string_view(type) == Base::xmlType) {
                if constexpr (std::is_abstract_v<Base>) {
                    fail(n, "missing xsi:type for " + std::string(Base::xmlType));
                } else {
                    auto b = std::make_unique<Base>();
                    record(n, facts, *b);
                    field = std::move(b);
                }
            } else {
                field = makeKind<Base, typename Subtypes<Base>::type>(n, facts, type);
            }
        } else if constexpr (IsOptional<X>::value) {
            if (facts.nil) return field.reset();
            using U = typename X::value_type;
            if constexpr (isScalar<U>() && !std::is_same_v<U, std::string>) {
                if (!n->textLength) return field.reset();
            }
            element(n, facts, field.emplace());
        } else if constexpr (IsVector<X>::value) {
            field.clear();
            if (!facts.nil) items(n, field, {});
        } else if constexpr (isScalar<X>()) {
            if (facts.nil) return;
            text({n->text, n->textLength}, field, n, {});
        } else {
            static_assert(XmlRecord<X>, "member type has no XML form");
            record(n, facts, field);
        }
    }

    template <class E>
    void enumeration(std::string_view s, E& out, const XmlNode* at, std::string_view attribute) {
        static constexpr auto names = xmlEnumNames(E{}); // built once, not on every call
        for (const auto& entry : names) {
            if (entry.name.size() == s.size() && sameBytes(entry.name.data(), s.data(), s.size())) {
                out = entry.value;
                return;
            }
        }
        fail(at, "no member named \"" + std::string(s) + "\"", attribute);
    }

    template <class X>
    void text(std::string_view t, X& field, const XmlNode* at, std::string_view attribute) {
        if constexpr (IsOptional<X>::value) {
            if constexpr (!std::is_same_v<typename X::value_type, std::string>) {
                // Optional numbers travel as text properties: empty means no value.
                if (t.empty()) return field.reset();
            }
            text(t, field.emplace(), at, attribute);
        } else if constexpr (std::is_same_v<X, std::string>) {
            field.assign(t);
        } else if constexpr (std::is_same_v<X, bool>) {
            if (!parseBool(t, field)) fail(at, "not a boolean: \"" + std::string(t) + "\"", attribute);
        } else if constexpr (std::is_same_v<X, float>) {
            if (!parseFloat(t, field)) fail(at, "not a number: \"" + std::string(t) + "\"", attribute);
        } else if constexpr (std::is_same_v<X, double>) {
            if (!parseDouble(t, field)) fail(at, "not a number: \"" + std::string(t) + "\"", attribute);
        } else if constexpr (std::is_same_v<X, DateTime>) {
            if (!parseDateTime(t, field)) fail(at, "not a date-time: \"" + std::string(t) + "\"", attribute);
        } else if constexpr (XmlEnum<X>) {
            enumeration(t, field, at, attribute);
        } else if constexpr (std::is_signed_v<X>) {
            std::int64_t v;
            if (!parseInt(t, std::numeric_limits<X>::min(), std::numeric_limits<X>::max(), v))
                fail(at, "not an integer in range: \"" + std::string(t) + "\"", attribute);
            field = static_cast<X>(v);
        } else {
            static_assert(std::is_unsigned_v<X>, "member type has no XML text form");
            std::uint64_t v;
            if (!parseUInt(t, std::numeric_limits<X>::max(), v))
                fail(at, "not an integer in range: \"" + std::string(t) + "\"", attribute);
            field = static_cast<X>(v);
        }
    }

    std::string m_file;
    XmlDocument m_doc;
};

/// Reads a document whose root element is rootName into a T. Never throws for bad input.
template <XmlRecord T>
ReadResult<T> read(std::string_view text, std::string_view rootName, std::string_view file = {},
                   std::size_t maxBytes = std::size_t(64) << 20) {
    try {
        Reader reader(file);
        reader.load(text, maxBytes);
        T out{};
        reader.readRoot(rootName, out);
        return out;
    } catch (const Reader::Failure& f) {
        return f.error;
    } catch (const std::bad_alloc&) {
        return XmlError{std::string(file), {}, "out of memory"};
    }
}

template <XmlRecord T> ReadResult<T> read(std::string_view text) {
    return read<T>(text, T::xmlType);
}

} // namespace engine::xml
