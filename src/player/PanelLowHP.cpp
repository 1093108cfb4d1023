/*
 * Turns the player's health into a strength each frame and pulses the overlay's colour by it; at
 * zero strength the image is fully transparent.
 */
#include "player/PanelLowHP.h"

#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/ui/UiImage.h"

#include <glm/gtx/compatibility.hpp>

#include <algorithm>
#include <cmath>

float PanelLowHP::Strength(float hp, float maxHp) {
    // The negated comparison also turns away a NaN maximum, which a plain maxHp <= 0 would let
    // through.
    if (!(maxHp > 0)) return 0;
    const float r = 1 - hp / maxHp;
    // A hair of tolerance so that exactly 40 % health counts despite float rounding.
    if (!std::isfinite(r) || r < kLeast - 1e-5f) return 0;
    return std::min(r, 1.f);
}

void PanelLowHP::Update() {
    const PlayerStats& stats = MyPlayer::instance().stats;
    range = Strength(stats.GetStatValue(StatEnum::HP), stats.GetStatValue(StatEnum::MAX_HP));
    time += engine().time().deltaTime();
    if (time > TIME) {
        time = 0;
        show = !show;
    }
    // Strength scales alpha too: at 30 % health the pulse peaks at 0.7.
    const glm::vec4 from = (show ? SHOW_COLOR : HIDE_COLOR) * range;
    const glm::vec4 to = (show ? HIDE_COLOR : SHOW_COLOR) * range;
    if (engine::UiImage* i = img.get()) i->setColour(glm::mix(from, to, std::min(time / TIME, 1.f)));
}
