#pragma once

#include "world/BuildBlock.h"
#include "world/BuildScript.h"
#include "world/BuildingManager.h"
#include "world/BuildingPieces.h"
#include "world/PullObjects.h"
#include "world/SpawnBuildingController.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "base/ItemCollection.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/Templates.h"
#include "engine/testing/Harness.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace buildtest {

/// What the hub and the registry say on the bus while a test builds.
struct BuildBus {
    std::vector<std::string> toasts;
    int beds = 0;
    BuildBus() {
        Events::instance().AddListener(this, &BuildBus::toast);
        Events::instance().AddListener(this, &BuildBus::bed);
    }
    ~BuildBus() {
        Events::instance().RemoveListener(this, &BuildBus::toast);
        Events::instance().RemoveListener(this, &BuildBus::bed);
    }
    BuildBus(const BuildBus&) = delete;
    BuildBus& operator=(const BuildBus&) = delete;
    void toast(const EventSystemMsg& e) { toasts.push_back(e.msg); }
    void bed(const EventSaveBedPosition&) { ++beds; }
};

/// A headless island for building: the game's own item table and piece templates, a physics
/// world over flat ground (the top at height 0, named and tagged as the island's ground is),
/// the pool, the placement controller aimed by the test, the pieces' controller and the real
/// registry behind a fresh hub.
struct BuildScene {
    engine::testing::Harness h;
    engine::PhysicsWorld* world = nullptr;
    PullObjects* pool = nullptr;
    BuildScript* script = nullptr;
    SpawnBuildingController* placed = nullptr;
    BuildingManager registry;
    engine::Ray aim{{0, 50, 0}, {0, -1, 0}};

    BuildScene() {
        ParseObjects::instance().clearAll();
        auto physics = std::make_unique<engine::PhysicsWorld>();
        world = physics.get();
        h->addSystem(std::move(physics));
        BuildingPieces::Register(h->templates());
        BuildingRegistry::Install(&registry);
        MyPlayer::NewGame();
        engine::GameObject* ground = h->createObject("MapCollider");
        ground->setTag("Map");
        auto* box = ground->addComponent<engine::BoxCollider>();
        box->setSize({400, 2, 400});
        box->setCenter({0, -1, 0});
        box->setStatic(true);
        pool = h->createObject("PullObjects")->addComponent<PullObjects>();
        script = h->createObject("BuildScript")->addComponent<BuildScript>();
        script->screenRay = [this](glm::vec2) { return std::optional<engine::Ray>(aim); };
        placed = h->createObject("Buildings")->addComponent<SpawnBuildingController>();
        placed->buildScript = script;
        h.step();
    }
    ~BuildScene() {
        MyPlayer::NewGame();
        BuildingRegistry::Install(nullptr);
        ParseObjects::instance().clearAll();
    }
    BuildScene(const BuildScene&) = delete;
    BuildScene& operator=(const BuildScene&) = delete;

    /// Aims straight down at a point of the map.
    void aimDown(float x, float z) { aim = {{x, 60, z}, {0, -1, 0}}; }
    /// Lets the ghost follow the aim and check itself.
    void settle(int frames = 3) {
        for (int i = 0; i < frames; ++i)
            h.step(0.02);
    }
    int itemId(const std::string& name) const { return ParseObjects::instance().items()->GetIdByName(name); }
    void give(const std::string& name, int count = 5) { MyPlayer::instance().AddItem(name, count, true); }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& s : MyPlayer::instance().items.Items)
            if (s->itemInfo && s->itemInfo->itemName == name) n += s->itemCount;
        return n;
    }
    /// Places a piece through the building mode: choose it, aim, settle, accept. The piece
    /// placed, or none when it was refused.
    BuildBlock* place(const std::string& name, float x, float z) {
        give(name, 1);
        const std::size_t before = placed->buildings.size();
        script->SetBuildType(name);
        aimDown(x, z);
        settle();
        script->AcceptMoveObject();
        h.step(0.02);
        if (placed->buildings.size() == before) return nullptr;
        return placed->buildings.back().get();
    }
    /// A piece recorded straight into the registry at a pose, as a load would make it.
    BuildBlock* record(const std::string& name, glm::vec3 pos, int heading = 0, int under = -1) {
        const std::size_t before = placed->buildings.size();
        registry.BuildingSpawn(itemId(name), under, pos, heading);
        h.step(0.02);
        return placed->buildings.size() == before ? nullptr : placed->buildings.back().get();
    }
};

} // namespace buildtest
