#pragma once

#include "engine/xml/XmlDocument.h"

#include <string_view>

namespace engine::xml {

/// One attribute of an element, or none.
class XmlAttributeView {
public:
    explicit XmlAttributeView(const XmlAttribute* a = nullptr) : m_a(a) {}
    explicit operator bool() const { return m_a != nullptr; }
    /// The value, "" for none.
    std::string_view value() const { return m_a ? std::string_view(m_a->value, m_a->length) : std::string_view{}; }
    /// The value as a terminated string, fallback for none.
    const char* asString(const char* fallback = "") const { return m_a ? m_a->value : fallback; }
    /// "true" or "1", "false" or "0"; fallback for none or anything else.
    bool asBool(bool fallback = false) const;
    /// A finite decimal number; fallback for none or anything else.
    float asFloat(float fallback = 0) const;

private:
    const XmlAttribute* m_a;
};

/// A read-only view of an element of a parsed document, for readers that walk a document by hand
/// (interface layouts, material files); valid while its document lives. Names are compared
/// without a namespace: an element or attribute in one is not the one asked for.
class XmlElement {
public:
    XmlElement(const XmlNode* n = nullptr) : m_n(n) {}
    explicit operator bool() const { return m_n != nullptr; }
    const XmlNode* node() const { return m_n; }
    /// The local name, "" for none.
    std::string_view name() const { return m_n ? std::string_view(m_n->local) : std::string_view{}; }
    bool named(std::string_view name) const { return m_n && !m_n->ns && this->name() == name; }
    XmlAttributeView attribute(std::string_view name) const;

    /// The child elements, all of them or those of one name.
    class Children {
    public:
        class Iterator {
        public:
            Iterator(const XmlNode* n, std::string_view name) : m_n(n), m_name(name) { skip(); }
            XmlElement operator*() const { return XmlElement(m_n); }
            Iterator& operator++() {
                m_n = m_n->next;
                skip();
                return *this;
            }
            bool operator!=(const Iterator& o) const { return m_n != o.m_n; }

        private:
            void skip() {
                while (m_n && !m_name.empty() && !XmlElement(m_n).named(m_name))
                    m_n = m_n->next;
            }
            const XmlNode* m_n;
            std::string_view m_name;
        };
        Iterator begin() const { return {m_first, m_name}; }
        Iterator end() const { return {nullptr, m_name}; }

    private:
        friend class XmlElement;
        Children(const XmlNode* first, std::string_view name) : m_first(first), m_name(name) {}
        const XmlNode* m_first;
        std::string_view m_name;
    };
    Children children(std::string_view name = {}) const { return {m_n ? m_n->firstChild : nullptr, name}; }

private:
    const XmlNode* m_n;
};

} // namespace engine::xml
