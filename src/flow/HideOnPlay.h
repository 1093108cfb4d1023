#pragma once

#include "engine/objects/Component.h"

/// Switches its object off when its scene starts: objects laid out visible for editing that
/// the running game must not show.
class HideOnPlay : public engine::Component {
public:
    void Start() override;
};
