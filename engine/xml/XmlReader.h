#pragma once

#include "engine/xml/XmlResult.h"
#include "engine/xml/XmlText.h"
#include "engine/xml/XmlTraits.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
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
        inspect(root);
        record(root, out);
    }

    [[noreturn]] void fail(pugi::xml_node at, std::string what, std::string_view attribute = {}) const;

private:
    static bool sameName(const char* s, std::string_view name) {
        return s[0] == name[0] && std::strncmp(s, name.data(), name.size()) == 0 && s[name.size()] == '\0';
    }
    static bool named(pugi::xml_node n, std::string_view name) { return sameName(n.name(), name); }

    /// Namespace prefixes declared on the elements from the root down to the one being read.
    struct Scope {
        Reader& r;
        std::size_t mark;
        explicit Scope(Reader& reader) : r(reader), mark(reader.m_prefixes.size()) {}
        ~Scope() { r.m_prefixes.resize(mark); }
    };

    struct Visitor {
        Reader& r;
        pugi::xml_node node;
        pugi::xml_node next{};
        pugi::xml_attribute nextAttribute{};

        bool childrenInOrder = true;
        bool attributesInOrder = true;

        // Writers emit members in declaration order, so the one after the last match is tried
        // first. While every earlier node has been matched in order, a member not found from
        // there on is absent; otherwise the whole element is searched.
        pugi::xml_node child(std::string_view name) {
            for (pugi::xml_node c = childrenInOrder ? next : node.first_child(); c; c = c.next_sibling()) {
                if (c.type() == pugi::node_element && named(c, name)) {
                    if (c != next) childrenInOrder = false;
                    next = c.next_sibling();
                    return c;
                }
            }
            return {};
        }
        pugi::xml_attribute attr(std::string_view name) {
            // Prefixed attributes (xsi:type, namespace declarations) are not members: passing
            // over them keeps the order.
            bool skippedMember = false;
            for (pugi::xml_attribute a = attributesInOrder ? nextAttribute : node.first_attribute(); a;
                 a = a.next_attribute()) {
                const char* n = a.name();
                if (sameName(n, name)) {
                    if (skippedMember) attributesInOrder = false;
                    nextAttribute = a.next_attribute();
                    return a;
                }
                skippedMember = skippedMember || !std::strchr(n, ':');
            }
            return {};
        }

        template <class X> void attribute(std::string_view name, X& field) {
            if (pugi::xml_attribute a = attr(name)) r.text(a.value(), field, node, name);
        }
        template <class X> void element(std::string_view name, X& field) {
            if (pugi::xml_node c = child(name)) r.element(c, field);
        }
        template <class X> void flat(std::string_view name, X& field) {
            if constexpr (IsOptional<X>::value) {
                bool any = false;
                for (pugi::xml_node c = node.first_child(); c && !any; c = c.next_sibling())
                    any = c.type() == pugi::node_element && named(c, name);
                if (any) flat(name, field.emplace());
            } else {
                bool cleared = false;
                for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
                    if (c.type() != pugi::node_element || !named(c, name)) continue;
                    if (!cleared) field.clear(), cleared = true;
                    r.element(c, field.emplace_back());
                }
            }
        }
        template <class X> void wrapped(std::string_view name, X& field, std::string_view itemName = {}) {
            pugi::xml_node c = child(name);
            if (!c) return;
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

    template <class T> void record(pugi::xml_node n, T& out) {
        Visitor v{*this, n, n.first_child(), n.first_attribute()};
        T::xmlFields(out, v);
    }

    template <class V> void items(pugi::xml_node wrapper, V& out, std::string_view itemName) {
        using E = typename V::value_type;
        const std::string fallback = itemName.empty() ? defaultItemName<E>() : std::string();
        const std::string_view name = itemName.empty() ? std::string_view(fallback) : itemName;
        for (pugi::xml_node c = wrapper.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !named(c, name)) continue;
            element(c, out.emplace_back());
        }
    }

    template <class Base, class Tuple, std::size_t I = 0>
    std::unique_ptr<Base> makeKind(pugi::xml_node n, std::string_view type) {
        if constexpr (I < std::tuple_size_v<Tuple>) {
            using K = std::tuple_element_t<I, Tuple>;
            static_assert(std::is_base_of_v<Base, K>, "a listed kind must derive from its base");
            if (type == K::xmlType) {
                auto k = std::make_unique<K>();
                record(n, *k);
                return k;
            }
            return makeKind<Base, Tuple, I + 1>(n, type);
        } else {
            fail(n, "unknown xsi:type \"" + std::string(type) + "\" for " + std::string(Base::xmlType));
        }
    }

    /// What the schema-instance attributes of an element say, found in one pass that also
    /// brings the element's namespace declarations into scope.
    struct Facts {
        const char* type = nullptr;
        bool nil = false;
    };
    Facts inspect(pugi::xml_node n);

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
                    record(n, *b);
                    field = std::move(b);
                }
            } else {
                field = makeKind<Base, typename Subtypes<Base>::type>(n, type);
            }
        } else if constexpr (IsOptional<X>::value) {
            if (facts.nil) return field.reset();
            using U = typename X::value_type;
            if constexpr (isScalar<U>() && !std::is_same_v<U, std::string>) {
                const char* t = n.text().get();
                if (!*t) return field.reset();
            }
            element(n, facts, field.emplace());
        } else if constexpr (IsVector<X>::value) {
            field.clear();
            if (!facts.nil) items(n, field, {});
        } else if constexpr (isScalar<X>()) {
            if (facts.nil) return;
            text(n.text().get(), field, n, {});
        } else {
            static_assert(XmlRecord<X>, "member type has no XML form");
            record(n, field);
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
    std::vector<std::pair<std::string_view, std::string_view>> m_prefixes; // prefix, namespace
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
