/*
 * Builds a world in which equipping an item through the hub ends in models on the character, and
 * offers short ways to read them. The constructor adds the engine systems, registers item models
 * and projectiles as templates, makes the pool and then builds the rig. Tests go in through give
 * and equip, let the animation run with take, and read the third-person body through held, shown
 * and material. The pause and the quality mode are process-wide, so the destructor puts them back
 * for the next test.
 */
#pragma once

// The player's rig with the item models in the pool, over a small item table of hand items,
// a quiver item, armour for every body slot and one inventory item.
#include "PlayerFixture.h"

#include "player/EquipmentManager.h"
#include "player/ItemModels.h"
#include "player/PlayerCombatRig.h"
#include "player/PlayerRig.h"
#include "player/ThirdPersonCharacter.h"

#include "environment/QualityManager.h"
#include "base/MApplication.h"
#include "world/PullObjects.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/Templates.h"

#include <memory>
#include <string>
#include <vector>

// The slots cover the conflicts: two items for the right hand, two for the left, a bow that needs
// both, and two head slots sharing one visible part. Names matter too, since models and materials
// are found by them: LeatherArmor is drawn with Materials/Weapon/LeatherArmor.
inline const char* kEquipItems = R"(
  <item_template item_id="1" name="StoneAxe" slot="RightArm" type="Axe" max_stack="1" durability="50">
    <stats><stat name="ATTACK" value="10" /></stats></item_template>
  <item_template item_id="2" name="WoodSword" slot="RightArm" type="Sword" max_stack="1" durability="50" />
  <item_template item_id="3" name="WoodBow" slot="BothArm" type="Bow" max_stack="1" durability="50">
    <stats><stat name="ATTACK" value="8" /><stat name="ATTACK_SPEED" value="1500" /></stats></item_template>
  <item_template item_id="4" name="Torch" slot="LeftArm" type="Special" max_stack="10" durability="50" />
  <item_template item_id="5" name="WoodShield" slot="LeftArm" type="Hand" max_stack="1" durability="50" />
  <item_template item_id="6" name="StoneArrow" slot="Quiver" type="Ammunition" max_stack="50" />
  <item_template item_id="7" name="LeatherHelmet" slot="Head" type="Helmet" max_stack="1" durability="50" />
  <item_template item_id="8" name="FeatherCrown" slot="Head2" type="Helmet" max_stack="1" durability="50" />
  <item_template item_id="9" name="LeatherArmor" slot="Body" type="Armor" max_stack="1" durability="50">
    <stats><stat name="DEFENSE" value="10" /></stats></item_template>
  <item_template item_id="10" name="LeatherPants" slot="HightLeg" type="Pants" max_stack="1" durability="50" />
  <item_template item_id="11" name="LeatherBoots" slot="BottomLeg" type="Boots" max_stack="1" durability="50" />
  <item_template item_id="12" name="Apple" slot="Inventory" type="Food" max_stack="20" />)";

/// The player's rig with the item models in the pool. Frames are 1/60 s.
struct EquipWorld : PlayerFixture {
    PlayerRig rig;
    PullObjects* pool = nullptr;

    // The base class is built first with kEquipItems, which is why the item table can already be
    // read in this body.
    EquipWorld() : PlayerFixture(playerItemTable(kEquipItems)) {
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        h->addSystem(std::make_unique<engine::Input>());
        ItemModels::Register(h->templates(), *ParseObjects::instance().items());
        PlayerCombatRig::RegisterProjectiles(h->templates());
        pool = h->createObject("PullObjects")->addComponent<PullObjects>();
        rig = PlayerRig::build(h.engine(), nullptr, {0, 0.05f, 0});
        hub().tutorial.tutorialQuest = true;
        h.frames(2);
    }
    ~EquipWorld() {
        MApplication::pause(false);
        QualityManager::isLow = false;
    }

    engine::Transform& body() { return rig.character->modelThird->transform(); }
    EquipmentManager& manager() { return *rig.character->modelThird->getComponent<EquipmentManager>(); }
    /// The active models under one of the body's points.
    std::vector<std::string> held(const char* point) {
        // Switched-off children are left out. An unknown point gives the same empty list as an
        // empty hand, so a check for nothing held means more beside one that finds a model at the
        // same path.
        std::vector<std::string> names;
        if (engine::Transform* p = body().find(point))
            for (engine::Transform* c : p->children())
                if (c->gameObject().activeSelf()) names.push_back(c->gameObject().name());
        return names;
    }
    // Asks the whole chain of parents, so a part under a hidden parent counts as hidden; held
    // looks at each model's own flag.
    bool shown(const char* path) {
        engine::Transform* t = body().find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    // An empty result covers three cases: no such path, no renderer there, or a renderer without a
    // material.
    std::string material(const char* path) {
        engine::Transform* t = body().find(path);
        auto* r = t ? t->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
        return r && r->sharedMaterial() ? r->sharedMaterial()->name() : std::string();
    }
    // A single piece goes into one stack, so front() is that stack. It belongs to the hub and is
    // gone after DeleteItem.
    PlayerItemsTemplate* give(const char* name) { return hub().AddItem(name, 1, true).front(); }
    void equip(PlayerItemsTemplate* item, bool on = true) { hub().EquipItem(item, on); }
    /// Long enough for the take animation to reach its end twice over.
    void take() { h.runScaledSeconds(1.5); }
};
