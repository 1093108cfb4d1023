#pragma once

#include "core/Singleton.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"

/// An island scene's own bearings: where a player arriving from elsewhere appears, and the
/// ground level the player control keeps the player above, and its map.
class IslandLinks : public Singleton<IslandLinks> {
public:
    engine::Ref<engine::GameObject> enterPoint;
    engine::Ref<engine::GameObject> groundPlane;
    int mapSize = 9300;        ///< the world length the island map covers
    engine::SpriteRef minimap; ///< the island map's picture
};
