/*
 * Each fixed step eases the intensity toward its target, moves the rain with the player and sets
 * particles and sound from the result. While it rains, a check repeated every second sets the roof
 * flag, which the next fixed step reads to cut the intensity to zero. The rain flag ties the sound
 * and that check together, so both start and stop once per shower.
 */
#include "environment/RainController.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

// Falls back to one shared default object, so callers need no null test.
WeatherServices& RainController::surroundings() {
    static WeatherServices none;
    return services ? *services : none;
}

void RainController::Start() {
    if (!ps) {
        const auto& children = transform().children();
        if (!children.empty())
            ps = engine::Ref<engine::ParticleSystem>(
                children.front()->gameObject().getComponent<engine::ParticleSystem>());
    }
    // The system plays from the start but emits nothing until FixedUpdate raises its rate.
    if (engine::ParticleSystem* p = ps.get()) {
        p->rateOverTime = 0;
        p->Play();
    }
}

void RainController::FixedUpdate() {
    const float step = float(engine().time().fixedDeltaTime());
    // A roof cuts the rain at once, while other changes are gradual. With a step of 0.02 each pass
    // closes 0.004 of the gap: from 0 toward 1000 it goes 4, 7.98, 11.95, passing the threshold of
    // 10 on the third step.
    intensity = roof ? 0.f : intensity + (Intensity - intensity) * (step / 5.f);
    WeatherServices& s = surroundings();
    if (s.HasPlayer()) {
        const glm::vec3 forward = s.PlayerForward();
        transform().setPosition(s.PlayerPosition() + glm::vec3(0, 10, 0) - forward * 5.f);
        // Takes only the heading from the forward, so the emitter stays level when the player
        // looks up or down.
        transform().setRotation(glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0)));
    }
    engine::ParticleSystem* p = ps.get();
    if (intensity > 10) {
        soundVolume = intensity / IntensityMax;
        if (engine::AudioSource* a = sndRain.get()) a->setVolume(s.SoundVolume() * soundVolume);
        if (p) p->rateOverTime = intensity;
        if (!rain && !roof) {
            if (engine::AudioSource* a = sndRain.get()) a->play();
            rain = true;
            startRoofCheck();
        }
    } else {
        // Skipped under a roof: the sound keeps its last volume and the check keeps running, which
        // is how leaving the roof gets noticed.
        if (rain && !roof) {
            soundVolume = 0;
            if (engine::AudioSource* a = sndRain.get()) {
                a->setVolume(0);
                a->stop();
            }
            rain = false;
            stopRoofCheck();
        }
        if (p) p->rateOverTime = 0;
    }
    // Drops still falling would be drawn through the underwater veil: a dive takes them at once,
    // before the roof check sees it.
    if (p && s.HasPlayer() && s.PlayerUnderWater()) {
        // Must follow the branches above, which may just have set a positive rate.
        p->rateOverTime = 0;
        if (p->particleCount() > 0) p->Clear();
    }
}

void RainController::startRoofCheck() {
    // Cancelling first ensures that a second start cannot leave two repeating checks behind.
    stopRoofCheck();
    m_roofCheck = invokeRepeating([this] { CheckRoof(); }, 0, 1);
}

void RainController::stopRoofCheck() {
    if (m_roofCheck) cancelInvoke(m_roofCheck);
    m_roofCheck = {};
}

void RainController::CheckRoof() {
    WeatherServices& s = surroundings();
    bool covered = false;
    if (const auto* world = engine().system<engine::PhysicsWorld>()) {
        engine::RaycastHit hit;
        engine::QueryFilter filter;
        filter.triggers = engine::QueryTriggers::Ignore; // trigger volumes (the sea's surface) are no roof
        const engine::Ray up{s.PlayerPosition() + glm::vec3(0, ChechRoofDist, 0), {0, 1, 0}};
        covered = world->raycast(up, ChechRoofDist, hit, filter);
    }
    // Without a physics world only being under water counts.
    roof = covered || s.PlayerUnderWater();
}
