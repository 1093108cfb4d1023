/*
 * Each fixed step moves the object to the player and restarts stopped particles; without services
 * or a player it stays put, but the particles still play.
 */
#include "environment/WaterCircle.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

void WaterCircle::Start() {
    m_particles = engine::Ref<engine::ParticleSystem>(gameObject().getComponent<engine::ParticleSystem>());
}

void WaterCircle::FixedUpdate() {
    if (services && services->HasPlayer()) {
        const glm::vec3 p = services->PlayerPosition();
        transform().setPosition({p.x, height, p.z});
    }
    if (engine::ParticleSystem* ps = m_particles.get())
        if (!ps->isPlaying()) ps->Play();
}
