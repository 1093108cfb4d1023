/*
 * Turns a record into XML text by running its xmlFields list twice: one pass adds attributes to
 * the start tag that is still open, the next writes child elements. Element writing picks a form
 * by member type and recurses through body for nested records. The calls share one output string,
 * a depth and two flags, so they must run in document order: open, attributes, content, close.
 */
#pragma once

#include "engine/xml/XmlText.h"
#include "engine/xml/XmlTraits.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>

namespace engine::xml {

/// Writes declared records as an indented UTF-8 document in the runtime serialiser's layout:
/// attributes first, then elements in declaration order; null references and null strings are
/// left out, nil optional values are written as xsi:nil elements.
class Writer {
public:
    // Output, depth and flags are all set afresh here or by the first open, so a document
    // abandoned by an exception leaves nothing behind for the next one.
    template <XmlRecord T> std::string document(const T& root, std::string_view rootName) {
        m_out.clear();
        m_out.reserve(std::size_t(1) << 16);
        m_out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        m_depth = 0;
        open(rootName);
        m_out += " xmlns:xsi=\"";
        m_out += kXsiNamespace;
        m_out += "\" xmlns:xsd=\"";
        m_out += kXsdNamespace;
        m_out += '"';
        body(root);
        close(rootName);
        m_out += '\n';
        return std::move(m_out);
    }

private:
    void indent() {
        m_out += '\n';
        m_out.append(std::size_t(m_depth) * 2, ' ');
    }
    // Leaves the start tag without its '>' so that attributes can follow; a child's open,
    // textElement or close finishes it. At depth 0 there is no parent tag to finish. The name goes
    // out unescaped and has to be a valid XML name.
    void open(std::string_view name) {
        if (m_depth > 0) {
            if (m_tagOpen) m_out += '>';
            indent();
        }
        m_out += '<';
        m_out += name;
        m_tagOpen = true;
        m_hasChildren = false;
    }
    // A tag still open here had no content and becomes an empty element. Otherwise the end tag
    // gets its own line only after child elements, so m_depth must be back at the element's own
    // level.
    void close(std::string_view name) {
        if (m_tagOpen) {
            m_out += " />";
            m_tagOpen = false;
        } else {
            if (m_hasChildren) indent();
            m_out += "</";
            m_out += name;
            m_out += '>';
        }
        // This now speaks for the parent. One flag is enough without a stack, because open clears
        // it and a finished child sets it again.
        m_hasChildren = true;
    }
    void nilElement(std::string_view name) {
        open(name);
        m_out += " xsi:nil=\"true\"";
        close(name);
    }
    void escape(std::string_view s, bool inAttribute);

    // Attributes may be listed after elements and still land in the start tag, because the element
    // pass, which ends that tag, runs second.
    template <class T> void body(const T& v) {
        AttributePass a{*this};
        T::xmlFields(v, a);
        ++m_depth;
        ElementPass e{*this};
        T::xmlFields(v, e);
        --m_depth;
    }

    /// Appends the text form of a scalar, escaped where the text needs it.
    template <class X> void scalar(const X& v, bool inAttribute) {
        if constexpr (std::is_same_v<X, std::string>)
            escape(v, inAttribute);
        else if constexpr (std::is_same_v<X, bool>)
            appendBool(m_out, v);
        else if constexpr (std::is_same_v<X, float>)
            appendFloat(m_out, v);
        else if constexpr (std::is_same_v<X, double>)
            appendDouble(m_out, v);
        else if constexpr (std::is_same_v<X, DateTime>)
            appendDateTime(m_out, v);
        else if constexpr (XmlEnum<X>) {
            // The argument only selects the overload by type. The first entry with the value wins.
            for (const auto& entry : xmlEnumNames(X{}))
                if (entry.value == v) return escape(entry.name, inAttribute);
            throw std::logic_error("enumeration value without a member name");
        } else if constexpr (std::is_signed_v<X>)
            appendInt(m_out, v);
        else
            appendUInt(m_out, v);
    }

    template <class X> void attributeValue(std::string_view name, const X& v) {
        m_out += ' ';
        m_out += name;
        m_out += "=\"";
        scalar(v, true);
        m_out += '"';
    }

    // The text stays on the tag's line, since indentation would become part of the value. An empty
    // string is written as an empty element, while a null one is left out by element.
    template <class X> void textElement(std::string_view name, const X& v) {
        open(name);
        if constexpr (std::is_same_v<X, std::string>) {
            if (v.empty()) return close(name);
        }
        m_out += '>';
        m_tagOpen = false;
        scalar(v, false);
        m_out += "</";
        m_out += name;
        m_out += '>';
        m_hasChildren = true;
    }

