#pragma once

#include "core/ParseObjects.h"
#include "base/PayoutSession.h"
#include "base/LoadSaveHelper.h"
#include "base/PlayerActionLog.h"
#include "items/ItemUnlockManager.h"

#include "engine/testing/Harness.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

/// An island as the payout path sees it: records what reaches the inventory, the owned creatures
/// and the slot save.
struct FakeIsland : PayoutSession {
    bool island = true;
    bool room = true;
    bool petsTaken = true;
    std::vector<std::pair<std::string, int>> items;
    std::vector<std::string> pets;
    int saves = 0;

    bool OnIsland() const override { return island; }
    glm::vec2 PlayerXZ() const override { return {3, 4}; }
    bool HasRoom(const std::vector<ShopTemplateActionsItems>&) const override { return room; }
    void AddItems(const std::vector<ShopTemplateActionsItems>& goods) override {
        for (const auto& g : goods)
            items.emplace_back(g.name, g.amount);
    }
    bool AddPets(const std::vector<ShopTemplateActionsPet>& goods) override {
        if (!petsTaken) return false;
        for (const auto& g : goods)
            pets.push_back(g.name);
        return true;
    }
    void SaveSlot() override { ++saves; }
};

struct RecordingLog : PlayerActionLog {
    std::vector<PlayerAction> records;
    void AddAction(const PlayerAction& a) override { records.push_back(a); }
};

/// The shop's item page lists every entry while it lives, as where item unlocks are off.
struct CatalogueOpen {
    CatalogueOpen() : version(ItemUnlockManager::lastVersion) { ItemUnlockManager::lastVersion = 0; }
    ~CatalogueOpen() { ItemUnlockManager::lastVersion = version; }
    CatalogueOpen(const CatalogueOpen&) = delete;
    CatalogueOpen& operator=(const CatalogueOpen&) = delete;
    int version;
};

/// A headless engine with a fresh data folder, the fake island and the recording log installed.
struct EconomyEnv {
    EconomyEnv() {
        ParseObjects::instance().clearAll();
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("tessarine-economy-" + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        PayoutSession::Install(&island);
        PlayerActionLog::Install(&log);
    }
    ~EconomyEnv() {
        PayoutSession::Install(nullptr);
        PlayerActionLog::Install(nullptr);
        Verdane::LoadSaveHelper::WaitForWrites();
        ParseObjects::instance().clearAll();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    engine::testing::Harness h;
    std::filesystem::path folder;
    FakeIsland island;
    RecordingLog log;
};
