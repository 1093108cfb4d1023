#pragma once

#include "engine/objects/Component.h"

/// Placed in a scene whose start must begin with an empty event bus.
class CleanupEvents : public engine::Component {
public:
    void Awake() override;
};
