/*
 * Turns a record into sorted text so that two decoders can be compared line by line. The dump is
 * itself the visitor: record calls a type's xmlFields, which calls back attribute, element, flat
 * or wrapped; these pass through member to value, which recurses until a scalar becomes one line.
 * m_prefix holds the path of the record being visited, and m_lines collects the output until of
 * sorts and joins it.
 */
#pragma once

// The canonical text form of a decoded XML probe that both peers print: one line per value under
// its XML names, floats as bit patterns (NaN as "NaN"), dates as UTC ticks, lines sorted.

#include "engine/xml/XmlTraits.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace probe {

// Its four public visitor methods do the same thing, so the text shows values but not whether they
// came from an attribute or an element.
class XmlDump {
public:
    /// `skip`: members left out by their XML name, for fields one side has and the other has not.
    template <class T> static std::string of(const T& root, std::vector<std::string_view> skip = {}) {
        XmlDump d;
        // Names are kept as views, so the caller's strings must outlive this call.
        d.m_skip = std::move(skip);
        d.record("", root);
        // Plain string order, which makes visiting order irrelevant. Indexes are not sorted as
        // numbers: [10] comes before [2].
        std::sort(d.m_lines.begin(), d.m_lines.end());
        std::string out;
        for (const auto& l : d.m_lines)
            out += l + "\n";
        return out;
    }

    template <class X> void attribute(std::string_view name, const X& v) { member(name, v); }
    template <class X> void element(std::string_view name, const X& v) { member(name, v); }
    template <class X> void flat(std::string_view name, const X& v) { member(name, v); }
    template <class X> void wrapped(std::string_view name, const X& v, std::string_view = {}) { member(name, v); }

private:
    template <class X> void member(std::string_view name, const X& v) {
        // Compares the bare name, not the path, so a skipped name disappears at every depth
        // together with all that lies beneath it.
        if (std::find(m_skip.begin(), m_skip.end(), name) == m_skip.end()) value(join(name), v);
    }
    std::string join(std::string_view name) const {
        return m_prefix.empty() ? std::string(name) : m_prefix + "." + std::string(name);
    }
    void line(const std::string& p, const std::string& v) { m_lines.push_back(p + "=" + v); }

    template <class X> static std::string scalar(const X& v) {
        // Exact bits make 1.0f print as f3f800000 and keep -0 apart from 0. NaN is caught first
        // because many bit patterns mean NaN. Quotes keep the text "null" apart from a missing
        // value.
        if constexpr (std::is_same_v<X, bool>)
            return v ? "true" : "false";
        else if constexpr (std::is_same_v<X, float>)
            return std::isnan(v) ? "NaN" : fmt::format("f{:08x}", std::bit_cast<std::uint32_t>(v));
        else if constexpr (std::is_same_v<X, double>)
            return std::isnan(v) ? "NaN" : fmt::format("d{:016x}", std::bit_cast<std::uint64_t>(v));
        else if constexpr (std::is_same_v<X, std::string>)
            return "\"" + v + "\"";
        else if constexpr (std::is_same_v<X, engine::DateTime>)
            return "t" + std::to_string(v.ticks);
        else if constexpr (engine::xml::XmlEnum<X>) {
            // The table is found through the enum's own namespace. The first entry with an equal
            // value wins, and an unlisted value prints as a question mark.
            for (const auto& e : xmlEnumNames(X{}))
                if (e.value == v) return std::string(e.name);
            return "?";
        } else
            return std::to_string(v);
    }

    template <class Base, class Tuple, std::size_t I = 0> void kind(const std::string& p, const Base& v) {
        if constexpr (I < std::tuple_size_v<Tuple>) {
            using K = std::tuple_element_t<I, Tuple>;
            // xmlFields is static, so the real type must be found before its own members can be
            // dumped. For an AtomicUse, AtomicGet fails at I = 0 and AtomicUse matches at 1. The
            // match is exact, and a type absent from the tuple adds no line.
            if (typeid(v) == typeid(K)) {
                line(p + ".type", std::string(K::xmlType));
                return record(p, static_cast<const K&>(v));
            }
            kind<Base, Tuple, I + 1>(p, v);
        }
    }

    template <class X> void value(const std::string& p, const X& v) {
        if constexpr (engine::xml::IsOptional<X>::value) {
            if (!v) return line(p, "null");
            value(p, *v);
        } else if constexpr (engine::xml::IsPointer<X>::value) {
            using Base = typename X::element_type;
            if (!v) return line(p, "null");
            // Only a base with declared kinds carries its kind.
            if constexpr (std::tuple_size_v<typename engine::xml::Subtypes<Base>::type> == 0) return record(p, *v);
            // The plain base is not in its own tuple, so it is handled before the search.
            if (typeid(*v) == typeid(Base)) {
                line(p + ".type", std::string(Base::xmlType));
                return record(p, *v);
            }
            kind<Base, typename engine::xml::Subtypes<Base>::type>(p, *v);
        } else if constexpr (engine::xml::IsVector<X>::value) {
            // The count makes an empty list visible as .count=0, while an unset one prints null.
            line(p + ".count", std::to_string(v.size()));
            for (std::size_t i = 0; i < v.size(); ++i)
                value(p + "[" + std::to_string(i) + "]", v[i]);
        } else if constexpr (engine::xml::XmlRecord<X>) {
            record(p, v);
        } else {
            line(p, scalar(v));
        }
    }

    template <class T> void record(const std::string& p, const T& v) {
        const std::string saved = m_prefix;
        // Nested records overwrite the prefix. Without the restore below, the parent's next
        // members would be listed under the child's path.
        m_prefix = p;
        T::xmlFields(v, *this);
        m_prefix = saved;
    }

    std::string m_prefix;
    std::vector<std::string> m_lines;
    std::vector<std::string_view> m_skip;
};

} // namespace probe
