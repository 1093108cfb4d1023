#pragma once

#include "engine/ui/Sprite.h"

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

/// The island map's picture from the same files: the colour map, the sea where the ground lies
/// under the sea level, turned so that a world position (x, z) sits at (-x, -z) from the centre,
/// as the map windows place their markers. None without both files.
engine::SpriteRef Minimap(engine::Engine& e, const IslandDescription& island, std::string_view folder);

} // namespace IslandGround
