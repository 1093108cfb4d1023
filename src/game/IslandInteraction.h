#pragma once

#include "hud/InteractionWorld.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

/// The action button's view of the island: the interactable objects around the player, found by
/// a sphere query about the player each time the button looks (at most once a frame); the
/// resources with their kinds' tools and the hub's gathering hits; the creatures and the hub's
/// strikes. Save points and activators are not part of the island yet. It sits on the player
/// and stands for the world while it is enabled.
class IslandInteraction final : public engine::Component, public InteractionWorld {
public:
    /// How far from the player objects count as near.
    static constexpr float kRadius = 8;

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<engine::GameObject*>& Resources() override;
    engine::GameObject* GetResource() override;
    void RemoveResource(engine::GameObject* target) override;
    std::optional<WeaponType> ResourceTool(int typeId) override;
    void ResourceHit(UniqueObject& resource, WeaponType tool) override;
    void ResourceGather(UniqueObject& resource, int typeId) override;
    bool IsResource(engine::GameObject& object) override;
    bool IsAnimal(engine::GameObject& object) override;
    void PlayerAttackAnimals(UniqueObject& creature) override;

private:
    void refresh();
    std::vector<engine::GameObject*> m_near;
    std::vector<engine::Collider*> m_found;
    std::int64_t m_frame = -1;
};
