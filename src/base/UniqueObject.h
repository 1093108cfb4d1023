#pragma once

#include "base/UniqueObjectType.h"

#include "engine/objects/Component.h"

#include <cstdint>

class ObjectCell;

/// A world object whose state outlives its scene object: a resource, a wild creature or a
/// placed building piece. It carries its kind and its identity on its island, knows the cell
/// that loaded it, and answers the spawn, despawn, hide and show calls of the cell streamer
/// and the spawn controllers without them knowing the concrete kind.
class UniqueObject : public engine::Component {
public:
    std::int32_t typeId = 0;     ///< resource, creature or building item id, by family
    std::int32_t uniqueId = 0;   ///< identity on the island
    ObjectCell* myCell = nullptr; ///< the cell that loaded it; none when no cell did

    /// Set by a world activator on an object it reveals; the world does not read it.
    bool dynamic() const { return m_dynamic; }
    void setDynamic(bool value) { m_dynamic = value; }
    /// Registered at run time by SetDynamicId: destroyed rather than pooled when its cell
    /// unloads, and its despawn is never recorded.
    bool IsDynamic() const { return m_isDynamic; }

    virtual void SpawnObject();                        ///< activates the object
    virtual void DespawnObject() {}                    ///< the kind's own despawn
    virtual void DespawnObjectAfter(float /*time*/) {} ///< a despawn after that many seconds
    virtual void Hide();                               ///< stops its routines, deactivates it
    virtual void Show(bool edit);                      ///< stops its routines, activates it with colliders
    virtual void OnCellUnload() {}                     ///< its cell is about to unload it

    /// Enables or disables every collider on the object and its children.
    void SetCollider(bool value);
    /// True when a building stands over the object: a sphere of radius 10 cast down from 1000
    /// units above meets a collider tagged "House". False without a physics world.
    bool CheckOnBuilding() const;
    /// Takes a run-time id from the resource manager and joins the unique objects of its cell,
    /// so it is reported and unloaded with the cell. `myCell` must already be set.
    void SetDynamicId();
    /// True when the parent carries a `SkipSerializeMapObject` (world activators carry it too):
    /// the id tools and the bake leave such objects alone.
    bool SkipSerialize() const;

private:
    bool m_dynamic = false;
    bool m_isDynamic = false;
};
