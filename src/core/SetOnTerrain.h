#pragma once

#include "engine/objects/Component.h"

namespace engine {
class Transform;
}

/// Drops an object onto the ground below it: the highest surface tagged "Map", "StaticResource"
/// or "House" under a point `height` above it, not counting the object's own colliders. The level
/// tools run it on the objects they place; in play it lands a dismounting rider and a drop bag.
class SetOnTerrain : public engine::Component {
public:
    bool isRotate = false;     ///< turn the object's up onto the ground's normal
    float UpCorrect = 0;       ///< lift along the normal
    float hightRaycast = 1000; ///< how far above the object the ray starts

    /// Moves the object to the ground point lifted along its normal by upCorrect and, with
    /// isRotate, turns the object's up onto the normal. With no such ground below, the object
    /// stays where it is, lifted along its own up. False when there was no ground.
    static bool Set(engine::Transform& obj, float height, bool isRotate, float upCorrect);
    /// Drops this object with its own settings.
    bool Set();
    /// Drops each child with these settings, from the last to the first.
    void SetChilds();
};
