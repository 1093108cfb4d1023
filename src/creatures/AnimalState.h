#pragma once

#include <cstdint>

/// What a creature's controller is doing.
enum class AnimalState : std::int32_t {
    IDLE = 0,
    EAT = 1,
    SLEEP = 2,
    WALK = 3,    ///< about to walk: the walk-start transition makes it WALKING
    WALKING = 4, ///< following a path
    FIND_TARGET = 5,
    CHASE_TO_TARGET = 6,
    ATTACK_TARGET = 7,
    DIE = 8,
    STUN = 9
};
