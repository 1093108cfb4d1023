#pragma once

#include "base/Customization.h"
#include "player/PlayerSkills.h"
#include "base/PlayerStatistic.h"
#include "player/PlayerStats.h"
#include "base/SavePlayerPos.h"
#include "player/TutorialManager.h"

#include "base/SaveGameDifficult.h"

#include "items/Bag.h"
#include "items/DropBoxManager.h"
#include "items/ItemObjectIds.h"
#include "items/PlayerChestManager.h"
#include "items/PlayerItemsColection.h"

#include "core/WorldEvents.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SaveLoad;
class ResourcesTemplate;
class RouletteAwards;
class UniqueObject;
namespace engine {
class Transform;
}

/// The context action the HUD has chosen.
enum class EnumInteractionAction : int {
    NONE = 0,
    ANIMAL_ATTACK = 1,
    RESOURCE_ATTACK = 2,
    RESOURCE_ATTACK_OTHER = 3,
    RESOURCE_TAKE = 4,
    ATTACK_FREE = 5,
    SHOOT = 6
};

/// The player hub: one process-wide object with the player's runtime state and the per-game
/// managers, so one save pass and one load pass cover them all. A new game replaces it.
/// Main thread only.
class MyPlayer {
public:
    /// The hub, made on first use.
    static MyPlayer& instance();
    /// Replaces the hub with a fresh one, marked loaded. References to the old hub go stale.
    static void NewGame();

    bool loaded = false;
    SavePlayerPos playerPos;
    PlayerItemsColection items;
    PlayerStats stats;
    PlayerSkills skills;
    Bag bag;
    DropBoxManager dropBox;
    PlayerChestManager playerChest;
    TutorialManager tutorial;
    glm::vec3 savePosition{0, 0, 0};
    glm::quat saveRotation{0, 0, 0, 0};
    /// The loaded game's hour, handed back to the save while no sky clock runs.
    float currentHour = 12;
    glm::vec3 diePosition{0, 0, 0}; ///< zero: no grave
    GameDifficult difficult;
    PlayerStatistic statistic;
    EnumInteractionAction actionType = EnumInteractionAction::NONE;
    Customization customization;
    bool isDead = false;
    FastItems fastItems{};
    ItemObjectIds objectIds; ///< `pullItemId`: the stack ids in use
    /// While set (the debug panel's switch) HP, food and oxygen do not change.
    static inline bool InfinityStat = false;

    ~MyPlayer();
    MyPlayer(const MyPlayer&) = delete;
    MyPlayer& operator=(const MyPlayer&) = delete;

    /// The world's resources in this game: live amounts, despawn records, run-time ids.

    // Hub --------------------------------------------------------------------------------------
    /// The bed of the current island; zero when it has none.
    glm::vec3 bedPosition() const;
    void bedPosition(const glm::vec3& pos);
    bool inMenu() const { return false; }
    void inMenu(bool value);
    void Clear();
    /// Writes the hub's own part of the slot record: tutorial, statistic, positions, bag,
    /// stacks, quick slots, skills, stats, drop bags, chests, difficulty, hour and looks.
    void FillSave(SaveLoad& record) const;
    /// Fills the hub from a slot record, with the neighbours that keep their own part of it.
    void Load(const SaveLoad& record);
    /// Tutorials a save left half-way count as done, but for the apple quest's menu step.
    void LoadTutorial();
    /// Brings the dead player back: HP, food and oxygen at their maxima, the HUD out of the
    /// death state.
    void Resurrect();
    /// A respawn keeps the player's items for the first deaths.
    bool IsFreeRespawn() const { return statistic.Deads < 4; }
    void AddStartItemsTutorial();
    void AddStartItemsNoTutorial();

    // Stats ------------------------------------------------------------------------------------
    void UpdateStats(bool loading);
    float GetStatsInEquipedSlot(EquipedSlot slot, StatEnum stat);
    float GetHPPercent() const;
    float GetFoodPercent() const;
    void AddHP(float count, PlayerDeathReason reason);
    float AddFood(float count);
    float AddOxygen(float count);
    void SetDead(PlayerDeathReason reason);

