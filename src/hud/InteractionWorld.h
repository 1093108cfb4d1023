#pragma once

#include "core/WeaponType.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}
class UniqueObject;

/// What the action button needs of the world and of the player's operations: the interactable
/// objects near the player (the player's trigger zone), a resource's tool, the hits, and the
/// world activators. The subsystems that own them install the real object; until then nothing
/// is near, no object is a resource and the hits do nothing, so the button swings at the air.
class InteractionWorld {
public:
    virtual ~InteractionWorld() = default;

    // The player's nearby-target list.
    /// The interactable objects in the player's trigger zone (may hold destroyed ones).
    virtual const std::vector<engine::GameObject*>& Resources() { return m_none; }
    /// The nearest active entry within 60 degrees of the player's facing, else the first, else none.
    virtual engine::GameObject* GetResource() { return nullptr; }
    virtual void RemoveResource(engine::GameObject* /*target*/) {}

    // Resources.
    /// The tool that gathers a resource of that type id (Hand, Axe, Pick); none without a template.
    virtual std::optional<WeaponType> ResourceTool(int /*typeId*/) { return std::nullopt; }
    /// The resource object's hit: its effect, or the wrong-tool toast.
    virtual void ResourceHit(UniqueObject& /*resource*/, WeaponType /*tool*/) {}
    /// The player's gathering of the resource: damage, loot and action records.
    virtual void ResourceGather(UniqueObject& /*resource*/, int /*typeId*/) {}
    /// Whether the object carries a resource object (its type id is on the UniqueObject).
    virtual bool IsResource(engine::GameObject& /*object*/) { return false; }

    // Creatures.
    virtual bool IsAnimal(engine::GameObject& /*object*/) { return false; }
    /// The player's strike on the creature.
    virtual void PlayerAttackAnimals(UniqueObject& /*creature*/) {}
    /// Tells the battle detector the player attacks.
    virtual void OnPlayerAttacking() {}

    // Building pieces and activators.
    virtual bool IsSavePoint(engine::GameObject& /*object*/) { return false; }
    /// An activator on the object or its parent whose state can be activated.
    virtual bool IsActivable(engine::GameObject& /*object*/) { return false; }
    virtual void Activate(engine::GameObject& /*object*/) {}

    static InteractionWorld& Current();
    /// Installs the world's side (not owned); none goes back to nothing near.
    static void Install(InteractionWorld* world);

private:
    std::vector<engine::GameObject*> m_none;
};
