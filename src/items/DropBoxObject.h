#pragma once

#include <string>

class DropBox;
struct EventDropItemDestroy;

/// The life of one bag in the world, held by the bag's world object: it binds the record, counts
/// its life time down once a second of game time, removes the bag when the time is up, and
/// knows when its bag went away. A death bag's removal clears the player's grave.
class DropBoxObject {
public:
    /// `lifeTimeSeconds` is the full life of bags shown with this object's template (0 or less:
    /// no countdown); `death` marks the template of death bags.
    DropBoxObject(int lifeTimeSeconds, bool death);
    ~DropBoxObject();
    DropBoxObject(const DropBoxObject&) = delete;
    DropBoxObject& operator=(const DropBoxObject&) = delete;

    /// Binds the bag. A quest bag never counts down; any other starts at the full life time
    /// unless it comes back from a save with time left.
    void Set(DropBox* box);
    /// A frame's game time; each whole second is one tick of the countdown.
    void Update(float deltaTime);

    int id() const { return m_id; }
    bool destroyed() const { return m_destroyed; }
    /// The marker's countdown text, minutes ":" two-digit seconds; empty before the first tick.
    const std::string& timerText() const { return m_timerText; }

private:
    void OnDropItemDestroy(const EventDropItemDestroy& e);
    void tick();

    int m_lifeTimeSeconds;
    bool m_death;
    int m_id = 0;
    DropBox* m_box = nullptr;
    float m_timer = 0;
    bool m_destroyed = false;
    std::string m_timerText;
};
