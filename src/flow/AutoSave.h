#pragma once

#include "core/TimedUpdate.h"

#include "engine/objects/Component.h"

#include <cstdint>
#include <functional>
#include <optional>

struct EventClaimQuest;
struct EventPlayerDie;
struct EventUpdateBalance;
struct EventOfferBuy;

class SaveManager;

/// Saves the game on its own: shortly after something worth keeping happens (a quest reward, a
/// death, a large change of money, a purchase), and otherwise on a timer, at most every two
/// minutes. Delays and the timer count real time, so they run on while the game is paused.
/// Every save it makes is split, with the cloud copy.
class AutoSave : public engine::Component {
public:
    static constexpr float MIN_TIME = 59;  ///< period of the timer check
    static constexpr float MAX_TIME = 120; ///< least time between two timer saves

    SaveManager* saveManager = nullptr;
    std::int64_t lastSave = 0; ///< wall-clock seconds of the last autosave or (re)start
    bool isInit = false;
    float saveDelay = 0; ///< seconds left until a pending save; 0 or less: none pending
    std::optional<TimedUpdate> timedUpdate;

    /// How a save is made; by default the save manager's split save with the cloud copy.
    std::function<void()> saveAction;
    /// Whether the player is in a menu (no action save then); by default the player hub's flag.
    std::function<bool()> inMenu;

    /// After a load or a new game: the count restarts now, and the triggers are set up once.
    void Load();
    void Init();
    void Save(std::int64_t time);
    void Save();
    void DelayedSave(float seconds) { saveDelay = seconds; }
    void ActionSave();

    void Update() override;
    void OnDisable() override;

private:
    void Timed();
    void onClaimQuest(const EventClaimQuest&);
    void onPlayerDie(const EventPlayerDie&);
    void onUpdateBalance(const EventUpdateBalance&);
    void onOfferBuy(const EventOfferBuy&);
    bool m_subscribed = false;
};
