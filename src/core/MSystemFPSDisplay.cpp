#include "core/MSystemFPSDisplay.h"

#include "engine/app/Engine.h"

#include <cmath>

namespace MSystem::DrawGUI {

void FPSDisplay::Update() {
    const float dt = engine().time().deltaTime();
    if (dt > 0) deltaTime += (dt - deltaTime) * 0.1f;
}

void FPSDisplay::OnGUI() {
    // Before the first measured frame there is no rate to show, rather than an infinite one.
    DrowOnGUI(std::to_string(deltaTime > 0 ? std::lround(1.0 / deltaTime) : 0L));
}

} // namespace MSystem::DrawGUI
