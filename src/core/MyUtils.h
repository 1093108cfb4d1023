#pragma once

#include <glm/vec3.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Random;
class Transform;
} // namespace engine

namespace MSystem::Utility {

/// Wall-clock time and ground-plane geometry (the plane of x and z; y is ignored).
class MyUtils {
public:
    static constexpr std::chrono::system_clock::time_point epochStart{};

    /// Milliseconds since 1970-01-01 UTC on the device clock.
    static std::int64_t getTime();
    /// The same in whole seconds.
    static std::int64_t getTimeSec();

    static float getDistanceXZsqr(const glm::vec3& a, const glm::vec3& b) {
        const float dx = b.x - a.x, dz = b.z - a.z;
        return dx * dx + dz * dz;
    }
    static float getDistanceXZsqr(const engine::Transform& a, const engine::Transform& b);
    static float getDistanceXZ(const engine::Transform& a, const engine::Transform& b);

    /// Even-odd crossing test of the point against the polygon's corners, on x and z.
    static bool PointInPoligon(const glm::vec3& point, const std::vector<glm::vec3>& polygon);
    /// The signed angle in degrees from a to b after both are projected onto the plane normal to
    /// the axis; negative when the projections' cross product points against the axis.
    static float AngleAroundAxis(glm::vec3 a, glm::vec3 b, glm::vec3 axis);
    /// AngleAroundAxis about the world's up axis (y).
    static float AngleAroundAxisZ(const glm::vec3& a, const glm::vec3& b) {
        return AngleAroundAxis(a, b, {0, 1, 0});
    }
    /// The nearest point by squared 3-D distance, the first of equals; zero for an empty list.
    static glm::vec3 GetNear(const std::vector<glm::vec3>& points, const glm::vec3& position);
    /// r uniform in [minR, maxR], x uniform in [minR, r]: the point (x, 0, sqrt(r^2 - x^2)).
    static glm::vec3 GetRandomPoint(float minR, float maxR, engine::Random* generator = nullptr);

    // Helpers the rest of the library offers; nothing in the game calls them yet.
    static std::int64_t getDeltaTime(std::int64_t time) { return getTime() - time; }
    /// Days, hours, minutes and seconds of the span, joined by single spaces.
    static std::string MSecToString(std::int64_t ms);
    static std::chrono::system_clock::time_point TimeToDataTime(std::int64_t ms) {
        return epochStart + std::chrono::milliseconds(ms);
    }
    static float getDistanceXZsqr(const glm::vec3& v) { return v.x * v.x + v.z * v.z; }
    static float getDistanceXZ(const glm::vec3& v) { return std::sqrt(getDistanceXZsqr(v)); }
    static float getDistanceXZ(const glm::vec3& a, const glm::vec3& b) {
        return std::sqrt(getDistanceXZsqr(a, b));
    }
    /// Empty for 0; otherwise one decimal, with "+" in front of a positive value.
    static std::string GetString(float value);
    /// Empty for 0; otherwise the number, with "+" in front of a positive one.
    static std::string GetString(int value);
    static std::string Md5Sum(const std::string& text);
};

} // namespace MSystem::Utility
