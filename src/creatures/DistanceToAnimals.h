#pragma once

#include "engine/objects/Component.h"

/// Feeds every listed wild creature's indicator panel each frame with its distance to this
/// object (the viewer's camera).
class DistanceToAnimals final : public engine::Component {
public:
    void Update() override;
};
