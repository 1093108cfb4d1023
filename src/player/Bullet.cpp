#include "player/Bullet.h"

#include "player/MyPlayer.h"
#include "player/ProjectileFlight.h"

#include "base/ObjectPool.h"

#include "core/MyDebug.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <cmath>

void Bullet::OnEnable() {
    timer = 0;
}

void Bullet::StartMove(const engine::GameObject& startPoint, const std::string& name) {
    isMove = true;
    itemName = name;
    power = float(MyPlayer::instance().GetShootingWeaponStat(StatEnum::ATTACK));
    // Out of the pool's holder, which stays switched off, into the scene.
    transform().setParent(nullptr, true);
    transform().setPosition(startPoint.transform().position());
    // The arrow flies where the screen's centre points.
    if (const engine::Camera* cam = engine::Camera::main())
        transform().setRotation(cam->gameObject().transform().rotation());
    gameObject().setActive(true);
}

void Bullet::FixedUpdate() {
    if (!isMove) return;
    const float dt = engine().time().fixedDeltaTime();
    timer += dt;
    if (timer >= LIVE_TIME) {
        putAway();
        return;
    }
    engine::QueryFilter filter;
    filter.layers = engine::PhysicsLayers::kAllLayers;
    filter.triggers = engine::QueryTriggers::Ignore;
    engine::RaycastHit hit;
    if (!FlyAndSweep(transform(), speed, dt, kRadius, filter, hit) || hit.tag() == "Player") return;
    MyDebug::Log("popali: " + hit.name());
    MyPlayer::instance().Attack(&hit.gameObject->transform(), std::trunc(power), itemName, "");
    putAway();
}

void Bullet::putAway() {
    isMove = false;
    // The pool parks it switched off, to be handed out for the next shot.
    ObjectPool::Return(&gameObject(), false);
    gameObject().setActive(false);
}
