#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/TriggerListener.h"

#include <string>
#include <vector>

struct EventPlayerTeleport;
namespace engine {
class GameObject;
class SphereCollider;
} // namespace engine

/// The zone in which a creature notices its targets: a sphere trigger that keeps the objects of
/// the target tags inside it, in order of entry, and picks the nearest.
class AnimalsAutoTarget final : public engine::Component, public engine::TriggerListener {
public:
    std::vector<engine::Ref<engine::GameObject>> Resources;
    std::vector<std::string> Targets{"Player"};

    /// The zone's radius in world units, whatever its parents' scale.
    void SetRadius(float radius);
    /// The nearest live candidate; each one gone, inactive, dead, or (limit above 0) farther from
    /// the player than the limit's square root is dropped. Ties go to the earliest entry.
    engine::GameObject* GetTaret(float playerDistanceLimitSqr);
    void Remove(engine::GameObject* candidate);
    /// Enters a candidate as the trigger would (tests and hand-placed targets).
    void Enter(engine::GameObject& other);
    void Exit(engine::GameObject& other);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Start() override;
    void OnDestroy() override;

private:
    void ActionTeleport(const EventPlayerTeleport&);
    engine::SphereCollider* zone();
    engine::SphereCollider* m_zone = nullptr;
    bool m_listening = false;
};
