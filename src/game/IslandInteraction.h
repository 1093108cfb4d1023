#pragma once

#include "hud/InteractionWorld.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

namespace engine {
class GameObject;
}

class PlayerAutoTarget;

/// The action button's view of the island: the interactable objects in the player's trigger
/// volume; the resources with their kinds' tools and the hub's gathering hits; the creatures and
/// the hub's strikes; the skill altars and the world activators (on the object or its parent)
/// as the objects a hand action uses. It sits on the player and stands for the world while it
/// is enabled.
class IslandInteraction final : public engine::Component, public InteractionWorld {
public:
    engine::Ref<PlayerAutoTarget> autoTarget;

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
    /// A bed: the object carries the save point.
    bool IsSavePoint(engine::GameObject& object) override;
    bool IsActivable(engine::GameObject& object) override;
    void Activate(engine::GameObject& object) override;
    /// The player's trigger volume first reached the object: an activator there is found.
    static void Found(engine::GameObject& object);

private:
    std::vector<engine::GameObject*> m_near;
};
