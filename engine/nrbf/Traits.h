#pragma once

#include "engine/nrbf/Format.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::nrbf {

// A record class declares itself with
//   static constexpr std::string_view binaryClass = "Name";      // full name, "+" for nesting
//   static constexpr bool binaryValueType = true;                // optional: written inline (a struct)
//   template <class S, class F> static void binaryFields(S& self, F& f) { f("x", self.x); ... }
// and the one field list drives both the writer and the reader. The visitor offers
//   f(name, field)             primitives, strings, records (by value or std::optional), enumerations
//   f.list(name, vector)       a generic list; f.array(name, vector) an array;
//   f.dictionary(name, map)    a generic dictionary (std::map, or std::optional of one for null)
//   f.nullClass(name, "Type")  a member of a class never written but null, skipped on read.
// An enumeration declares its stream name with `constexpr std::string_view binaryEnumName(E)`, found
// by argument-dependent lookup.

template <class T>
concept BinaryRecord = requires {
    { T::binaryClass } -> std::convertible_to<std::string_view>;
};

template <class T> constexpr bool isValueRecord() {
    if constexpr (requires { T::binaryValueType; })
        return T::binaryValueType;
    else
        return false;
}

template <class T>
concept BinaryEnum = std::is_enum_v<T> && requires(T e) {
    { binaryEnumName(e) } -> std::convertible_to<std::string_view>;
};

template <class T> struct Unwrap {
    using type = T;
    static constexpr bool nullable = false;
};
template <class T> struct Unwrap<std::optional<T>> {
    using type = T;
    static constexpr bool nullable = true;
};

template <class T> constexpr PrimitiveType primitiveOf() {
    if constexpr (std::is_same_v<T, bool>)
        return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return PrimitiveType::Single;
    else if constexpr (std::is_same_v<T, double>)
        return PrimitiveType::Double;
    else
        return PrimitiveType::None;
}

template <class T> constexpr bool isPrimitive() {
    return primitiveOf<T>() != PrimitiveType::None;
}

constexpr std::string_view systemName(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean:
        return "System.Boolean";
    case PrimitiveType::Byte:
        return "System.Byte";
    case PrimitiveType::SByte:
        return "System.SByte";
    case PrimitiveType::Int16:
        return "System.Int16";
    case PrimitiveType::UInt16:
        return "System.UInt16";
    case PrimitiveType::Int32:
        return "System.Int32";
    case PrimitiveType::UInt32:
        return "System.UInt32";
    case PrimitiveType::Int64:
        return "System.Int64";
    case PrimitiveType::UInt64:
        return "System.UInt64";
    case PrimitiveType::Single:
        return "System.Single";
    case PrimitiveType::Double:
        return "System.Double";
    default:
        return "System.Object";
    }
}

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

/// The name a type is written under in a class record or an array record.
template <class T> std::string_view recordName() {
    if constexpr (BinaryRecord<T>)
        return T::binaryClass;
    else
        return binaryEnumName(T{});
}

/// Assembly-qualified name of a type, as generic type arguments carry it.
template <class T> std::string qualifiedName(std::string_view libraryDisplay) {
    std::string s;
    if constexpr (isPrimitive<T>()) {
        s = systemName(primitiveOf<T>());
        s += ", ";
        s += kSystemLibrary;
    } else if constexpr (std::is_same_v<T, std::string>) {
        s = "System.String, ";
        s += kSystemLibrary;
    } else {
        s = recordName<T>();
        s += ", ";
        s += libraryDisplay;
    }
    return s;
}

template <class T> std::string listClassName(std::string_view lib) {
    return "System.Collections.Generic.List`1[[" + qualifiedName<T>(lib) + "]]";
}
template <class K, class V> std::string dictionaryClassName(std::string_view lib) {
    return "System.Collections.Generic.Dictionary`2[[" + qualifiedName<K>(lib) + "],[" +
           qualifiedName<V>(lib) + "]]";
}
template <class K, class V> std::string pairClassName(std::string_view lib) {
    return "System.Collections.Generic.KeyValuePair`2[[" + qualifiedName<K>(lib) + "],[" +
           qualifiedName<V>(lib) + "]]";
}
template <class K> std::string comparerClassName(std::string_view lib) {
    // The runtime gives enumeration keys their own comparer; the generic one needs a key type
    // that compares itself, which an enumeration does not, and a reader refuses it.
    if constexpr (std::is_enum_v<K>)
        return "System.Collections.Generic.EnumEqualityComparer`1[[" + qualifiedName<K>(lib) + "]]";
    else
        return "System.Collections.Generic.GenericEqualityComparer`1[[" + qualifiedName<K>(lib) + "]]";
}

/// A distinct address per type, used to key per-stream caches without RTTI.
template <class T> struct TypeKey { static constexpr char tag = 0; };
template <class T> const void* typeKey() {
    return &TypeKey<T>::tag;
}

/// Capacity of a list that was filled by appending one element at a time, which is how the
/// game builds its lists; spare slots are written the way the runtime leaves them.
constexpr std::uint32_t listCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::uint32_t c = 4;
    while (c < count)
        c *= 2;
    return c;
}

/// Bucket count of a dictionary filled by adding one entry at a time (0 when it never held one).
std::int32_t dictionaryHashSize(std::size_t count);

} // namespace engine::nrbf
