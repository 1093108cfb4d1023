/*
 * Swings a hand picture between center + offset and center - offset. SetTweener sets the path and
 * the starting timer; Update then places the hand from timer, steps timer along dir and turns dir
 * round at either end.
 */
#include "tutorial/HandTween.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace Verdane::Interface::Game::Tutorial {

engine::RectTransform* HandTween::rect() {
    return gameObject().getComponent<engine::RectTransform>();
}

void HandTween::SetTweener(glm::vec2 c, glm::vec2 o, bool startTween, bool changeSprite, float timerStart) {
    center = c;
    if (engine::RectTransform* r = rect()) r->setAnchoredPosition(center);
    offset = o;
    timer = timerStart;
    m_swing = startTween;
    ChangeSprite = changeSprite;
}

void HandTween::SetRotation(float x, float y, float z) {
    gameObject().transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(x, y, z))));
    if (engine::UiImage* image = HandImage.get(); image && Hand && image->sprite() != Hand) image->setSprite(Hand);
}

void HandTween::Update() {
    if (!m_swing) return;
    engine::RectTransform* r = rect();
    if (!r) return;
    const glm::vec2 from = center + offset, to = center - offset;
    // timer can overshoot its range by a step, so the clamp holds the hand at the end point. At
    // 0.5 the hand is at the centre.
    r->setAnchoredPosition(from + (to - from) * std::clamp(timer, 0.0f, 1.0f));
    // A paused game has no frame time; the hand steps on by a fixed amount instead.
    const float dt = engine().time().deltaTime();
    // With the default speed a paused step is 1.5 * 0.08 = 0.12, so one way takes nine updates.
    timer += dt > 0 ? speed * dt * float(dir) : speed * float(dir) * 0.08f;
    if (ChangeSprite)
        if (engine::UiImage* image = HandImage.get()) {
            const engine::SpriteRef& wanted = timer > 0.95f ? HandWithCircle : Hand;
            if (wanted && image->sprite() != wanted) image->setSprite(wanted);
        }
    // dir is set, not negated, so a timer that stays past an end for several frames keeps heading
    // back.
    if (timer >= 1) dir = -1;
    if (timer <= 0) dir = 1;
}

} // namespace Verdane::Interface::Game::Tutorial
