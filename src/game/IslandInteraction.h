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

/// The action button's view of the island as it stands: the interactable objects around the
/// player, found by a sphere query about the player each time the button looks (at most once a
/// frame), and the player chests, crafting places and drop bags among them. Resources,
/// creatures, save points and activators come with their own subsystems, which take over the
/// rest of the interface. It sits on the player and stands for the world while it is enabled.
class IslandInteraction final : public engine::Component, public InteractionWorld {
public:
    /// How far from the player objects count as near.
    static constexpr float kRadius = 8;

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<engine::GameObject*>& Resources() override;
    engine::GameObject* GetResource() override;
    void RemoveResource(engine::GameObject* target) override;

private:
    void refresh();
    std::vector<engine::GameObject*> m_near;
    std::vector<engine::Collider*> m_found;
    std::int64_t m_frame = -1;
};
