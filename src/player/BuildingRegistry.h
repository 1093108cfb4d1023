#pragma once

#include <glm/vec3.hpp>

/// The registry of placed building pieces as the hub uses it. The building manager installs
/// itself; until then nothing is placed and no piece is known.
class BuildingRegistry {
public:
    virtual ~BuildingRegistry() = default;
    virtual void BuildingSpawn(int /*itemId*/, int /*clickObjectId*/, const glm::vec3& /*pos*/,
                               int /*heading*/) {}
    /// The item id of a placed piece; 0 for a piece it does not know.
    virtual int GetTemplate(int /*buildingId*/) const { return 0; }
    virtual void BuildingDespawn(int /*buildingId*/) {}
    /// Takes every placed piece out (the hub's Clear).
    virtual void Clear() {}

    static BuildingRegistry& Current();
    /// Installs the registry (not owned); none goes back to the empty default.
    static void Install(BuildingRegistry* registry);
};
