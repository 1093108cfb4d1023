#pragma once

#include "engine/nrbf/Codec.h"
#include "engine/nrbf/Format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

enum class ValueKind : std::uint8_t { Null, Primitive, Reference, Inline };

/// One member value or array element as the stream holds it. Reference carries an object id,
/// Inline the index of an object written in place (value types), Primitive the raw bits
/// (signed integers sign-extended, floating point as their bit pattern).
struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType prim = PrimitiveType::None;
    std::int32_t ref = 0;
    std::uint64_t bits = 0;
};

/// A member's type as its class record declares it.
struct MemberType {
    BinaryType type = BinaryType::Object;
    PrimitiveType prim = PrimitiveType::None; ///< of a primitive or a primitive array
    std::string_view name;                    ///< of a class or system class
    std::int32_t library = 0;                 ///< of a class
};

struct ClassMeta {
    std::string_view name;
    std::uint32_t firstMember = 0; ///< into Graph::memberNames / memberTypes
    std::uint32_t memberCount = 0;
    bool system = false;
    std::int32_t library = 0; ///< of a class that is not a system class
};

enum class ObjectKind : std::uint8_t { Class, String, PrimitiveArray, ValueArray };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    PrimitiveType prim = PrimitiveType::None; ///< element type of a primitive array
    std::int32_t id = 0;
    std::uint32_t meta = 0;  ///< class description of a class object; element type of a value array
    std::uint32_t first = 0; ///< first value (class members, array elements)
    std::uint32_t count = 0; ///< members or elements
    std::string_view text;   ///< string content; raw element bytes of a primitive array
};

/// The record graph of one stream, checked for syntax and bounds but not yet bound to types.
/// Views point into the input bytes, which must outlive the graph.
class Graph {
public:
    /// Parses a whole stream; none, with error filled, when it is malformed, truncated or out of bounds.
    static std::optional<Graph> parse(std::span<const std::uint8_t> bytes, const Limits& limits,
                                      ReadError& error);

    std::int32_t rootId() const { return m_rootId; }
    /// Where an id sits in the table: positive ids at even places, negative ones (records of
    /// value types written in place) at odd ones.
    static std::size_t denseIndex(std::int32_t id) {
        return id >= 0 ? 2 * std::size_t(id) : 2 * std::size_t(-std::int64_t(id)) - 1;
    }
    const Object* find(std::int32_t id) const {
        if (const std::size_t k = denseIndex(id); k < m_dense.size()) {
            const std::uint32_t slot = m_dense[k];
            if (slot) return &m_objects[slot - 1];
        }
        if (m_byId.empty()) return nullptr; // the usual stream: every id in the table
        auto it = m_byId.find(id);
        return it == m_byId.end() ? nullptr : &m_objects[it->second];
    }
    const Object& object(std::uint32_t index) const { return m_objects[index]; }
    const ClassMeta& meta(std::uint32_t index) const { return m_metas[index]; }
    const Value& value(std::uint32_t index) const { return m_values[index]; }
    std::string_view memberName(std::uint32_t index) const { return m_memberNames[index]; }
    const MemberType& memberType(std::uint32_t index) const { return m_memberTypes[index]; }
    /// What a value array declares its elements to be (an object array's: any object).
    const MemberType& elementType(const Object& array) const { return m_elementTypes[array.meta]; }
    /// The name a library record gave; every library id of a class or member type has one.
    std::string_view libraryName(std::int32_t id) const { return m_libraries.at(id); }
    std::size_t memberNameCount() const { return m_memberNames.size(); }
    std::size_t objectCount() const { return m_objects.size(); }
    std::size_t inputBytes() const { return m_inputBytes; }

private:
    friend class Parser;
    std::int32_t m_rootId = 0;
    std::size_t m_inputBytes = 0;
    std::vector<Object> m_objects;
    std::vector<ClassMeta> m_metas;
    std::vector<Value> m_values;
    std::vector<std::string_view> m_memberNames;
    std::vector<MemberType> m_memberTypes;
    std::vector<MemberType> m_elementTypes; // by value array
    std::unordered_map<std::int32_t, std::string_view> m_libraries;
    // Writers number objects from 1 upwards (and records written in place from -1 downwards), so
    // most ids index a table (index + 1, 0 = none); ids far beyond the objects seen so far go to
    // the map, keeping memory bounded by the input.
    std::vector<std::uint32_t> m_dense;
    std::unordered_map<std::int32_t, std::uint32_t> m_byId;
};

} // namespace engine::nrbf
