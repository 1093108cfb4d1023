/*
 * Casts by reusing a single Fireboll object, which is placed, turned and given its power while
 * inactive and only then switched on. Its active state doubles as the sign that a fireball is
 * still out, while m_readyAt holds the game time from which the next cast may go.
 */
#include "player/SkillCaster.h"

#include "player/Fireboll.h"
#include "player/MyPlayer.h"

#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

float SkillCaster::CoolDownLeft() const {
    return float(std::max(0.0, m_readyAt - engine().time().time()));
}

bool SkillCaster::CastFireboll() {
    MyPlayer& hub = MyPlayer::instance();
    Fireboll* ball = fireboll.get();
    if (!ball || hub.isDead || !hub.skills.GetSkillActive(SkillsEnum::Fireboll)) return false;
    if (ball->gameObject().activeSelf() || CoolDownLeft() > 0) return false;
    const engine::GameObject* from = castPoint.get();
    engine::Transform& t = ball->transform();
    t.setPosition((from ? from->transform() : transform()).position());
    // Level, the way the view faces: a fireball thrown down the camera's slope would meet the
    // ground a few steps ahead.
    glm::vec3 ahead = transform().forward();
    if (const engine::Camera* cam = engine::Camera::main()) ahead = cam->gameObject().transform().forward();
    ahead.y = 0;
    // A view straight up or down has no level part to normalize, so the caster's own forward
    // stands in.
    if (glm::length(ahead) < 1e-4f) ahead = transform().forward();
    t.setRotation(glm::quatLookAtLH(glm::normalize(ahead), glm::vec3(0, 1, 0)));
    ball->power = hub.skills.GetSkillPower(SkillsEnum::Fireboll);
    ball->gameObject().setActive(true);
    // Cast at time 100 with a cool-down of 8, this is 108, and at 103 CoolDownLeft gives 5.
    m_readyAt = engine().time().time() + hub.skills.GetSkillCoolDown(SkillsEnum::Fireboll);
    WorldEvents::UseSkill(SkillsEnum::Fireboll);
    return true;
}
