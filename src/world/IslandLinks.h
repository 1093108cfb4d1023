#pragma once

#include "core/Singleton.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

/// An island scene's own bearings: where a player arriving from elsewhere appears, and the
/// ground level the player control keeps the player above.
class IslandLinks : public Singleton<IslandLinks> {
public:
    engine::Ref<engine::GameObject> enterPoint;
    engine::Ref<engine::GameObject> groundPlane;
    int mapSize = 9300;
};
