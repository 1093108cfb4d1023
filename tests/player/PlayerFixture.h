#pragma once

#include "MemoryGamesProgress.h"

#include "base/TutorialController.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"
#include "player/StatEffect.h"
#include "base/PlayerActionLog.h"
#include "base/BuildingRegistry.h"

#include "base/DropBox.h"
#include "items/DropBoxManager.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "base/LoadSaveHelper.h"

#include "engine/testing/Harness.h"

#include <map>
#include <string>
#include <vector>

/// Records what the hub says on the bus: toasts, drops (turned into bags at the origin, as the
/// scene's drop component would), deaths and the stat messages.
class PlayerBus {
public:
    PlayerBus() {
        auto& bus = Events::instance();
        bus.AddListener<EventSystemMsg>(this, &PlayerBus::toast);
        bus.AddListener<EventPlayerDropItem>(this, &PlayerBus::drop);
        bus.AddListener<EventPlayerDie>(this, &PlayerBus::die);
        bus.AddListener<EventUpdateHP>(this, &PlayerBus::hp);
        bus.AddListener<EventTutorialNextStep>(this, &PlayerBus::next);
    }
    ~PlayerBus() {
        auto& bus = Events::instance();
        bus.RemoveListener<EventSystemMsg>(this, &PlayerBus::toast);
        bus.RemoveListener<EventPlayerDropItem>(this, &PlayerBus::drop);
        bus.RemoveListener<EventPlayerDie>(this, &PlayerBus::die);
        bus.RemoveListener<EventUpdateHP>(this, &PlayerBus::hp);
        bus.RemoveListener<EventTutorialNextStep>(this, &PlayerBus::next);
    }
    PlayerBus(const PlayerBus&) = delete;
    PlayerBus& operator=(const PlayerBus&) = delete;

    std::vector<std::string> toasts;
    std::vector<std::string> toastIcons; ///< the icon name of each toast, empty for a plain one
    /// One entry per drop message: its kind and the dropped records as they arrived.
    std::vector<std::pair<DropBoxDropType, std::vector<SavePlayerItems>>> drops;
    std::vector<PlayerDeathReason> deaths;
    int hpMessages = 0;
    int nextSteps = 0;
    bool bagDrops = true; ///< drops become bags in the hub's manager

private:
    void toast(const EventSystemMsg& e) {
        toasts.push_back(e.msg);
        toastIcons.push_back(e.iconName);
    }
    void drop(const EventPlayerDropItem& e) {
        drops.emplace_back(e.dropType, *e.items);
        if (bagDrops) MyPlayer::instance().dropBox.PlayerDropItem(*e.items, {0, 0, 0}, e.dropType);
    }
    void die(const EventPlayerDie& e) { deaths.push_back(e.reason); }
    void hp(const EventUpdateHP&) { ++hpMessages; }
    void next(const EventTutorialNextStep&) { ++nextSteps; }
};

struct FakeActionLog : PlayerActionLog {
    std::vector<PlayerAction> actions;
    void AddAction(const PlayerAction& a) override { actions.push_back(a); }
};

struct FakeScene : PlayerScene {
    std::vector<bool> poses;
    int looks = 0;
    bool inWater = false;
    bool InWater() const override { return inWater; }
    void SetDeathPose(bool dead) override { poses.push_back(dead); }
    void ApplyCustomization(const Customization&) override { ++looks; }
};

struct FakeTutorial : TutorialController {
    int rope = 0, bonfire = 0;
    std::vector<int> questSteps;
    void NextStepRope() override { ++rope; }
    void NextStepBonFire() override { ++bonfire; }
    void SetQuestStep(int s) override { questSteps.push_back(s); }
};

struct FakeBuildings : BuildingRegistry {
    std::map<int, int> placed; ///< building id -> item id
    int nextId = 100;
    void BuildingSpawn(int itemId, int, const glm::vec3&, int) override { placed[nextId++] = itemId; }
    int GetTemplate(int id) const override {
        auto it = placed.find(id);
        return it != placed.end() ? it->second : 0;
    }
    void BuildingDespawn(int id) override { placed.erase(id); }
};

/// A headless engine with small item, recipe and default tables, a fresh hub and fakes for the
/// neighbours the hub reaches.
class PlayerFixture {
public:
    explicit PlayerFixture(const std::string& items, const std::string& recipes = "");
    ~PlayerFixture();
    PlayerFixture(const PlayerFixture&) = delete;
    PlayerFixture& operator=(const PlayerFixture&) = delete;

    MyPlayer& hub() { return MyPlayer::instance(); }
    /// The counts of the hub's stacks, in list order.
    std::vector<int> counts() const;

    engine::testing::Harness h;
    FakeActionLog log;
    FakeScene scene;
    FakeTutorial tutorial;
    FakeBuildings buildings;
    MemoryGamesProgress service;
};

/// An item table of the given elements under the game's durability lists.
std::string playerItemTable(const std::string& items, const std::string& effects = "");
