#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Engine;
class GameObject;
class Mesh;
class Transform;
} // namespace engine

/// Plain lit shapes, a sun and a sky: the stand-in look of the islands until the terrain, water
/// and sky of the environment exist.
namespace Scenery {

engine::GameObject* shape(engine::Engine& e, std::string name, std::shared_ptr<engine::Mesh> mesh,
                          glm::vec4 colour, glm::vec3 at, glm::vec3 scale = glm::vec3(1),
                          engine::Transform* parent = nullptr);
/// A tree: trunk and crown under one object standing on its base.
engine::GameObject* tree(engine::Engine& e, std::string name, glm::vec3 at, float height,
                         engine::Transform* parent = nullptr);
/// The sun, the sky, the ambient light and a light sea haze; gives the sun.
engine::GameObject* daylight(engine::Engine& e);
/// The main camera at a point looking at another.
engine::GameObject* camera(engine::Engine& e, glm::vec3 at, glm::vec3 target, float farClip = 400);

} // namespace Scenery
