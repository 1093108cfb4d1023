#pragma once

#include "engine/objects/Component.h"

/// The pet on the keyboard, beside the touch screen's pet buttons: T calls the first owned
/// creature that is alive (or sends the active pet away), G mounts and dismounts; on the pet's
/// back Space and C climb and dive, E bites, and a click on a creature picks it as the target.
class PetKeys final : public engine::Component {
public:
    /// Calls the first owned living creature, or sends the active pet away.
    static void TogglePet();
    /// Mounts the active pet within reach, or gets off it (never in the air).
    static void ToggleRide();

    void Update() override;

private:
    float m_axis = 0;
};
