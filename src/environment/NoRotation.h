#pragma once

#include "engine/objects/Component.h"

/// Keeps its object unturned in the world whatever its parent does.
class NoRotation : public engine::Component {
public:
    void Update() override;
};
