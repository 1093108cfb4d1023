#pragma once

#include "flow/SaveGameDifficult.h"

#include "player/Customization.h"
#include "player/PlayerSkill.h"
#include "player/SavePlayerPos.h"
#include "player/SavePlayerStatistic.h"
#include "player/SavePlayerStats.h"

#include "items/DropBox.h"
#include "items/ItemUnlockManager.h"
#include "items/SavePlayerItems.h"

#include "core/SerializableQuaternion.h"
#include "core/SerializableVector3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

/// The root record of a save slot: the members the player hub fills and reads back, with the
/// defaults a fresh record holds. Members a stream lacks decode as 0, false or null.
struct SaveLoad {
    std::int32_t version = 0;
    std::optional<SavePlayerPos> playerPos;
    SerializableVector3 diePosition;
    SerializableVector3 bedPosition;
    SerializableVector3 playerPosition;
    SerializableQuaternion playerRotation;
    std::optional<std::vector<SavePlayerItems>> PlayerItems;
    std::optional<std::vector<std::int32_t>> fastItems;
    std::optional<std::vector<PlayerSkill>> playerSkills;
    std::int32_t BagSize = 0;
    std::int64_t time = 0; ///< legacy counters, read only by GetStatistic
    float currentHour = 12;
    std::int32_t Deads = 0;
    std::int32_t Kills = 0;
    std::int32_t Builds = 0;
    std::int32_t DaysCount = 0;
    std::int32_t CraftItem = 0;
    bool TutorialQuest = true;
    std::int32_t TutorialStep = -1;
    std::int32_t AppleQuestTutorialStep = -1;
    std::int32_t EnergyQuestTutorialStep = -1;
    std::int32_t RopeQuestTutorialStep = -1;
    std::int32_t BonfireQuestTutorialStep = -1;
    std::int32_t HuntQuestTutorialStep = -1;
    std::int32_t DinoQuestTutorialStep = -1;
    std::optional<std::map<std::int32_t, DropBox>> boxs;
    std::optional<std::map<std::int32_t, DropBox>> chests;
    std::optional<SaveGameDifficult> gameDifficult;
    std::optional<SavePlayerStatistic> playerStatistic = SavePlayerStatistic{};
    std::optional<SavePlayerStats> playerStatsArray = SavePlayerStats{};
    std::optional<std::vector<ItemUnlockManager::ItemUnlockSave>> unlocks;
    std::optional<Customization> customization;

    /// The record's statistic as a live one. A record from before the statistic sub-record gets
    /// one built from its top-level counters, kept in the record so the next save writes it.
    PlayerStatistic GetStatistic();
};
