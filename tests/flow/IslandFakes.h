/*
 * Stands in for the parts of the island that saving and loading touch, so a test can run them
 * without a world. Creating an IslandFakes installs one fake behind each interface, and destroying
 * it uninstalls them all. Fakes that hold saved data give it out through FillSave and take it back
 * through Load, while steps whose order matters add a line to one shared journal. A test sets the
 * fields, runs a save or load, then compares the fields and the journal.
 */
#pragma once

#include "base/AnimalsManager.h"
#include "base/PlayerPets.h"
#include "base/SaveLoad.h"
#include "base/PlayerHud.h"
#include "base/PlayerScene.h"
#include "base/ActivatorRegistry.h"
#include "base/BuildingRegistry.h"
#include "base/DespawnedObjects.h"
#include "world/WorldCellLoader.h"

#include <string>
#include <vector>

/// What the save manager reaches of the island: each neighbour a fake that holds what a save
/// keeps and writes every call into one shared journal, so the order of the steps shows.
struct IslandFakes {
    std::vector<std::string> journal;

    struct Scene final : PlayerScene {
        // Points back to the owner, because a nested struct has no access of its own to the
        // enclosing object. The IslandFakes constructor sets it, and journaling before that would
        // go through a null pointer.
        IslandFakes* f = nullptr;
        glm::vec3 at{0, 0, 0};
        glm::quat turn{1, 0, 0, 0};
        Pose entry{{7, 1, 7}, {0.f, 0.f, 1.f, 0.f}};
        int blocks = 0; ///< held input: +1 per Block, -1 per Unblock
        glm::vec3 position() const override { return at; }
        glm::quat rotation() const override { return turn; }
        void Teleport(const glm::vec3& p, const glm::quat& r) override {
            at = p;
            turn = r;
            f->journal.push_back("teleport");
        }
        // Blocking is counted and not journaled. A count of 0 after an operation means that each
        // block was matched by an unblock.
        void Block() override { ++blocks; }
        void Unblock() override { --blocks; }
        void ClearWaterFlags() override { f->journal.push_back("water flags"); }
        void StunAutoTargets(float seconds) override {
            // The cast drops any fraction, so 2.5 seconds would be written as "stun 2".
            f->journal.push_back("stun " + std::to_string(int(seconds)));
        }
        Pose EnterPoint() const override { return entry; }
    } scene;

    struct Hud final : PlayerHud {
        IslandFakes* f = nullptr;
        void OnGroundEnter() override { f->journal.push_back("on ground"); }
        void HideUnderwater() override { f->journal.push_back("underwater off"); }
        void HideGameMenu() override { f->journal.push_back("menu off"); }
        void HideDeathPanel() override { f->journal.push_back("death panel off"); }
        void ShowQuestMenu() override { f->journal.push_back("quest menu"); }
    } hud;

    struct Pets final : PlayerPets {
        IslandFakes* f = nullptr;
        SavePlayerPet pet;
        SavePlayerPetCollection collection;
        bool riding = false;
        // An id of 0 means that there is no pet, which is why the constructor and Reset both write
        // it explicitly.
        bool IsInit() const override { return pet.id != 0; }
        bool isRiding() const override { return riding; }
        void TakeScenePose() override { f->journal.push_back("pet pose"); }
        void PetDie() override { f->journal.push_back("pet die"); }
        void PetDieClose() override { f->journal.push_back("pet close"); }
        void PanelPetDie() override { f->journal.push_back("pet panel die"); }
        void Saddle() override { f->journal.push_back("saddle"); }
        void UnSaddle() override { f->journal.push_back("unsaddle"); }
        void FillSave(SaveLoad& r) const override {
            r.playerPet = pet;
            r.petCollection = collection;
        }
        // A save without pet data loads as default values, so nothing of the previous pet stays
        // behind. The load is journaled; FillSave and Reset are not.
        void Load(const SaveLoad& r) override {
            pet = r.playerPet.value_or(SavePlayerPet{});
            collection = r.petCollection.value_or(SavePlayerPetCollection{});
            f->journal.push_back("pet load");
        }
        void Reset() override {
            pet = {};
            pet.id = 0;
            collection = {};
        }
    } pets;

