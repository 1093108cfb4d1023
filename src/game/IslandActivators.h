#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Engine;
}

/// The world activators of the island, near the landing place: the old well that asks for a
/// donation, the hidden cache that drops a bag of ore once opened, and the old totem whose touch
/// sets and meets its own quest.
namespace IslandActivators {

/// Builds the three activators, each with its model, its reach, its glow while it can be used,
/// and its states, and stands them on the ground.
void Place(engine::Engine& e, const glm::vec3& enterPoint);

} // namespace IslandActivators
