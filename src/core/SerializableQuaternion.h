#pragma once

#include <glm/gtc/quaternion.hpp>

/// The stored form of a rotation inside binary save records: x, y, z, w carried unchanged (no
/// normalisation). The record codec writes the type name and the fields in this order; the
/// codec's field declaration for this type belongs next to it when the codec is in.
struct SerializableQuaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    SerializableQuaternion() = default;
    SerializableQuaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    SerializableQuaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    operator glm::quat() const { return glm::quat(w, x, y, z); }

    friend bool operator==(const SerializableQuaternion&, const SerializableQuaternion&) = default;
};
