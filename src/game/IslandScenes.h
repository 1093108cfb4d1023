#pragma once

#include "world/IslandInfo.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

/// The islands of the chain and their scenes. Until the world's own islands exist there is one,
/// island 0: a flat ground by the sea with the player character, the scene's save manager and
/// the island's interface scenes.
namespace IslandScenes {

const std::vector<IslandInfo>& islands();
/// The interface scenes every island loads on top of itself, in order.
const std::vector<std::string>& interfaceScenes();
void registerScenes(engine::Engine& engine);
/// The island manager with the island list, in the first scene.
void createIslandManager(engine::Engine& engine);
/// The menu's backdrop scenery: sea, a sandy islet with trees and the rising rock.
void buildMenuBackdrop(engine::Engine& engine, engine::GameObject* backdropRoot);

} // namespace IslandScenes
