/*
 * Fills a SlotProbe with fixed values picked for their edge cases and returns it by value. Three
 * members, despawnChest, interactChest and note, are never assigned and stay null, next to others
 * that are set but empty. Assigning any of them would remove the null case for its kind.
 */
#pragma once

#include "interop/SlotRecords.h"

namespace probe {

/// The sample both peers build: every kind of member, lists with spare capacity, shared strings,
/// a never-filled dictionary and non-ASCII text.
inline SlotProbe sampleSlot() {
    SlotProbe s;
    s.version = 460;
    s.diePosition = {1.5f, -2.25f, 1e-3f};
    s.playerRotation = {0.f, 0.7071068f, 0.f, 0.7071068f};
    s.PlayerItems =
        std::vector<SavePlayerItems>{{101, 1, 5, -1, false}, {202, 2, 1, 350, true}, {303, 3, 99, 0, false}};
    s.fastItems = std::vector<std::int32_t>{1, 0, 2, 0, 0, -7};
    s.loot = std::vector<SavePlayerItems>{{7, 0, 2, 10, false}};
    s.names = std::vector<std::string>{"Stone", "Wood", "Stone", "Камень"};
    // Too large for 32 bits, so a narrowed read would change it.
    s.time = 1234567890123LL;
    s.currentHour = 12.f;
    s.ratio = 0.1;
    s.isFirst = true;
    // Above 127: read as a signed byte it would come back as -56.
    s.flags = 200;
    s.TutorialStep = -1;
    s.appleStep = static_cast<AppleQuestTutorialStep>(-1);
    s.despawnResource =
        std::vector<ResourceDespawed>{{11, 3600, 0}, {12, 0, 1}, {13, -5, 2}, {14, 1LL << 40, 0}, {15, 7, 3}};
    s.despawnBuilding = std::vector<ResourceDespawed>{};
    s.path = std::vector<SerializableVector3>{{1, 2, 3}, {4, 5, 6}};
    DropBox bag;
    bag.id = 5;
    bag.islandId = -3;
    bag.position = {10.f, 0.5f, -20.f};
    bag.items = std::vector<SavePlayerItems>{{101, 0, 3, 50, false}};
    bag.lifeTime = 300;
    bag.restartTimer = true;
    bag.dropType = DropType::death;
    // Sets only id and dropType, so items stays null while the bag's list is filled.
    DropBox wheat;
    wheat.id = 9;
    wheat.dropType = DropType::wheat;
    s.boxs = std::map<std::int32_t, DropBox>{{5, bag}, {9, wheat}};
    s.chests = std::map<std::int32_t, DropBox>{};
    s.emptied = std::map<std::int32_t, DropBox>{};
    Customization a;
    a.charName = "Stone";
    a.skinColor = 3;
    Customization b;
    // The largest int32. charName is left unset, giving a null string inside a dictionary value.
    b.hairColor = 0x7fffffff;
    s.looks = std::map<std::string, Customization>{{"first", a}, {"second", b}};
    s.gameDifficult = SaveGameDifficult{Difficult::HARD};
    s.customization = Customization{std::string("Ива"), 2, 4};
    s.title = "Stone";
    // Set to an empty string, in contrast to note, which stays null.
    s.empty = "";
    return s;
}

} // namespace probe
