#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

/// The stored form of a position inside binary save records, written inline under its type name
/// with the fields x, y, z in this order, so none of them may be renamed or reordered.
struct SerializableVector3 {
    static constexpr std::string_view binaryClass = "SerializableVector3";
    static constexpr bool binaryValueType = true;
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("x", self.x);
        f("y", self.y);
        f("z", self.z);
    }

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
