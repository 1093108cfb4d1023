#pragma once

#include <glm/gtc/quaternion.hpp>

#include <string_view>

/// The stored form of a rotation inside binary save records: x, y, z, w carried unchanged (no
/// normalisation), written inline under its type name with the fields in this order.
struct SerializableQuaternion {
    static constexpr std::string_view binaryClass = "SerializableQuaternion";
    static constexpr bool binaryValueType = true;
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("x", self.x);
        f("y", self.y);
        f("z", self.z);
        f("w", self.w);
    }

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
