/*
 * Passes a piece's remaining seconds to its world marker and stretches one part of it upward to
 * match.
 */
#include "world/PieceCountdown.h"

#include "base/WorldMarkers.h"

#include "engine/objects/GameObject.h"

#include <algorithm>

void PieceCountdown::OnDisable() {
    WorldMarkers::Current().StopTracking(gameObject());
}

void PieceCountdown::SetTimer(std::int64_t seconds) {
    secondsLeft = std::max<std::int64_t>(seconds, 0);
    WorldMarkers::Current().SetTimer(gameObject(), float(secondsLeft));
    engine::GameObject* g = grows.get();
    if (!g || total <= 0) return;
    // With total 100 and 25 seconds left, ripe is 0.75 and the height 0.15 + 0.85 x 0.75 = 0.7875.
    const float ripe = 1.f - float(std::min(secondsLeft, total)) / float(total);
    const float h = 0.15f + 0.85f * ripe;
    glm::vec3 s = g->transform().localScale();
    g->transform().setLocalScale({s.x, h, s.z});
}
