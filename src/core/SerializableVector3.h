#pragma once

#include <glm/vec3.hpp>

#include <string>

/// The stored form of a position inside binary save records. The record codec writes the type
/// name and the fields x, y, z in this order, so none of them may be renamed or reordered; the
/// codec's field declaration for this type belongs next to it when the codec is in.
struct SerializableVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    SerializableVector3() = default;
    SerializableVector3(float x, float y, float z) : x(x), y(y), z(z) {}
    SerializableVector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::vec3() const { return {x, y, z}; }

    /// "[x, y, z]" in the shortest form that reads back the same.
    std::string ToString() const;

    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};