    // The empty members are needed because xmlFields makes the same calls on whichever pass it is
    // given.
    struct AttributePass {
        Writer& w;
        template <class X> void attribute(std::string_view name, const X& v) {
            if constexpr (IsOptional<X>::value) {
                if (v) w.attributeValue(name, *v);
            } else {
                w.attributeValue(name, v);
            }
        }
        template <class X> void element(std::string_view, const X&) {}
        template <class X> void flat(std::string_view, const X&) {}
        template <class X> void wrapped(std::string_view, const X&, std::string_view = {}) {}
    };

    struct ElementPass {
        Writer& w;
        template <class X> void attribute(std::string_view, const X&) {}
        template <class X> void element(std::string_view name, const X& v) { w.element(name, v); }
        template <class X> void flat(std::string_view name, const X& v) {
            if constexpr (IsOptional<X>::value) {
                if (v) flat(name, *v);
            } else {
                // A null pointer item vanishes here, while list keeps its place with a nil
                // element.
                for (const auto& item : v)
                    w.element(name, item);
            }
        }
        template <class X> void wrapped(std::string_view name, const X& v, std::string_view itemName = {}) {
            if constexpr (IsOptional<X>::value) {
                if (v) w.list(name, *v, itemName);
            } else {
                w.list(name, v, itemName);
            }
        }
    };

    template <class V> void list(std::string_view name, const V& v, std::string_view itemName) {
        using E = typename V::value_type;
        // The item name may be a view into this string, which therefore has to outlive the loop.
        const std::string fallback = itemName.empty() ? defaultItemName<E>() : std::string();
        const std::string_view item = itemName.empty() ? std::string_view(fallback) : itemName;
        open(name);
        ++m_depth;
        for (const auto& e : v) {
            if constexpr (IsPointer<E>::value) {
                if (!e) {
                    nilElement(item);
                    continue;
                }
            }
            element(item, e);
        }
        --m_depth;
        close(name);
    }

    // Walks the Subtypes tuple until the dynamic type matches exactly, which also makes the
    // static_cast valid. With two kinds listed, an object of the second fails at I = 0 and is
    // written at I = 1. An object of a class derived from a listed kind does not match and ends in
    // the throw.
    template <class Base, class Tuple, std::size_t I = 0> void kind(std::string_view name, const Base& v) {
        if constexpr (I < std::tuple_size_v<Tuple>) {
            using K = std::tuple_element_t<I, Tuple>;
            if (typeid(v) == typeid(K)) {
                open(name);
                m_out += " xsi:type=\"";
                m_out += K::xmlType;
                m_out += '"';
                body(static_cast<const K&>(v));
                return close(name);
            }
            kind<Base, Tuple, I + 1>(name, v);
        } else {
            throw std::logic_error("record kind not listed for its base " + std::string(Base::xmlType));
        }
    }

    template <class X> void element(std::string_view name, const X& v) {
        if constexpr (IsPointer<X>::value) {
            using Base = typename X::element_type;
            if (!v) return;
            // An object of exactly the declared type needs no xsi:type. The dynamic type shows
            // here only if Base is polymorphic.
            if (typeid(*v) == typeid(Base)) {
                open(name);
                body(*v);
                return close(name);
            }
            kind<Base, typename Subtypes<Base>::type>(name, *v);
        } else if constexpr (IsOptional<X>::value) {
            using U = typename X::value_type;
            if (v) return element(name, *v);
            // An empty optional number, bool, date or enumeration becomes a nil element; an empty
            // optional string, record or list writes nothing.
            if constexpr (isScalar<U>() && !std::is_same_v<U, std::string>) nilElement(name);
        } else if constexpr (IsVector<X>::value) {
            list(name, v, {});
        } else if constexpr (isScalar<X>()) {
            textElement(name, v);
        } else {
            static_assert(XmlRecord<X>, "member type has no XML form");
            open(name);
            body(v);
            close(name);
        }
    }

    std::string m_out;
    int m_depth = 0;
    bool m_tagOpen = false;
    bool m_hasChildren = false;
};

template <XmlRecord T> std::string write(const T& root, std::string_view rootName) {
    return Writer().document(root, rootName);
}
template <XmlRecord T> std::string write(const T& root) {
    return write(root, T::xmlType);
}

} // namespace engine::xml
