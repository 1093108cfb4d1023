#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <cstdint>
#include <vector>

class NPCAnimalController;

/// Feeds every listed wild creature's indicator panel each frame with its distance to this
/// object (the viewer's camera).
class DistanceToAnimals final : public engine::Component {
public:
    void Update() override;

private:
    // Each listed creature's controller as found while its object's component list was at that
    // version: looking it up by type for the whole crowd every frame costs more than the panels.
    struct Found {
        const engine::GameObject* object = nullptr;
        std::uint32_t version = 0;
        engine::Ref<NPCAnimalController> controller;
    };
    std::vector<Found> m_found;
};
