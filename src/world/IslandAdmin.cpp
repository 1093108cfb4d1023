/*
 * Offers one overlay object through the AdminIsland interface; without the object, reads give
 * nullopt and writes do nothing.
 */
#include "world/IslandAdmin.h"

#include "engine/objects/GameObject.h"

std::optional<bool> IslandAdmin::FpsActive() {
    if (engine::GameObject* o = fps.get()) return o->activeSelf();
    return std::nullopt;
}

void IslandAdmin::SetFpsActive(bool active) {
    if (engine::GameObject* o = fps.get()) o->setActive(active);
}

void IslandAdmin::Awake() {
    AdminIsland::Install(this);
}

void IslandAdmin::OnDestroy() {
    // An island installed since then keeps its place.
    if (&AdminIsland::Current() == this) AdminIsland::Install(nullptr);
}