    // Items ------------------------------------------------------------------------------------
    int GetNewObjectId() { return objectIds.GetNewObjectId(); }
    void ClearId(int id) { objectIds.ClearId(id); }
    void UpdatePullItemId() { objectIds.UpdatePullItemId(items); }
    bool CheckAddItem(int itemId, int itemCount) const;
    bool CheckAddItem(const std::string& itemName, int itemCount) const;
    std::vector<PlayerItemsTemplate*> AddItem(const std::string& itemName, int itemCount,
                                              bool ignoreProgress);
    void AddItem(const std::vector<SavePlayerItems>* listItems, bool ignoreProgress);
    void AddItem(const SavePlayerItems& item, bool ignoreProgress);
    /// Gathering rewards by name and count, at full durability.
    void AddItem(const std::vector<std::pair<std::string, int>>& listItems, bool ignoreProgress);
    /// Shop goods, records with an item `name` and an `amount`: each good is added on its own,
    /// with its own room check and overflow bag, and always counts as progress.
    template <class Goods>
    requires requires(const Goods& g) {
        g.begin()->name;
        g.begin()->amount;
    }
    void AddItem(const Goods* goods, bool /*ignoreProgress*/) {
        if (!goods) return;
        for (const auto& good : *goods) {
            const auto records = PlayerItemsColection::ItemFoSave(good.name, static_cast<int>(good.amount));
            AddItem(&records, false);
        }
    }
    void AddItemForced(const std::string& itemName, int itemCount) { AddItem(itemName, itemCount, false); }
    void UseItem(PlayerItemsTemplate* item);
    /// Feeds one unit to the active pet: each health or food action heals the pet by its value.
    /// The pet never refuses.
    void UseItemPet(PlayerItemsTemplate* item);
    void ActionItem(PlayerItemsTemplate* itemTemplate);
    void EquipItem(PlayerItemsTemplate* item, bool idEqip);
    void UnEquipItem(EquipedSlot slotName, bool updateStat);
    void UnEquipAll(bool loading);
    void UnEquipTorch();
    void ReEquipWeapons();
    void ReEquipWeaponsNoAnimation();
    void DeleteItem(int itemId, int itemCount);
    void DeleteItem(const std::string& itemName, int itemCount);
    void DeleteItem(PlayerItemsTemplate* item);
    void DeleteItems();
    void DeleteNotEqip();
    /// Crafts the recipe `mul` times. The ingredients are checked again here: when the inventory
    /// cannot pay for all of them nothing is taken or made, and false is returned.
    bool CraftItem(const RecipeTemplate* recipe, int mul);
    void DropAll();
    void DropNotEquip();
    void PickupDropBox(DropBox* box, const std::vector<SavePlayerItems>& Items);
    void BuildingSpawn(int buildingId, int clickObjectId, const glm::vec3& pos, int heading);
    void BuildingDespawn(int buildingId);
    /// Pays a loot bag in one payment: the money to the wallet, then the items to the inventory.
    void AddItem(const RouletteAwards& bag, bool ignoreProgress);

    // Combat -----------------------------------------------------------------------------------
    /// A main-hand stack is held and it is of that type.
    bool CanGatherTypeWithWeapon(WeaponType weaponType) const;
    bool CanGatherWithWeapon(const ResourcesTemplate& resourcesTemplate) const;
    /// One gathering hit on the resource: the damage of the tools in hand (refused below the
    /// kind's minimum with "#UseStrongerItem"), the hit, the use record, the yield into the
    /// wallet and the inventory, the despawn when used up, and the tools' wear. This is what the
    /// action button runs on a targeted resource.
    void ResourceGather(UniqueObject* uniqueObject, const ResourcesTemplate* resourcesTemplate);
    /// The player's melee hit on a creature: the attack stat (at least 1), then the hands' wear.
    void PlayerAttackAnimals(UniqueObject* uniqueObject);
    /// A projectile's, a skill's or the pet's hit on what it struck; only creatures are hurt.
    void Attack(engine::Transform* attackedObject, float damage, const std::string& itemName,
                const std::string& petName);
    /// A hit on a creature through the creature ledger: messages, records, kill, loot.
    void AttackAnimals(UniqueObject* uniqueObject, float damage, const std::string& itemName,
                       const std::string& petName);
    /// A creature hit the player (or the pet the player rides); defence lowers the damage.
    void PlayerAttacked(UniqueObject* obj, float inDamage);
    /// Armour wear after a hit taken, shared by the pieces by their defence.
    void UpdateDurability(float damage);
    /// Tool wear after a hit given: each stack in the slots loses its own attack times the wear
    /// factor of the player's progress, at least 1.
    void UpdateDurabilityWeapon(float damage, const std::vector<EquipedSlot>& inSlots);
    /// Bow wear per shot.
    void UpdateDurabilityShoot();
    /// A stat of the held bow and its arrows together; 0 without both.
    int GetShootingWeaponStat(StatEnum stat);

private:
    MyPlayer();
    static std::unique_ptr<MyPlayer>& slot();
    void logAction(int kind, const ItemTemplate* item, float amount, int from, const std::string& fromName);
    /// Lowers a worn stack's durability; a worn-out one is taken off, removed and replaced by a
    /// spare of the same item when the inventory holds one.
    void wear(PlayerItemsTemplate* stack, int amount, bool removeWhenWorn);

};
