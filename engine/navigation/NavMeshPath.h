#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

/// A computed route: the corners to walk through, from the start point to the end point (or to
/// the nearest reachable point when the status is Partial).
struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::uint32_t areaMask = 0;

    void clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
    /// Length along the corners.
    float length() const {
        float sum = 0;
        for (std::size_t i = 1; i < corners.size(); ++i)
            sum += glm::distance(corners[i - 1], corners[i]);
        return sum;
    }
};

/// The result of sampling the mesh near a point.
struct NavMeshHit {
    glm::vec3 position{0};
    float distance = 0;
    int area = -1;
    bool hit = false;
};

} // namespace engine
