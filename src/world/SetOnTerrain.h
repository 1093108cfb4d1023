#pragma once

namespace engine {
class Transform;
}

/// Drops an object onto the ground below it: the highest surface tagged "Map", "StaticResource"
/// or "House" under a point `height` above it, not counting the object's own colliders. Used by
/// the level tools and in play (dismounting, a drop bag coming down).
namespace SetOnTerrain {

/// Moves the object to the ground point lifted along its normal by upCorrect and, with isRotate,
/// turns the object's up onto the normal. With no such ground below, the object stays where it
/// is, lifted along its own up. False when there was no ground.
bool Set(engine::Transform& obj, float height, bool isRotate, float upCorrect);

} // namespace SetOnTerrain
