/*
 * Builds one filled save record from fixed literals and returns it by value. sampleSave writes
 * simple members straight onto the root, while chests, buildings, drop boxes and pets are built as
 * locals and then copied in, so a change to a local after its copy would not reach the result. The
 * chest, building and drop-box maps use the record's own id as the key. A literal changed here
 * stops matching the peer until the same change is made there.
 */
#pragma once

// The whole slot root record with every member filled; the peer builds the same values.

#include "base/SaveLoad.h"

namespace probe {

inline SaveLoad sampleSave() {
    namespace T = Verdane::Interface::Game::Tutorial;
    // Record names are looked up from inside probe first. SlotRecords.h declares some of the same
    // names there, such as DropBox, so including it ahead of this header would bind them to the
    // wrong types.
    SaveLoad s;
    s.version = 460;
    // Has to precede the writes through playerPos below. bedPositions is then dereferenced without
    // being assigned, so it relies on SavePlayerPos{} giving it a value.
    s.playerPos = SavePlayerPos{};
    s.playerPos->islandId = 2;
    s.playerPos->diePosition = SerializableVector3(1, 2, 3);
    (*s.playerPos->bedPositions)[2] = SerializableVector3(5, 6, 7);
    (*s.playerPos->bedPositions)[0] = SerializableVector3(-1, 0, 1);
    s.diePosition = SerializableVector3(1, 2, 3);
    s.bedPosition = SerializableVector3(-1, 0, 1);
    s.playerPosition = SerializableVector3(10.5f, 2, -3.25f);
    s.playerRotation = SerializableQuaternion(0, 0.7071068f, 0, 0.7071068f);
    s.PlayerItems = std::vector<SavePlayerItems>{{101, 1, 5, -1, false}, {202, 2, 1, 350, true}};
    s.fastItems = std::vector<std::int32_t>{1, 2, 0, 0, 0, 0};
    s.playerSkills = std::vector<PlayerSkill>(3);
    // Each entry differs, so swapped elements show up: power runs 20, 21, 22 and only index 1 is
    // active.
    for (int i = 0; i < 3; ++i) {
        PlayerSkill& k = (*s.playerSkills)[std::size_t(i)];
        k.active = i == 1;
        k.enabled = false;
        k.power = 20.0f + float(i);
        k.energy = k.coolDown = k.time = 20;
    }
    s.BagSize = 24;
    s.time = 3600;
    s.currentHour = 19.5f;
    s.Weather = SaveWeather{};
    s.Weather->Clouds = SkyCloudType::Broken;
    s.Weather->Weather = SkyWeatherType::Storm;
    s.Weather->isRainNow = true;
    s.Weather->countWeather = 3;
    s.Weather->rainintensity = 0.5f;
    s.isFirst = true;
    s.Deads = 1;
    s.Kills = 2;
    s.Builds = 3;
    s.DaysCount = 4;
    s.CraftItem = 5;
    s.TutorialQuest = true;
    s.QuestFirstLook = true;
    s.TutorialStep = 7;
    s.AppleQuestTutorialStep = T::AppleQuestTutorialStep(10);
    s.EnergyQuestTutorialStep = T::EnergyQuestTutorialStep(-1);
    s.RopeQuestTutorialStep = T::RopeQuestTutorialStep(2);
    s.BonfireQuestTutorialStep = T::BonfireQuestTutorialStep(9);
    s.HuntQuestTutorialStep = T::HuntQuestTutorialStep(5);
    s.DinoQuestTutorialStep = T::DinoQuestTutorialStep(8);
    s.questProgress = std::vector<Verdane::Interface::Game::Quests::QuestProgress>{{3, 1, 4, true}};
    s.despawnResource = std::vector<ResourceDespawed>{{11, 3600, 0}};
    // The cast comes before the shift because a 32-bit 1 cannot be shifted by 40. The result,
    // 1099511627776, also proves that the time keeps more than 32 bits.
    s.despawnAnimals = std::vector<ResourceDespawed>{{12, std::int64_t(1) << 40, 2}};
    s.despawnBuilding = std::vector<ResourceDespawed>{{13, 7, 1}};
    // Present but empty, which is a different state from a list that was never set.
    s.despawnChest = std::vector<ResourceDespawed>{};
    ChestInteract chest;
    chest.type = 1;
    chest.objectUniqueId = 77;
    chest.isOpen = true;
    chest.items = std::vector<SavePlayerItems>{{5, 0, 2, 0, false}};
    chest.money = ChestTemplateMoney{0, 50};
    s.interactChest = std::map<std::int32_t, ChestInteract>{{77, chest}};
    Verdane::Building::BuildingTemplate b;
    b.buildingUniqueId = 900001;
    b.islandId = 1;
    b.buildingId = 400;
    b.childId = -1;
    b.pos = SerializableVector3(4, 0, 4);
    b.heading = 90;
    b.currentHp = 100;
    s.buildings = std::map<std::int32_t, Verdane::Building::BuildingTemplate>{{900001, b}};
    DropBox bag;
    bag.id = 5;
    bag.islandId = 1;
    bag.position = SerializableVector3(1, 1, 1);
    bag.items = std::vector<SavePlayerItems>{{101, 0, 3, 50, false}};
    bag.lifeTime = 300;
    bag.restartTimer(true);
    bag.dropType = DropBoxDropType::death;
    s.boxs = std::map<std::int32_t, DropBox>{{5, bag}};
    // Only the id and drop type are set, so this box carries defaults in its other members, unlike
    // the bag above.
    DropBox box;
    box.id = 500;
    box.dropType = DropBoxDropType::manual;
    s.chests = std::map<std::int32_t, DropBox>{{500, box}};
    s.activators = std::vector<Verdane::Incendent::ActivatorSave>{{31, 1, 4, true, false}};
    // Written through without an assignment, so a new SaveLoad must already hold a pet. The same
    // goes for petCollection, playerStatistic and playerStatsArray, whereas gameDifficult is
    // assigned first.
    s.playerPet->color = NPCColorEnum::BLUE;
    s.playerPet->position = SerializableVector3(2, 0, 2);
    s.playerPet->HP = 80;
    s.playerPet->isRiding = true;
    TamePetsInfo pet;
    pet.HP = 80;
    pet.buyColor = std::vector<NPCColorEnum>{NPCColorEnum::RED, NPCColorEnum::YELLOW};
    (*s.petCollection->pets)["Raptor"] = pet;
    s.gameDifficult = SaveGameDifficult{};
    s.gameDifficult->difficult = Difficult::HARD;
    SavePlayerStatistic& st = *s.playerStatistic;
    st.time = 3600;
    st.daysCount = 4;
    st.Deads = 1;
    st.Kills = 2;
    st.Builds = 3;
    st.CraftItem = 5;
    st.GetDamage = 12.5f;
    (*st.KillsDict)[7] = 2;
    (*st.CreateDict)["Rope"] = 3;
    s.playerStatsArray->playerStats = std::map<StatEnum, float>{{StatEnum::HP, 75}, {StatEnum::FOOD, 50}};
    StatEffectSave e;
    e.name = "Speed";
    e.timeLeft = 30;
    s.playerStatsArray->effects = std::vector<StatEffectSave>{e};
    s.unlocks = std::vector<ItemUnlockSave>{{101, 5, 1}};
    s.customization = Customization{std::string("Ива"), 2, 4};
    return s;
}

} // namespace probe
