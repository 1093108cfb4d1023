#pragma once

#include "engine/objects/Component.h"

#include <string>

class DropBox;
struct EventDropItemDestroy;

/// The life of one bag in the world, on the bag's object: it binds the record, counts its life
/// time down once a second of game time, removes the bag when the time is up, and takes the
/// object away when its bag goes. A death bag's removal clears the player's grave.
class DropBoxObject : public engine::Component {
public:
    /// The full life of bags shown with this template (0 or less: no countdown).
    int lifeTimeSeconds = 0;
    /// This is the template of death bags.
    bool death = false;

    /// Binds the bag. A quest bag never counts down; any other starts at the full life time
    /// unless it comes back from a save with time left.
    void Set(DropBox* box);
    /// A frame's game time; each whole second is one tick of the countdown.
    void Advance(float deltaTime);
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    int id() const { return m_id; }
    DropBox* dropBoxData() const { return m_box; }
    bool destroyed() const { return m_destroyed; }
    /// The marker's countdown text, minutes ":" two-digit seconds; empty before the first tick.
    const std::string& timerText() const { return m_timerText; }

private:
    void OnDropItemDestroy(const EventDropItemDestroy& e);
    void tick();

    int m_id = 0;
    DropBox* m_box = nullptr;
    float m_timer = 0;
    bool m_destroyed = false;
    bool m_listening = false;
    std::string m_timerText;
};