    struct Despawns final : DespawnedObjects {
        IslandFakes* f = nullptr;
        // One type serves both resources and animals, and the kind at the front of each line tells
        // them apart, as in "resources hide" and "animals show". Getting and setting the list
        // leaves no line.
        std::string kind;
        std::vector<ResourceDespawed> list;
        std::vector<ResourceDespawed> GetDespawed() override { return list; }
        void SetDespawed(const std::vector<ResourceDespawed>& l) override { list = l; }
        void HideDespawned() override { f->journal.push_back(kind + " hide"); }
        void ShowDespawned() override { f->journal.push_back(kind + " show"); }
    } resources, animals;

    struct Creatures final : AnimalsManager {
        IslandFakes* f = nullptr;
        void ClearHealth() override { f->journal.push_back("creatures unhurt"); }
    } creatures;

    struct Pieces final : BuildingRegistry {
        IslandFakes* f = nullptr;
        Buildings placed;
        std::vector<ResourceDespawed> despawnList;
        void FillSave(SaveLoad& r) const override {
            r.buildings = placed;
            r.despawnBuilding = despawnList;
        }
        // A part missing from the save empties the matching field, so pieces placed before the
        // load do not survive it.
        void Load(const SaveLoad& r) override {
            placed = r.buildings.value_or(Buildings{});
            despawnList = r.despawnBuilding.value_or(std::vector<ResourceDespawed>{});
        }
    } buildings;

    struct Activators final : ActivatorRegistry {
        std::vector<Verdane::Incendent::ActivatorSave> saved;
        void FillSave(SaveLoad& r) const override { r.activators = saved; }
        void Load(const SaveLoad& r) override {
            saved = r.activators.value_or(std::vector<Verdane::Incendent::ActivatorSave>{});
        }
    } activators;

    struct Cells final : WorldCellLoader {
        IslandFakes* f = nullptr;
        void UpdateCells(bool square) override { f->journal.push_back(square ? "cells square" : "cells"); }
    } cells;

    // The back pointers and kinds are filled in before anything is installed, so a fake is ready
    // for its first call. The activators get no back pointer because they write nothing to the
    // journal.
    IslandFakes() {
        scene.f = hud.f = pets.f = resources.f = animals.f = creatures.f = buildings.f = cells.f = this;
        resources.kind = "resources";
        animals.kind = "animals";
        pets.pet.id = 0;
        PlayerScene::Install(&scene);
        PlayerHud::Install(&hud);
        PlayerPets::Install(&pets);
        DespawnedObjects::InstallResources(&resources);
        DespawnedObjects::InstallAnimals(&animals);
        AnimalsManager::Install(&creatures);
        BuildingRegistry::Install(&buildings);
        ActivatorRegistry::Install(&activators);
        WorldCellLoader::Install(&cells);
    }
    // Uninstalls everything before the members are destroyed, so no interface is left pointing at
    // a fake that is gone.
    ~IslandFakes() {
        PlayerScene::Install(nullptr);
        PlayerHud::Install(nullptr);
        PlayerPets::Install(nullptr);
        DespawnedObjects::InstallResources(nullptr);
        DespawnedObjects::InstallAnimals(nullptr);
        AnimalsManager::Install(nullptr);
        BuildingRegistry::Install(nullptr);
        ActivatorRegistry::Install(nullptr);
        WorldCellLoader::Install(nullptr);
    }
    // A copy's fakes would still write to the first object's journal, and destroying the copy
    // would uninstall the first object's fakes.
    IslandFakes(const IslandFakes&) = delete;
    IslandFakes& operator=(const IslandFakes&) = delete;
};
