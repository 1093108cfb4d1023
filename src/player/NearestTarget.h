#pragma once

#include <glm/vec3.hpp>

class UniqueObject;

/// What the player faces within reach, for controls that act without the HUD's targeting: the
/// nearest shown resource of the island, or the nearest creature. Reach is measured from the
/// player to the edge of the object's aiming box.
namespace NearestTarget {

/// The nearest active resource listed by the island's resource spawner, in front of the player
/// or right beside it; none when nothing is within reach.
UniqueObject* Resource(const glm::vec3& at, const glm::vec3& forward, float reach);
/// The nearest creature (tagged "Animals") within reach in front of the player; none without.
UniqueObject* Creature(const glm::vec3& at, const glm::vec3& forward, float reach);

} // namespace NearestTarget
