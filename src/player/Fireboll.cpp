#include "player/Fireboll.h"

#include "player/MyPlayer.h"
#include "player/PlayerRig.h"
#include "player/ProjectileFlight.h"

#include "core/MyDebug.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

void Fireboll::OnEnable() {
    timer = kLifeTime;
}

void Fireboll::Update() {
    const float dt = engine().time().deltaTime();
    timer -= dt;
    // Spent, it goes out; this frame's flight still happens.
    if (timer <= 0) gameObject().setActive(false);
    // Solid things only, and never the caster: zones and aim boxes would burst it short of
    // what it was cast at.
    engine::QueryFilter filter;
    filter.layers = engine::PhysicsLayers::kAllLayers &
                    ~((1u << PlayerLayers::Player) | (1u << PlayerLayers::PlayerParts) |
                      (1u << engine::PhysicsLayers::kIgnoreQueries));
    filter.triggers = engine::QueryTriggers::Ignore;
    hit = {};
    if (!FlyAndSweep(transform(), speed, dt, kRadius, filter, hit)) return;
    MyDebug::Log("popali: " + hit.name());
    MyPlayer::instance().Attack(&hit.gameObject->transform(), std::trunc(power), "", "");
    if (engine::ParticleSystem* boom = Explosion.get()) {
        boom->transform().setPosition(transform().position() + transform().forward() * (speed * dt));
        boom->gameObject().setActive(true);
        boom->Play();
    }
    gameObject().setActive(false);
}
