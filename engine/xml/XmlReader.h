#pragma once

#include "engine/xml/XmlResult.h"
#include "engine/xml/XmlText.h"
#include "engine/xml/XmlTraits.h"

#include <pugixml.hpp>

#include <bit>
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
/// and attributes are ignored; a member the document lacks keeps the record's own default.
class Reader {
public:
    struct Failure {
        XmlError error;
    };

    explicit Reader(std::string_view file) : m_file(file) {}

    /// Parses the text (UTF-8, with or without a byte-order mark). Documents with a DTD are refused.
    void load(std::string_view text, std::size_t maxBytes);

    template <XmlRecord T> void readRoot(std::string_view rootName, T& out) {
        pugi::xml_node root = m_doc.document_element();
        if (std::string_view(root.name()) != rootName)
            fail(root, "expected root element " + std::string(rootName) + ", found " + root.name());
        Scope scope(*this);
        record(root, inspect(root), out);
    }

    [[noreturn]] void fail(pugi::xml_node at, std::string what, std::string_view attribute = {}) const;

private:
    static bool sameName(const char* s, std::string_view name) {
        // Inline: this runs for every member lookup, and a library call per comparison shows.
        for (const char c : name)
            if (*s++ != c) return false;
        return *s == '\0';
    }
    static bool named(pugi::xml_node n, std::string_view name) { return sameName(n.name(), name); }
    /// An element child with that name. Text and comment nodes have empty names, so the type is
    /// asked only of a node whose name matches.
    static bool namedElement(pugi::xml_node n, std::string_view name) {
        return named(n, name) && n.type() == pugi::node_element;
    }

    // A pugixml handle is one pointer and each of its members is a library call. Testing one for
    // null or comparing two happens for every node visited, so it is done on the pointer.
    template <class H> static const void* handle(H h) {
        static_assert(sizeof(H) == sizeof(void*) && std::is_trivially_copyable_v<H>);
        return std::bit_cast<const void*>(h);
    }

    /// One attribute of an element being read, kept so that members are looked up without
    /// walking the document's attribute list again.
    struct Attribute {
        const char* name;
        const char* value;
        bool prefixed;
    };

    /// Namespace prefixes declared on the elements from the root down to the one being read, and
    /// the attributes of those elements.
    struct Scope {
        Reader& r;
        std::size_t prefixes;
        std::size_t attributes;
        explicit Scope(Reader& reader)
            : r(reader), prefixes(reader.m_prefixes.size()), attributes(reader.m_attributes.size()) {}
        ~Scope() {
            r.m_prefixes.erase(r.m_prefixes.begin() + std::ptrdiff_t(prefixes), r.m_prefixes.end());
            r.m_attributes.erase(r.m_attributes.begin() + std::ptrdiff_t(attributes), r.m_attributes.end());
        }
    };

    /// What the schema-instance attributes of an element say, found in one pass that also
    /// brings the element's namespace declarations into scope and keeps its attributes
    /// (m_attributes[firstAttribute, endAttribute)).
    struct Facts {
        const char* type = nullptr;
        bool nil = false;
        std::size_t firstAttribute = 0;
        std::size_t endAttribute = 0;
    };
    Facts inspect(pugi::xml_node n);

    struct Visitor {
        Reader& r;
        pugi::xml_node node;
        pugi::xml_node next{};
        std::size_t firstAttribute;
        std::size_t nextAttribute;
        std::size_t endAttribute;

        bool childrenInOrder = true;
        bool attributesInOrder = true;

        // Writers emit members in declaration order, so the one after the last match is tried
        // first. While every earlier node has been matched in order, a member not found from
        // there on is absent; otherwise the whole element is searched.
        pugi::xml_node child(std::string_view name) {
            for (pugi::xml_node c = childrenInOrder ? next : node.first_child(); handle(c);
                 c = c.next_sibling()) {
                if (namedElement(c, name)) {
                    if (handle(c) != handle(next)) childrenInOrder = false;
                    next = c.next_sibling();
                    return c;
                }
            }
            return {};
        }
        const char* attr(std::string_view name) {
            // Prefixed attributes (xsi:type, namespace declarations) are not members: passing
            // over them keeps the order.
            bool skippedMember = false;
            for (std::size_t i = attributesInOrder ? nextAttribute : firstAttribute; i < endAttribute; ++i) {
                const Attribute& a = r.m_attributes[i];
                if (sameName(a.name, name)) {
                    if (skippedMember) attributesInOrder = false;
                    nextAttribute = i + 1;
                    return a.value;
                }
                skippedMember = skippedMember || !a.prefixed;
            }
            return nullptr;
        }

