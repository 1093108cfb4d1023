#pragma once

#include <string_view>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

struct IslandDescription;

/// The ground of an island scene from its baked files: the terrain drawn with its colour map,
/// its height-field collider tagged "Map", and the sea at the sea level.
namespace IslandGround {

/// Builds them from the files beside the description in the asset folder `folder`; the
/// terrain object, or none (with an error line, and only the sea built) when the heights are
/// missing or unusable.
engine::GameObject* Build(engine::Engine& e, const IslandDescription& island, std::string_view folder);

} // namespace IslandGround
