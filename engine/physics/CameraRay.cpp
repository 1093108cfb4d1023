/*
 * Unprojects a screen point at both ends of the clip depth range and joins the two world points
 * into a ray, with a fixed fallback where that cannot work.
 */
#include "engine/physics/CameraRay.h"

#include <cmath>

namespace engine {

Ray screenPointToRay(const glm::mat4& viewProjection, const glm::vec2& screenSize,
                     const glm::vec2& screenPoint) {
    const Ray fallback{{0, 0, 0}, {0, 0, -1}};
    // The size test is negated so that a NaN size also takes the fallback.
    if (!(screenSize.x > 0 && screenSize.y > 0) || std::abs(glm::determinant(viewProjection)) < 1e-12f)
        return fallback;
    glm::mat4 inverse = glm::inverse(viewProjection);
    // Maps pixels to -1..1: x = 600 on a width of 800 gives 0.5.
    glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    if (nearPoint.w == 0 || farPoint.w == 0) return fallback;
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    glm::vec3 d = b - a;
    float len = glm::length(d);
    if (!(len > 0) || !std::isfinite(len)) return fallback;
    return {a, d / len};
}

} // namespace engine
