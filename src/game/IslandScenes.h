#pragma once

#include "world/IslandInfo.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

/// The islands of the chain and their scenes. There is one, island 0, built from what the island
/// baker made of it: its ground and sea, its cells streaming round the player, the scene's save
/// manager and the island's interface scenes.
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
