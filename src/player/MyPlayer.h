#pragma once

#include "player/Customization.h"
#include "player/PlayerSkills.h"
#include "player/PlayerStatistic.h"
#include "player/PlayerStats.h"
#include "player/SavePlayerPos.h"
#include "player/TutorialManager.h"

#include "player/SaveGameDifficult.h"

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

    MyPlayer(const MyPlayer&) = delete;
    MyPlayer& operator=(const MyPlayer&) = delete;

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

private:
    MyPlayer() = default;
    static std::unique_ptr<MyPlayer>& slot();
    void logAction(int kind, const ItemTemplate* item, float amount, int from, const std::string& fromName);
};
