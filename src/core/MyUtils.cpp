/*
 * Collects stateless helpers for clock time, geometry on the ground plane, random points and short
 * display strings. The time calls build on getTime, and the Transform overloads reduce to the
 * vector ones, so a change to either base carries through. Only the clock and the default random
 * generator depend on a running engine, and both have a fallback without one.
 */
#include "core/MyUtils.h"

#include "core/ExtensionMethods.h"

#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"
#include "engine/random/Random.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace MSystem::Utility {

std::int64_t MyUtils::getTime() {
    engine::Engine* e = engine::Engine::current();
    const auto now = e ? e->deviceTime().utcNow() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - epochStart).count();
}

std::int64_t MyUtils::getTimeSec() {
    return getTime() / 1000;
}

float MyUtils::getDistanceXZsqr(const engine::Transform& a, const engine::Transform& b) {
    return getDistanceXZsqr(a.position(), b.position());
}

float MyUtils::getDistanceXZ(const engine::Transform& a, const engine::Transform& b) {
    return std::sqrt(getDistanceXZsqr(a, b));
}

bool MyUtils::PointInPoligon(const glm::vec3& point, const std::vector<glm::vec3>& polygon) {
    bool inside = false;
    const std::size_t n = polygon.size();
    // j trails i by one corner and starts at the last, which closes the polygon. With no corners n
    // - 1 wraps round, but the loop body never runs.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const glm::vec3& pi = polygon[i];
        const glm::vec3& pj = polygon[j];
        // Each edge includes its lower z and excludes its upper one, so a corner shared by two
        // edges isn't counted twice. Edges of constant z never span, which keeps the division
        // below from hitting zero.
        const bool spans = (point.z >= pi.z && point.z < pj.z) || (point.z >= pj.z && point.z < pi.z);
        if (spans && point.x > pi.x + (point.z - pi.z) * (pj.x - pi.x) / (pj.z - pi.z)) inside = !inside;
    }
    return inside;
}

float MyUtils::AngleAroundAxis(glm::vec3 a, glm::vec3 b, glm::vec3 axis) {
    // Takes away the part along the axis; dividing by its squared length lets the axis have any
    // length but zero.
    a -= glm::dot(a, axis) / glm::dot(axis, axis) * axis;
    b -= glm::dot(b, axis) / glm::dot(axis, axis) * axis;
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // A vector parallel to the axis projects to nothing and has no angle.
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // From +x to +z about +y the cross product points down, so the result is -90.
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

glm::vec3 MyUtils::GetNear(const std::vector<glm::vec3>& points, const glm::vec3& position) {
    glm::vec3 best(0);
    float bestDistance = 0;
    bool any = false;
    for (const glm::vec3& p : points) {
        const glm::vec3 d = p - position;
        const float distance = glm::dot(d, d);
        if (!any || distance < bestDistance) {
            best = p;
            bestDistance = distance;
            any = true;
        }
    }
    return best;
}

glm::vec3 MyUtils::GetRandomPoint(float minR, float maxR, engine::Random* generator) {
    engine::Random fallback;
    engine::Random* r = generator;
    // The caller's generator comes first, then the engine's shared one, then a local one.
    if (!r) r = engine::Engine::current() ? &engine::Engine::current()->random() : &fallback;
    const float radius = r->range(minR, maxR);
    const float x = r->range(minR, radius);
    return {x, 0, std::sqrt(std::max(0.0f, radius * radius - x * x))};
}

std::string MyUtils::MSecToString(std::int64_t ms) {
    // Only days are unbounded: 90061000 ms gives "1 1 1 1".
    return fmt::format("{} {} {} {}", ms / 86400000, ms / 3600000 % 24, ms / 60000 % 60, ms / 1000 % 60);
}

std::string MyUtils::GetString(float value) {
    if (value == 0) return {};
    return value > 0 ? fmt::format("+{:.1f}", value) : fmt::format("{:.1f}", value);
}

std::string MyUtils::GetString(int value) {
    if (value == 0) return {};
    return value > 0 ? fmt::format("+{}", value) : fmt::format("{}", value);
}

std::string MyUtils::Md5Sum(const std::string& text) {
    return ExtensionMethods::MD5(text);
}

} // namespace MSystem::Utility
