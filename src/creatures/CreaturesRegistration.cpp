/*
 * Plugs the creatures into the rest of the game. RegisterCreatures hands the ledger and the pet
 * keeper to the classes that take them through Install, and adds the object templates.
 * BuildCreatureScene fills a given scene with controllers, player and camera components and the
 * flyers' paths.
 */
#include "creatures/CreaturesRegistration.h"

#include "creatures/AnimalLedger.h"
#include "creatures/BattleDetector.h"
#include "creatures/CreatureTemplates.h"
#include "creatures/DistanceToAnimals.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetKeys.h"
#include "creatures/PetTimerChecker.h"
#include "creatures/SpawnAnimalController.h"
#include "creatures/TameManager.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include "player/PlayerRig.h"

#include <cmath>
#include <string>

namespace CreatureLayers {

void name(engine::PhysicsWorld& world) {
    engine::PhysicsLayers& layers = world.layers();
    layers.setName(NPC, "NPC");
    layers.setName(Zone, "AnimalZone");
    // Visits each layer, Zone itself included, so zones ignore one another; the three exceptions
    // are passed false and can meet a zone.
    for (int l = 0; l < engine::PhysicsLayers::kCount; ++l)
        layers.ignoreCollision(Zone, l, l != PlayerLayers::Player && l != PlayerLayers::Pet && l != NPC);
}

} // namespace CreatureLayers

void RegisterCreatures(engine::Templates& templates) {
    AnimalsManager::Install(&AnimalLedger::Instance());
    DespawnedObjects::InstallAnimals(&AnimalLedger::Instance());
    CreatureTemplates::Register(templates);
    PlayerPets::Install(&PetKeeper::Instance());
    AdminPets::Install(&PetKeeper::Instance());
}

void BuildCreatureScene(engine::Engine& e, engine::GameObject& root, engine::GameObject* player,
                        engine::GameObject* camera, float half, float seaLevel) {
    if (auto* physics = e.system<engine::PhysicsWorld>()) CreatureLayers::name(*physics);
    e.createObject("SpawnAnimalController")->addComponent<SpawnAnimalController>();
    root.addComponent<BattleDetector>();
    e.createObject("PetTimerChecker")->addComponent<PetTimerChecker>();
    engine::GameObject* pets = e.createObject("TameManager");
    auto* tame = pets->addComponent<TameManager>();
    tame->playerObject = player;
    // Without a player or camera the scene is still built, only lacking the component that would
    // go on it.
    if (player) player->addComponent<PetKeys>();
    if (camera) camera->addComponent<DistanceToAnimals>();
    // Two loops for the flyers: a wide one over the coast and a tighter one over the hills.
    const float radii[] = {half * 0.55f, half * 0.3f};
    const float heights[] = {seaLevel + 45, seaLevel + 70};
    for (int k = 0; k < 2; ++k) {
        engine::GameObject* path = e.createObject("AirPath" + std::to_string(k));
        path->setTag("Path");
        path->transform().setPosition({0, heights[k], 0});
        for (int i = 0; i < 8; ++i) {
            const float a = 6.2831853f * float(i) / 8;
            engine::GameObject* point = e.createObject("Point", &path->transform());
            // The world position is set after the parent path is placed, so the height is
            // absolute. It rises and dips twice per round: 8 up at points 1 and 5, 8 down at 3 and
            // 7, level at the others.
            point->transform().setPosition(
                {std::cos(a) * radii[k], heights[k] + 8 * std::sin(a * 2), std::sin(a) * radii[k]});
        }
    }
}