        template <class X> void attribute(std::string_view name, X& field) {
            if (const char* value = attr(name)) r.text(value, field, node, name);
        }
        template <class X> void element(std::string_view name, X& field) {
            const pugi::xml_node c = child(name);
            if (handle(c)) r.element(c, field);
        }
        template <class X> void flat(std::string_view name, X& field) {
            if constexpr (IsOptional<X>::value) {
                bool any = false;
                for (pugi::xml_node c = node.first_child(); handle(c) && !any; c = c.next_sibling())
                    any = namedElement(c, name);
                if (any) flat(name, field.emplace());
            } else {
                bool cleared = false;
                r.reserveFor(field, node, name);
                for (pugi::xml_node c = node.first_child(); handle(c); c = c.next_sibling()) {
                    if (!namedElement(c, name)) continue;
                    if (!cleared) field.clear(), cleared = true;
                    r.element(c, field.emplace_back());
                }
            }
        }
        template <class X> void wrapped(std::string_view name, X& field, std::string_view itemName = {}) {
            pugi::xml_node c = child(name);
            if (!handle(c)) return;
            Scope scope(r);
            const Facts facts = r.inspect(c);
            if constexpr (IsOptional<X>::value) {
                if (facts.nil) return field.reset();
                r.items(c, field.emplace(), itemName);
            } else {
                field.clear();
                if (!facts.nil) r.items(c, field, itemName);
            }
        }
    };

    template <class T> void record(pugi::xml_node n, const Facts& facts, T& out) {
        Visitor v{*this, n, n.first_child(), facts.firstAttribute, facts.firstAttribute, facts.endAttribute};
        T::xmlFields(out, v);
    }

    template <class V> void items(pugi::xml_node wrapper, V& out, std::string_view itemName) {
        using E = typename V::value_type;
        static const std::string fallback = defaultItemName<E>();
        const std::string_view name = itemName.empty() ? std::string_view(fallback) : itemName;
        reserveFor(out, wrapper, name);
        for (pugi::xml_node c = wrapper.first_child(); handle(c); c = c.next_sibling()) {
            if (!namedElement(c, name)) continue;
            element(c, out.emplace_back());
        }
    }

    /// Records held by value are costly to move, so their list is counted first and allocated
    /// once. Pointers and scalars move cheaply and the counting pass would cost more.
    template <class V> static void reserveFor(V& list, pugi::xml_node parent, std::string_view name) {
        if constexpr (XmlRecord<typename V::value_type>) {
            std::size_t count = 0;
            for (pugi::xml_node c = parent.first_child(); handle(c); c = c.next_sibling())
                count += namedElement(c, name);
            list.reserve(list.size() + count);
        }
    }

    template <class Base, class Tuple, std::size_t I = 0>
    std::unique_ptr<Base> makeKind(pugi::xml_node n, const Facts& facts, std::string_view type) {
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

    template <class X> void element(pugi::xml_node n, X& field) {
        Scope scope(*this);
        const Facts facts = inspect(n);
        element(n, facts, field);
    }

    template <class X> void element(pugi::xml_node n, const Facts& facts, X& field) {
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
                if (!*n.child_value()) return field.reset();
            }
            element(n, facts, field.emplace());
        } else if constexpr (IsVector<X>::value) {
            field.clear();
            if (!facts.nil) items(n, field, {});
        } else if constexpr (isScalar<X>()) {
            if (facts.nil) return;
            text(n.child_value(), field, n, {});
        } else {
            static_assert(XmlRecord<X>, "member type has no XML form");
            record(n, facts, field);
        }
    }

    template <class E>
    void enumeration(const char* text, E& out, pugi::xml_node at, std::string_view attribute) {
        const std::string_view s(text);
        for (const auto& entry : xmlEnumNames(E{})) {
            if (entry.name == s) {
                out = entry.value;
                return;
            }
        }
        fail(at, "no member named \"" + std::string(s) + "\"", attribute);
    }

    template <class X> void text(const char* t, X& field, pugi::xml_node at, std::string_view attribute) {
        if constexpr (IsOptional<X>::value) {
            if constexpr (!std::is_same_v<typename X::value_type, std::string>) {
                // Optional numbers travel as text properties: empty means no value.
                if (!*t) return field.reset();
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
    pugi::xml_document m_doc;
    struct Prefix {
        std::string_view name;
        bool xsi; ///< bound to the schema-instance namespace
    };
    std::vector<Prefix> m_prefixes;
    std::vector<Attribute> m_attributes;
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
