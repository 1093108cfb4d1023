#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine::xml {

// A record declares its XML form once:
//   static constexpr std::string_view xmlType = "type_name";   // its XML type name
//   template <class S, class F> static void xmlFields(S& self, F& f) {
//       f.attribute("name", self.name);          // scalars, strings, enumerations, dates
//       f.element("position", self.position);    // scalars as text, records, nillable optionals
//       f.flat("start", self.starts);            // repeated elements without a wrapper
//       f.wrapped("collection", self.timers);    // a wrapper element holding one element per item
//   }
// and the same list reads and writes it. A derived kind lists its base's fields first
// (Base::xmlFields(self, f)). The kinds a base may hold are closed: `Subtypes<Base>` names them
// and a document naming any other xsi:type is refused.
// An enumeration names its members with `xmlEnumNames(E)` (argument-dependent lookup) returning
// an array of EnumName<E>.

template <class E> struct EnumName {
    E value;
    std::string_view name;
};

template <class T>
concept XmlRecord = requires {
    { T::xmlType } -> std::convertible_to<std::string_view>;
};

template <class E>
concept XmlEnum = std::is_enum_v<E> && requires(E e) {
    xmlEnumNames(e);
};

/// The closed list of kinds a polymorphic base may hold, as a std::tuple of the derived types.
template <class Base> struct Subtypes { using type = std::tuple<>; };

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsPointer : std::false_type {};
template <class T> struct IsPointer<std::unique_ptr<T>> : std::true_type {};
// Shared records (one offer held by several lists) read and write like owned ones.
template <class T> struct IsPointer<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> constexpr bool isScalar() {
    return std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, DateTime> ||
           XmlEnum<T>;
}

/// The element name the runtime gives an item of a list when none is declared.
template <class T> std::string defaultItemName() {
    if constexpr (IsPointer<T>::value)
        return defaultItemName<typename T::element_type>();
    else if constexpr (XmlRecord<T>)
        return std::string(T::xmlType);
    else if constexpr (IsVector<T>::value) {
        std::string inner = defaultItemName<typename T::value_type>();
        if (!inner.empty() && inner[0] >= 'a' && inner[0] <= 'z') inner[0] = char(inner[0] - 'a' + 'A');
        return "ArrayOf" + inner;
    } else if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return "short";
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return "unsignedByte";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, DateTime>)
        return "dateTime";
    else {
        static_assert(!sizeof(T*), "declare the item name of this list");
        return {};
    }
}

inline constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

} // namespace engine::xml
