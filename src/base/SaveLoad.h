#pragma once

#include "base/SaveGameDifficult.h"

#include "base/Customization.h"
#include "base/PlayerSkill.h"
#include "base/SavePlayerPos.h"
#include "base/SavePlayerStatistic.h"
#include "base/SavePlayerStats.h"

#include "base/DropBox.h"
#include "base/ItemUnlockSave.h"
#include "base/PlayerItemsTemplate.h"
#include "base/SavePlayerItems.h"

#include "base/SavePlayerPet.h"
#include "core/SaveWeather.h"
#include "base/ChestInteract.h"
#include "base/TutorialQuestSteps.h"
#include "base/ActivatorSave.h"
#include "base/QuestProgress.h"
#include "base/BuildingTemplate.h"
#include "base/ResourceDespawed.h"

#include "core/SerializableQuaternion.h"
#include "core/SerializableVector3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The root record of a save slot. The member list, its order and the types are the slot file's
/// layout: every file carries all 46 members, whatever is null. Members a stream lacks decode as
/// 0, false or null, never as the defaults below.
struct SaveLoad {
    static constexpr std::string_view binaryClass = "SaveLoad";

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
    std::optional<SaveWeather> Weather;
    bool isFirst = false;
    std::int32_t Deads = 0;
    std::int32_t Kills = 0;
    std::int32_t Builds = 0;
    std::int32_t DaysCount = 0;
    std::int32_t CraftItem = 0;
    bool TutorialQuest = true;
    bool QuestFirstLook = false;
    std::int32_t TutorialStep = -1;
    Verdane::Interface::Game::Tutorial::AppleQuestTutorialStep AppleQuestTutorialStep{-1};
    Verdane::Interface::Game::Tutorial::EnergyQuestTutorialStep EnergyQuestTutorialStep{-1};
    Verdane::Interface::Game::Tutorial::RopeQuestTutorialStep RopeQuestTutorialStep{-1};
    Verdane::Interface::Game::Tutorial::BonfireQuestTutorialStep BonfireQuestTutorialStep{-1};
    Verdane::Interface::Game::Tutorial::HuntQuestTutorialStep HuntQuestTutorialStep{-1};
    Verdane::Interface::Game::Tutorial::DinoQuestTutorialStep DinoQuestTutorialStep{-1};
    std::optional<std::vector<Verdane::Interface::Game::Quests::QuestProgress>> questProgress;
    std::optional<std::vector<ResourceDespawed>> despawnResource;
    std::optional<std::vector<ResourceDespawed>> despawnAnimals;
    std::optional<std::vector<ResourceDespawed>> despawnBuilding;
    std::optional<std::vector<ResourceDespawed>> despawnChest;
    std::optional<std::map<std::int32_t, ChestInteract>> interactChest;
    std::optional<std::map<std::int32_t, Verdane::Building::BuildingTemplate>> buildings;
    std::optional<std::map<std::int32_t, DropBox>> boxs;
    std::optional<std::map<std::int32_t, DropBox>> chests;
    std::optional<std::vector<Verdane::Incendent::ActivatorSave>> activators;
    std::optional<SavePlayerPet> playerPet = SavePlayerPet{};
    std::optional<SavePlayerPetCollection> petCollection = SavePlayerPetCollection{};
    std::optional<SaveGameDifficult> gameDifficult;
    std::optional<SavePlayerStatistic> playerStatistic = SavePlayerStatistic{};
    std::optional<SavePlayerStats> playerStatsArray = SavePlayerStats{};
    std::optional<std::vector<ItemUnlockSave>> unlocks;
    std::optional<Customization> customization;
    // Member 46, iapHistory, is always written as null and skipped on read.

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("version", self.version);
        f("playerPos", self.playerPos);
        f("diePosition", self.diePosition);
        f("bedPosition", self.bedPosition);
        f("playerPosition", self.playerPosition);
        f("playerRotation", self.playerRotation);
        f.list("PlayerItems", self.PlayerItems);
        f.array("fastItems", self.fastItems);
        f.array("playerSkills", self.playerSkills);
        f("BagSize", self.BagSize);
        f("time", self.time);
        f("currentHour", self.currentHour);
        f("Weather", self.Weather);
        f("isFirst", self.isFirst);
        f("Deads", self.Deads);
        f("Kills", self.Kills);
        f("Builds", self.Builds);
        f("DaysCount", self.DaysCount);
        f("CraftItem", self.CraftItem);
        f("TutorialQuest", self.TutorialQuest);
        f("QuestFirstLook", self.QuestFirstLook);
        f("TutorialStep", self.TutorialStep);
        f("AppleQuestTutorialStep", self.AppleQuestTutorialStep);
        f("EnergyQuestTutorialStep", self.EnergyQuestTutorialStep);
        f("RopeQuestTutorialStep", self.RopeQuestTutorialStep);
        f("BonfireQuestTutorialStep", self.BonfireQuestTutorialStep);
        f("HuntQuestTutorialStep", self.HuntQuestTutorialStep);
        f("DinoQuestTutorialStep", self.DinoQuestTutorialStep);
        f.list("questProgress", self.questProgress);
        f.list("despawnResource", self.despawnResource);
        f.list("despawnAnimals", self.despawnAnimals);
        f.list("despawnBuilding", self.despawnBuilding);
        f.list("despawnChest", self.despawnChest);
        f.dictionary("interactChest", self.interactChest);
        f.dictionary("buildings", self.buildings);
        f.dictionary("boxs", self.boxs);
        f.dictionary("chests", self.chests);
        f.list("activators", self.activators);
        f("playerPet", self.playerPet);
        f("petCollection", self.petCollection);
        f("gameDifficult", self.gameDifficult);
        f("playerStatistic", self.playerStatistic);
        f("playerStatsArray", self.playerStatsArray);
        f.list("unlocks", self.unlocks);
        f("customization", self.customization);
        f.nullClass("iapHistory", "IAPHistorySave");
    }

    /// Stores the player's pose at the save.
    void SetPlayer(float x, float y, float z, float rx, float ry, float rz, float rw);
    /// Replaces PlayerItems by the live stacks' stored form, in order, equipped flags kept.
    void SetPlayerItems(const std::vector<std::unique_ptr<PlayerItemsTemplate>>& items);
    /// Takes the memory of an earlier record's largest lists, emptied, so filling this one
    /// reuses it instead of touching fresh pages at every save. Only lists every save writes
    /// (the stacks and the two despawn lists), so an empty list never stands for a missing one.
    void ReuseListsOf(SaveLoad& earlier);

    /// The record's statistic as a live one. A record from before the statistic sub-record gets
    /// one built from its top-level counters, kept in the record so the next save writes it.
    PlayerStatistic GetStatistic();
    /// The statistic sub-record, or for an older record one built from its top-level counters.
    SavePlayerStatistic StatisticRecord() const;
    /// Played seconds of that statistic.
    std::int64_t GetStatisticTime();
    /// "time: T v: V, items: N" for the log.
    std::string ToString() const;
};
