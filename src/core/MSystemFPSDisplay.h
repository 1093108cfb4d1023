#pragma once

#include "core/DrawOnGUI.h"

namespace MSystem::DrawGUI {

/// A frame-rate label on the text overlay base: whole frames per second from the smoothed step.
class FPSDisplay : public DrawOnGUI {
public:
    float deltaTime = 0; ///< smoothed frame time (scaled)

    void Update() override;

protected:
    void OnGUI() override;
};

} // namespace MSystem::DrawGUI
