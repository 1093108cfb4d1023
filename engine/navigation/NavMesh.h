#pragma once

#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshPath.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;

namespace engine {

using NavPolyRef = std::uint64_t;
using NavObstacleRef = std::uint32_t;

/// A baked navigation mesh with carving obstacles. Built in tiles so that an obstacle switched
/// on or off rebuilds only the tiles it touches.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Bakes from the input; on failure returns null and sets error.
    static std::unique_ptr<NavMesh> build(const NavMeshBuildSettings& settings,
                                          const NavMeshBuildInput& input, const NavMeshAreas& areas,
                                          std::string& error);

    const NavMeshBuildSettings& settings() const { return m_settings; }
    const NavMeshAreas& areas() const { return m_areas; }
    /// Changes whenever obstacles have re-carved the mesh, so agents know to plan again.
    std::uint64_t version() const { return m_version; }
    std::size_t polygonCount() const;

    /// The nearest point of the mesh within maxDistance (a sphere) of position, in the mask.
    bool samplePosition(const glm::vec3& position, float maxDistance, std::uint32_t areaMask,
                        NavMeshHit& hit) const;
    /// A path between two points; each end is first put on the mesh within reach (a few metres).
    /// True unless no path exists at all (Partial paths end at the nearest reachable point).
    bool calculatePath(const glm::vec3& start, const glm::vec3& end, std::uint32_t areaMask,
                       NavMeshPath& path) const;

    /// An upright box obstacle turned by yaw about the vertical axis; carved at the next update().
    /// Returns 0 when the obstacle table is full.
    NavObstacleRef addBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yawRadians);
    void removeObstacle(NavObstacleRef ref);
    /// Applies pending obstacle changes; returns true when the mesh changed.
    bool update();

    // For agents.
    NavPolyRef findNearest(const glm::vec3& position, const glm::vec3& halfExtents, std::uint32_t areaMask,
                           glm::vec3& nearest) const;
    /// Moves along the surface from a point on poly toward target; returns the poly it ends on.
    NavPolyRef moveAlongSurface(NavPolyRef from, const glm::vec3& position, const glm::vec3& target,
                                std::uint32_t areaMask, glm::vec3& result) const;
    bool isValid(NavPolyRef ref) const;
    int areaOf(NavPolyRef ref) const;

private:
    struct Detail;
    const dtQueryFilter& filter(std::uint32_t mask) const;
    bool buildTile(int tx, int ty, const NavMeshBuildInput& input, std::string& error);

    NavMeshBuildSettings m_settings;
    NavMeshAreas m_areas;
    std::unique_ptr<Detail> m_d;
    std::uint64_t m_version = 0;
    bool m_dirty = false;
};

} // namespace engine
