/*
 * Converts vectors and quaternions between glm and Bullet component by component, so neither
 * library's memory layout matters.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const glm::quat& q) {
    // Bullet takes w last, while glm's own constructor takes it first.
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

} // namespace engine
