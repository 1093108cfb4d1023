#pragma once

namespace engine {
class Engine;
class GameObject;
class Templates;
} // namespace engine

namespace engine {
class PhysicsWorld;
}

/// The physics layers of the creatures: their bodies, and the zones in which they notice their
/// targets, which touch nothing but the player, the pet and other creatures (a zone of 60 units
/// against the terrain would cost every step dearly).
namespace CreatureLayers {
constexpr int NPC = 10;
constexpr int Zone = 14;
void name(engine::PhysicsWorld& world);
} // namespace CreatureLayers

/// The creatures subsystem's own registration: its ledger behind the creatures' despawn list
/// and its object templates.
void RegisterCreatures(engine::Templates& templates);

/// The creatures' part of an island scene: the spawn controller, the battle flag, the pet service
/// that puts the player's pet beside the player, the pets' resurrection timers, the health bars
/// fed from the camera, and the air paths of the flyers around the island of that size.
void BuildCreatureScene(engine::Engine& e, engine::GameObject& islandRoot, engine::GameObject* player,
                        engine::GameObject* camera, float islandHalfSize, float seaLevel);
