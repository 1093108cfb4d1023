/*
 * Turns a record into text by handing the dumper to the record's own binaryFields, which calls it
 * back with each member's name and value. Every callback joins the name to the path of the
 * enclosing record, then value() either writes a line or goes down into a nested record. The
 * current path and the growing text are the only state, and the order of the lines follows the
 * order in which binaryFields visits the members.
 */
#pragma once

// The canonical text form of a decoded slot record that both peers print: one line per value,
// floats as their bit patterns, dictionaries in key order.

#include "engine/nrbf/Traits.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <string>

namespace probe {

class BinaryDump {
public:
    template <class T> static std::string of(const T& root) {
        BinaryDump d;
        d.record("", root);
        return d.m_out;
    }

    template <class X> void operator()(std::string_view name, const X& v) { value(join(name), v); }
    template <class X> void list(std::string_view name, const X& v) { sequence(join(name), v); }
    template <class X> void array(std::string_view name, const X& v) { sequence(join(name), v); }
    template <class X> void dictionary(std::string_view name, const X& v) {
        const std::string p = join(name);
        if constexpr (engine::nrbf::Unwrap<X>::nullable) {
            if (!v) return line(p, "null");
            // Passes the bare name, not p, because the inner call joins the prefix again.
            return dictionary(name, *v);
        } else {
            line(p + ".count", std::to_string(v.size()));
            // The lines come out in the container's own order, so key order depends on a container
            // that iterates sorted.
            for (const auto& [k, e] : v)
                value(p + "[" + scalar(k) + "]", e);
        }
    }
    void nullClass(std::string_view name, std::string_view) { line(join(name), "null"); }

private:
    std::string join(std::string_view name) const {
        return m_prefix.empty() ? std::string(name) : m_prefix + "." + std::string(name);
    }
    void line(const std::string& path, const std::string& v) { m_out += path + "=" + v + "\n"; }

    // Bit patterns keep apart values that print alike, such as 0 and -0, and avoid rounding: 1.0f
    // gives f3f800000. Enums are written as their numbers.
    template <class X> static std::string scalar(const X& v) {
        if constexpr (std::is_same_v<X, bool>)
            return v ? "true" : "false";
        else if constexpr (std::is_same_v<X, float>)
            return fmt::format("f{:08x}", std::bit_cast<std::uint32_t>(v));
        else if constexpr (std::is_same_v<X, double>)
            return fmt::format("d{:016x}", std::bit_cast<std::uint64_t>(v));
        else if constexpr (std::is_same_v<X, std::string>)
            return "\"" + v + "\"";
        else if constexpr (std::is_enum_v<X>)
            return std::to_string(static_cast<std::int64_t>(v));
        else
            return std::to_string(v);
    }

    template <class X> void value(const std::string& p, const X& v) {
        if constexpr (engine::nrbf::Unwrap<X>::nullable) {
            if (!v) return line(p, "null");
            value(p, *v);
        } else if constexpr (engine::nrbf::BinaryRecord<X>) {
            record(p, v);
        } else {
            line(p, scalar(v));
        }
    }

    template <class X> void sequence(const std::string& p, const X& v) {
        if constexpr (engine::nrbf::Unwrap<X>::nullable) {
            if (!v) return line(p, "null");
            sequence(p, *v);
        } else {
            line(p + ".count", std::to_string(v.size()));
            for (std::size_t i = 0; i < v.size(); ++i)
                value(p + "[" + std::to_string(i) + "]", v[i]);
        }
    }

    // Members of v are named below p, so the prefix is swapped for the visit and put back
    // afterwards; otherwise the next sibling would appear inside this record. A member id of
    // boxs[3] is written as boxs[3].id.
    template <class T> void record(const std::string& p, const T& v) {
        const std::string saved = m_prefix;
        m_prefix = p;
        T::binaryFields(v, *this);
        m_prefix = saved;
    }

    std::string m_prefix;
    std::string m_out;
};

} // namespace probe
