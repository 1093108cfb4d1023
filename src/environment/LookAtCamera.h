#pragma once

#include "engine/objects/Component.h"

/// Turns its object the way the main camera looks, in each fixed step: fully when FollowY, else
/// only about the vertical, keeping its own tilt.
class LookAtCamera : public engine::Component {
public:
    bool FollowY = false;

    void FixedUpdate() override;
};
