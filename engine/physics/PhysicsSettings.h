#pragma once

#include "engine/physics/PhysicsLayers.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

/// Whether a query reports trigger colliders.
enum class QueryTriggers { UseSettings, Ignore, Collide };

/// The physics rules that other engines leave implicit, written out so game code can rely on them.
struct PhysicsSettings {
    glm::vec3 gravity{0, -9.81f, 0};
    /// Layers a query looks at when none are given: every layer but the one of objects that
    /// should never be picked by rays (selection helpers, the player's own trigger volumes).
    std::uint32_t defaultQueryLayers = PhysicsLayers::kAllLayers & ~(1u << PhysicsLayers::kIgnoreQueries);
    /// Whether queries with QueryTriggers::UseSettings report trigger colliders.
    bool queriesHitTriggers = true;
    /// A collider that is disabled, deactivated or destroyed while inside a trigger sends the exit
    /// at once; with false the pair is forgotten silently.
    bool exitOnDisable = true;
    /// Pairs of two static colliders never report trigger enter / exit (neither can move).
    bool staticPairsTrigger = false;
    /// Casts (sphere casts, the character controller's sweeps) skip colliders that the shape already
    /// overlaps where it starts, so a cast from inside a body reports what lies ahead.
    bool castsSkipInitialOverlaps = true;
};

} // namespace engine
