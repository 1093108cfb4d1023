#pragma once

#include "world/AdminIsland.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// What the admin panel switches on this island: the frame-rate overlay object. The island has
/// no console. Installed while the island's root lives (debug builds only).
class IslandAdmin : public engine::Component, public AdminIsland {
public:
    engine::Ref<engine::GameObject> fps;

    std::optional<bool> FpsActive() override;
    void SetFpsActive(bool active) override;

    void Awake() override;
    void OnDestroy() override;
};
