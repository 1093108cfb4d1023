#include "game/IslandActivators.h"

#include "activators/Activator.h"
#include "activators/ActivatorQuestStates.h"
#include "activators/ActivatorStateKinds.h"

#include "world/LowPolyMeshes.h"

#include "activators/ActivatorManager.h"
#include "core/Scenery.h"
#include "core/SetOnTerrain.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"

namespace IslandActivators {

namespace {

using engine::PrimitiveMeshes;
using Verdane::Incendent::Activator;

// The palette the altars and the resources share: weathered stone, worn wood, dark water.
constexpr glm::vec4 kStone{0.55f, 0.55f, 0.58f, 1};
constexpr glm::vec4 kDarkStone{0.42f, 0.42f, 0.45f, 1};
constexpr glm::vec4 kWood{0.5f, 0.34f, 0.2f, 1};
constexpr glm::vec4 kDarkWood{0.36f, 0.24f, 0.14f, 1};
constexpr glm::vec4 kRoof{0.62f, 0.3f, 0.2f, 1};
constexpr glm::vec4 kWater{0.12f, 0.32f, 0.45f, 1};
constexpr glm::vec4 kIron{0.3f, 0.3f, 0.33f, 1};
constexpr glm::vec4 kGold{0.95f, 0.75f, 0.3f, 1};
constexpr glm::vec4 kTeal{0.25f, 0.6f, 0.55f, 1};
constexpr glm::vec4 kRed{0.72f, 0.25f, 0.2f, 1};

engine::Transform* at(engine::GameObject* o) {
    return &o->transform();
}

/// The activator's object: tagged for the action button, with a reach the player's trigger
/// volume meets, a solid body, and a glow that shows while it can be used.
Activator* activatorObject(engine::Engine& e, const char* name, const glm::vec3& position, float yaw,
                           const glm::vec3& body, glm::vec4 glow) {
    engine::GameObject* o = e.createObject(name);
    o->setTag("InteractObject");
    o->transform().setPosition(position);
    o->transform().setLocalEulerAngles({0, yaw, 0});
    auto* reach = o->addComponent<engine::BoxCollider>();
    reach->setStatic(true);
    reach->setTrigger(true);
    reach->setSize(body + glm::vec3(1.6f, 0.6f, 1.6f));
    reach->setCenter({0, body.y * 0.5f, 0});
    auto* solid = o->addComponent<engine::BoxCollider>();
    solid->setStatic(true);
    solid->setSize(body);
    solid->setCenter({0, body.y * 0.5f, 0});

    engine::GameObject* sparkle = e.createObject("Glow", at(o));
    sparkle->transform().setLocalPosition({0, body.y + 0.4f, 0});
    auto* p = sparkle->addComponent<engine::ParticleSystem>();
    p->setMaxParticles(30);
    p->rateOverTime = 8;
    p->lifetimeMin = 1.2f;
    p->lifetimeMax = 1.8f;
    p->speedMin = 0.4f;
    p->speedMax = 0.8f;
    p->spread = 0.5f;
    p->startSize = 0.18f;
    p->endSizeFactor = 0.1f;
    p->startColor = glow;
    p->endColor = {glow.r, glow.g, glow.b, 0};
    p->material = engine::Material::create("Particles/Billboard", std::string(name) + "Glow");

    auto* act = o->addComponent<Activator>();
    act->activeCollider = sparkle;
    return act;
}

void wellModel(engine::Engine& e, engine::Transform* root) {
    // A round stone wall with dark water inside, two posts, a crossbar with its rope and a
    // pitched roof.
    Scenery::shape(e, "Wall", PrimitiveMeshes::cylinder(9), kStone, {0, 0.45f, 0}, {2.2f, 0.45f, 2.2f}, root);
    Scenery::shape(e, "Rim", PrimitiveMeshes::cylinder(9), kDarkStone, {0, 0.95f, 0}, {2.35f, 0.06f, 2.35f}, root);
    Scenery::shape(e, "Water", PrimitiveMeshes::cylinder(9), kWater, {0, 0.92f, 0}, {1.8f, 0.02f, 1.8f}, root);
    for (float side : {-1.f, 1.f})
        Scenery::shape(e, "Post", PrimitiveMeshes::cube(), kWood, {side * 1.0f, 1.6f, 0}, {0.16f, 1.5f, 0.16f}, root);
    Scenery::shape(e, "Crossbar", PrimitiveMeshes::cylinder(6), kDarkWood, {0, 2.1f, 0}, {0.12f, 1.05f, 0.12f}, root)
        ->transform()
        .setLocalEulerAngles({0, 0, 90});
    Scenery::shape(e, "Rope", PrimitiveMeshes::cube(), {0.8f, 0.7f, 0.5f, 1}, {0, 1.65f, 0}, {0.04f, 0.8f, 0.04f}, root);
    Scenery::shape(e, "Bucket", PrimitiveMeshes::cylinder(7), kWood, {0, 1.2f, 0}, {0.34f, 0.16f, 0.34f}, root);
    engine::GameObject* roof =
        Scenery::shape(e, "Roof", LowPolyMeshes::cone(4), kRoof, {0, 2.3f, 0}, {2.7f, 0.9f, 1.6f}, root);
    roof->transform().setLocalEulerAngles({0, 45, 0});
    Scenery::shape(e, "Stone", LowPolyMeshes::rock(11), kDarkStone, {1.5f, 0, 0.9f}, {0.7f, 0.45f, 0.6f}, root);
}

void cacheModel(engine::Engine& e, engine::Transform* root) {
    // A small iron-bound chest tucked between boulders.
    Scenery::shape(e, "Chest", PrimitiveMeshes::cube(), kWood, {0, 0.35f, 0}, {1.1f, 0.7f, 0.75f}, root);
    Scenery::shape(e, "Lid", PrimitiveMeshes::cube(), kDarkWood, {0, 0.78f, 0}, {1.16f, 0.18f, 0.8f}, root);
    for (float side : {-0.35f, 0.35f})
        Scenery::shape(e, "Band", PrimitiveMeshes::cube(), kIron, {side, 0.45f, 0}, {0.08f, 0.9f, 0.82f}, root);
    Scenery::shape(e, "Lock", PrimitiveMeshes::cube(), kGold, {0, 0.62f, -0.4f}, {0.16f, 0.2f, 0.06f}, root);
    Scenery::shape(e, "Boulder", LowPolyMeshes::rock(3), kStone, {-1.1f, 0, 0.3f}, {1.1f, 1.0f, 1.2f}, root);
    Scenery::shape(e, "Boulder", LowPolyMeshes::rock(7), kDarkStone, {1.0f, 0, 0.5f}, {0.9f, 0.7f, 0.9f}, root);
    Scenery::shape(e, "Pebble", LowPolyMeshes::rock(5), kStone, {0.6f, 0, -0.8f}, {0.4f, 0.25f, 0.4f}, root);
}

void totemModel(engine::Engine& e, engine::Transform* root) {
    // Carved blocks stacked on a plinth, painted faces, and a pair of spread wings on top.
    Scenery::shape(e, "Plinth", LowPolyMeshes::rock(13), kDarkStone, {0, 0, 0}, {1.4f, 0.4f, 1.4f}, root);
    const glm::vec4 bands[] = {kWood, kTeal, kWood, kRed};
    for (int i = 0; i < 4; ++i) {
        const float y = 0.7f + float(i) * 0.75f;
        Scenery::shape(e, "Block", PrimitiveMeshes::cylinder(8), bands[i], {0, y, 0}, {0.8f, 0.36f, 0.8f}, root);
        for (float side : {-0.16f, 0.16f})
            Scenery::shape(e, "Eye", PrimitiveMeshes::cube(), kGold, {side, y + 0.1f, -0.38f}, {0.12f, 0.1f, 0.06f}, root);
        Scenery::shape(e, "Mouth", PrimitiveMeshes::cube(), kDarkWood, {0, y - 0.14f, -0.38f}, {0.3f, 0.06f, 0.06f}, root);
    }
    Scenery::shape(e, "Wings", PrimitiveMeshes::cube(), kRed, {0, 3.2f, 0}, {2.0f, 0.22f, 0.3f}, root);
    Scenery::shape(e, "Beak", LowPolyMeshes::cone(4), kGold, {0, 3.35f, 0}, {0.4f, 0.5f, 0.4f}, root);
}

} // namespace

void Place(engine::Engine& e, const glm::vec3& enterPoint) {
    // A new island scene: the activators of the last one are gone.
    ActivatorManager::Instance().Clear();
    {
        // The old well asks for stone and wood and pays gold and rope; skipped, it leaves a
        // reminder in the journal.
        Activator* well = activatorObject(e, "WellDonation", enterPoint + glm::vec3(-4, 0, 15), 0, {2.4f, 2.6f, 2.4f},
                                          {0.55f, 0.8f, 1, 1});
        well->uniqueId = 1;
        well->questIcon = "Stone";
        well->mapIcon = "MapWell";
        well->description = "The old well: a donation of stone and wood";
        wellModel(e, at(&well->gameObject()));
        auto* donate = well->gameObject().addComponent<ActivatorStateDonator>();
        donate->donates = {{RewardType::item, "Stone", 20}, {RewardType::item, "Wood", 20}};
        donate->rewards = {{RewardType::gold, "GOLD", 100}, {RewardType::item, "Rope", 5}};
        donate->addQuest = true;
        SetOnTerrain::Set(well->transform(), 30, false, 0);
    }
    {
        // The hidden cache opens once and drops a bag of ore beside itself.
        Activator* cache = activatorObject(e, "HiddenCache", enterPoint + glm::vec3(16, 0, 12), 30, {1.3f, 1.0f, 1.0f},
                                           {1, 0.85f, 0.4f, 1});
        cache->uniqueId = 2;
        cache->questIcon = "Iron";
        cache->mapIcon = "MapCache";
        cache->description = "A cache of ore: opened, it drops a bag";
        cacheModel(e, at(&cache->gameObject()));
        cache->gameObject().addComponent<ActivatorStateUse>();
        auto* loot = cache->gameObject().addComponent<ActivatorStateLootCreator>();
        loot->rewards = {{RewardType::item, "Iron", 10}, {RewardType::item, "Crystal", 3}};
        SetOnTerrain::Set(cache->transform(), 30, false, 0);
        // The bag lands in front of the chest, on the player's side.
        loot->spawnPosition = cache->transform().position() + cache->transform().forward() * -1.8f;
    }
    {
        // The old totem: the first touch sets a quest of touching it and meets it at once.
        Activator* totem = activatorObject(e, "OldTotem", enterPoint + glm::vec3(-16, 0, -13), 200, {1.2f, 3.4f, 1.2f},
                                           {0.5f, 1, 0.7f, 1});
        totem->uniqueId = 3;
        totem->questIcon = "Wood";
        totem->mapIcon = "MapTotem";
        totem->description = "The old totem: a quest of touching it, met by its signal";
        totemModel(e, at(&totem->gameObject()));
        auto* use = totem->gameObject().addComponent<ActivatorStateUse>();
        use->createQuest = true;
        use->questCount = 1;
        use->questTextDesc = "TaskUseTotem";
        use->rewards = {{RewardType::gold, "GOLD", 30}};
        totem->gameObject().addComponent<ActivatorStateSignal>();
        SetOnTerrain::Set(totem->transform(), 30, false, 0);
    }
}

} // namespace IslandActivators
