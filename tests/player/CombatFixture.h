#pragma once

#include "MotorFixture.h"

#include "base/AnimalsManager.h"
#include "player/PlayerCombatRig.h"
#include "world/PullObjects.h"
#include "base/UniqueObject.h"

#include "engine/assets/Assets.h"
#include "engine/templates/Templates.h"

#include <map>
#include <string>
#include <vector>

/// A ledger of one creature kind (type 1017, 30 HP) that keeps every hit it takes.
struct HitLedger final : AnimalsManager {
    struct Hit {
        int id;
        float damage;
        std::string item;
    };
    std::map<int, AttackAnimal> records;
    std::vector<Hit> hits;
    std::vector<int> removed;
    AttackAnimal* GetAnimal(std::int32_t id, std::int32_t typeId) override {
        if (typeId != 1017 || std::find(removed.begin(), removed.end(), id) != removed.end()) return nullptr;
        auto [it, fresh] = records.try_emplace(id);
        if (fresh) it->second = AttackAnimal{30, id, "Litopterna", 30, {}};
        return &it->second;
    }
    bool Attack(AttackAnimal* r, float damage, const std::string& item) override {
        hits.push_back({r->id, damage, item});
        return AnimalsManager::Attack(r, damage, item);
    }
    void Remove(std::int32_t id) override {
        removed.push_back(id);
        records.erase(id);
    }
};

/// The player's rig with its fighting pieces, the island's pool with the arrow projectiles, a
/// creature ledger and an item table with a bow, a bow that has no attack speed, arrows and a
/// sword. The player stands at the origin facing +Z; the camera looks the same way.
struct CombatWorld : MotorWorld {
    HitLedger ledger;
    PlayerCombatRig combat;
    PullObjects* pool = nullptr;

    static std::string items() {
        return playerItemTable(R"(
          <item_template item_id="30" name="WoodBow" slot="BothArm" type="Bow" max_stack="1" durability="150">
            <stats><stat name="ATTACK" value="8" /><stat name="ATTACK_SPEED" value="600" /></stats></item_template>
          <item_template item_id="31" name="SlackBow" slot="BothArm" type="Bow" max_stack="1" durability="150">
            <stats><stat name="ATTACK" value="8" /></stats></item_template>
          <item_template item_id="32" name="StoneArrow" slot="Quiver" type="Ammunition" max_stack="50">
            <stats><stat name="ATTACK" value="12" /></stats></item_template>
          <item_template item_id="33" name="Sword" slot="RightArm" type="Sword" max_stack="1" durability="100">
            <stats><stat name="ATTACK" value="8" /></stats></item_template>)");
    }

    CombatWorld() {
        ParseObjects::instance().clearAll();
        h->assets().provideText("data/items", items());
        MyPlayer::NewGame();
        hub().tutorial.tutorialQuest = true;
        AnimalsManager::Install(&ledger);
        PlayerCombatRig::RegisterProjectiles(h->templates());
        pool = h->createObject("PullObjects")->addComponent<PullObjects>();
        combat = PlayerCombatRig::build(h.engine(), rig);
        rig.camera->rotationAngle = {0, -20}; // the view level with the ground
        h.frames(2);
    }
    ~CombatWorld() { AnimalsManager::Install(nullptr); }

    PlayerItemsTemplate* give(const std::string& name, int count, bool equip) {
        const auto stacks = hub().AddItem(name, count, true);
        PlayerItemsTemplate* s = stacks.empty() ? nullptr : stacks.front();
        if (s && equip) hub().EquipItem(s, true);
        return s;
    }
    int arrows() const { return MyPlayer::instance().items.GetItemCountByTemplateId(32); }
    /// A creature of the ledger's kind standing at a point, 1 x 2 x 1.
    UniqueObject* creature(glm::vec3 at, int id = 7) {
        engine::GameObject* o = h->createObject("Litopterna");
        o->setTag("Animals");
        o->transform().setPosition(at);
        auto* b = o->addComponent<engine::BoxCollider>();
        b->setSize({1, 2, 1});
        b->setCenter({0, 1, 0});
        auto* u = o->addComponent<UniqueObject>();
        u->typeId = 1017;
        u->uniqueId = id;
        return u;
    }
    /// The bow's draw and loose as the HUD starts them, played out by the character's clip.
    void shoot() {
        hub().actionType = EnumInteractionAction::SHOOT;
        motor().AttackDistanceButtonClick();
        seconds(1.5);
    }
};
