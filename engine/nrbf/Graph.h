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

struct MemberType {
    BinaryType type = BinaryType::Object;
    PrimitiveType prim = PrimitiveType::None;
};

struct ClassMeta {
    std::string_view name;
    std::uint32_t firstMember = 0; ///< into Graph::memberNames / memberTypes
    std::uint32_t memberCount = 0;
    bool system = false;
};

enum class ObjectKind : std::uint8_t { Class, String, PrimitiveArray, ValueArray };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    PrimitiveType prim = PrimitiveType::None; ///< element type of a primitive array
    std::int32_t id = 0;
    std::uint32_t meta = 0;  ///< class description of a class object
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
    const Object* find(std::int32_t id) const {
        if (id > 0 && std::size_t(id) < m_dense.size()) {
            const std::uint32_t slot = m_dense[std::size_t(id)];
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
    // Writers number objects from 1 upwards, so most ids index a table (index + 1, 0 = none);
    // ids far beyond the objects seen so far go to the map, keeping memory bounded by the input.
    std::vector<std::uint32_t> m_dense;
    std::unordered_map<std::int32_t, std::uint32_t> m_byId;
};

} // namespace engine::nrbf
