#pragma once

#include "engine/ui/Sprite.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

/// One island of the chain: its id, kept in saves and records, the name of its scene and its
/// place on the world map.
struct IslandInfo {
    std::int16_t id = 0;
    std::string sceneName;
    /// Where the island lies on the world map, and its picture there.
    glm::vec2 globalMapPosition{0, 0};
    engine::SpriteRef bigMapSprite{};
};
