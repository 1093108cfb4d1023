#pragma once

#include "base/ItemUnlockSave.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ItemCollection;
class SaveLoad;
class ItemTemplate;
class RecipeCollection;
class RecipeTemplate;

/// Recipe discovery and catalogue levels. A recipe unlocks once every ingredient has been
/// obtained (with optional station and item conditions) or a quest unlocks its product; every
/// item counts what was ever obtained of it, which sets its catalogue level 0 to 5. Games whose
/// slot version is 0 predate all this: there every recipe is unlocked and every level full.
class ItemUnlockManager {
public:
    /// One catalogue level of an item.
    struct UnlockLevelInfo {
        int n = 0;           ///< level index 0..4
        bool active = false; ///< seen reached
        int countFrom = 0;   ///< obtained count that reaches it; -1 for items without levels
        std::string desc;    ///< a text key shown with the level, or empty
    };

    /// A tracked item.
    class ItemUnlock {
    public:
        enum class QuestState : int { no = 0, questLocked = 1, questUnlocked = 2 };

        int templateId = 0;
        int count = 0; ///< obtained so far, never lowered
        QuestState questLock = QuestState::no;
        const ItemTemplate* link = nullptr;

        /// The levels, built on first use and kept.
        std::array<UnlockLevelInfo, 5>& GetLevels();
        /// Adds to the count; the lowest level this crossed, if any (at most one per call).
        const UnlockLevelInfo* AddCount(int add, bool loading);

    private:
        std::optional<std::array<UnlockLevelInfo, 5>> m_levels;
    };

    /// The saved form of a tracked item, an element of the slot record's `unlocks`.
    using ItemUnlockSave = ::ItemUnlockSave;

    static constexpr std::array<int, 5> kLevelFactors = {1, 5, 15, 50, 100};

    static ItemUnlockManager& Instance();

    /// The version of the slot in play (the save manager sets it: a new game's build version,
    /// a loaded game's stored version, 0 for records from before versions were stored).
    static int lastVersion;
    static bool isUnlocksEnabled() { return lastVersion > 0; }
    /// Whether the shop sells an item (the shop installs it); none: nothing is sold.
    static std::function<bool(std::string_view itemName)> shopHasItem;
    /// The level-up notice (the item notifications install it).
    std::function<void(const ItemTemplate& item, const UnlockLevelInfo& level)> onLevelUp;

    void OnNewGame();
    std::vector<ItemUnlockSave> GetSaveList() const;
    void LoadSave(const std::vector<ItemUnlockSave>& saved);
    /// Writes the unlocks into the slot record.
    void FillSave(SaveLoad& record) const;
    /// The slot's unlocks; a record without any starts them as a new game does.
    void Load(const SaveLoad& record);
    void Obtain(int templateId, int count);
    void QuestUnlock(std::string_view itemName);
    void QuestUnlock(int templateId);
    bool IsUnlocked(const RecipeTemplate* recipe) const;
    bool IsUnlocked(std::string_view itemName) const;
    int GetUnlockCount() const;
    int GetCounter(const ItemTemplate* item) const;
    int GetCounter(std::string_view itemName) const;
    bool IsCatalogUnlock(const ItemTemplate* item) const;
    static int GetBaseVal(const ItemTemplate& item);
    int GetCatalogLevel(const ItemTemplate& item) const;
    std::array<UnlockLevelInfo, 5> GetCatalogLevels(const ItemTemplate& item);
    static std::array<UnlockLevelInfo, 5> GetLevels(const ItemTemplate& item);
    void SwitchDebugUnlock() { debugUnlock = !debugUnlock; }

    /// The tracked items in the order they were first tracked.
    const std::vector<ItemUnlock>& entries() const { return unlocksDict; }
    /// The per-item analytics term summed: 2 for an item with an active level, else 1.
    int LevelSum();

private:
    ItemUnlock* find(int templateId);
    const ItemUnlock* find(int templateId) const;
    const ItemUnlock* findByName(std::string_view name) const;
    /// The item a new entry links to, keeping the table that holds it.
    const ItemTemplate* linkItem(int templateId);
    void InitHistory();
    void OnOpenNewItem(const ItemUnlock& entry);
    bool isUnlocked(const RecipeTemplate* recipe, int depth) const;
    bool isUnlocked(std::string_view itemName, int depth) const;

    std::vector<ItemUnlock> unlocksDict;
    /// The item tables the entries' links point into, so a re-read of the items cannot leave a
    /// link dangling; one table in a normal run.
    std::vector<std::shared_ptr<const ItemCollection>> linkedTables;
    /// Per recipe, whether it was unlocked when last looked at; absent until needed. It keeps the
    /// table it was built from, so its records outlive a re-read of the recipes.
    struct History {
        std::shared_ptr<const RecipeCollection> table;
        std::vector<std::pair<const RecipeTemplate*, bool>> recipes;
    };
    std::optional<History> unlockHistory;
    bool debugUnlock = false;
};
