#pragma once

#include "engine/objects/Component.h"

#include <string>

namespace engine {
class GameObject;
}

/// A loosed arrow: it flies straight where the screen's centre pointed, one physics step at a
/// time, and strikes the first solid thing in its way through the player hub, at most
/// LIVE_TIME seconds after it left; then it goes back to the pool.
class Bullet : public engine::Component {
public:
    static constexpr float LIVE_TIME = 5;
    static constexpr float kRadius = 0.1f;

    std::string itemName; ///< the arrow's item
    float power = 0;      ///< the damage
    float speed = 10;     ///< units per second
    float timer = 0;
    bool isMove = false;

    /// Starts the flight from the point with the arrow's name, at the bow's and arrow's attack.
    void StartMove(const engine::GameObject& startPoint, const std::string& name);
    void FixedUpdate() override;
    void OnEnable() override;

private:
    void putAway();
};
