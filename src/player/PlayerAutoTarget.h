#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/TriggerListener.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

/// The things near the player that the player can act on: resources, creatures, drop bags, the
/// bed, chests and craft stations, and quest objects. It sits on a trigger volume that moves
/// with the player; objects join and leave the list as their colliders enter and leave it.
class PlayerAutoTarget : public engine::Component, public engine::TriggerListener {
public:
    /// The nearby targets in the order they entered, each once.
    std::vector<engine::Ref<engine::GameObject>> Resources;
    /// Told when a quest object comes into reach (its activator marks itself found).
    std::function<void(engine::GameObject&)> onFound;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// The nearest live entry within 60 degrees of the player's facing; else the first live
    /// one; none for an empty list. Destroyed and switched-off entries are dropped on the way.
    engine::GameObject* GetResource();
    void RemoveResource(engine::GameObject* target);
    void ForEachTarget(const std::function<void(engine::GameObject&)>& action);

    static constexpr float kConeDegrees = 60;

private:
    bool listed(const engine::GameObject& o) const;
};
