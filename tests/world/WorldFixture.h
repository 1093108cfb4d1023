#pragma once

#include "world/PullObjects.h"
#include "base/UniqueObject.h"

#include "engine/app/Engine.h"
#include "engine/templates/Templates.h"
#include "engine/testing/Harness.h"

#include <string>

namespace worldtest {

/// A unique object that counts what the streamer and the controllers ask of it.
struct CountingObject : UniqueObject {
    int shows = 0, hides = 0, spawns = 0, despawns = 0, unloads = 0;
    void Show(bool edit) override {
        ++shows;
        UniqueObject::Show(edit);
    }
    void Hide() override {
        ++hides;
        UniqueObject::Hide();
    }
    void SpawnObject() override {
        ++spawns;
        UniqueObject::SpawnObject();
    }
    void DespawnObject() override { ++despawns; }
    void OnCellUnload() override { ++unloads; }
};

/// A headless engine with an object pool and a few templates: scenery "Rock" and "Bush", the
/// resource "Palm" (kind 3) and the creature "Raptor" (kind 9).
struct WorldScene {
    engine::testing::Harness harness;
    PullObjects* pool = nullptr;

    WorldScene() {
        engine::Templates& t = harness->templates();
        t.add("prefab/Static/Stones/Rock", [](engine::GameObject&) {});
        t.add("prefab/Static/Bush", [](engine::GameObject&) {});
        t.add("prefab/Resources/Palm",
              [](engine::GameObject& o) { o.addComponent<CountingObject>()->typeId = 3; });
        t.add("prefab/Dinos/Raptor",
              [](engine::GameObject& o) { o.addComponent<CountingObject>()->typeId = 9; });
        pool = harness->createObject("PullObjects")->addComponent<PullObjects>();
    }

    CountingObject* object(const std::string& name, int typeId, engine::Transform* parent = nullptr) {
        auto* u = harness->createObject(name, parent)->addComponent<CountingObject>();
        u->typeId = typeId;
        return u;
    }
};

} // namespace worldtest
