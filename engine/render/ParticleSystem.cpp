/*
 * Simulates particles in a fixed pool whose first m_alive elements are the live ones. Update
 * passes the frame's time to Simulate, which emits what the rate and bursts owe, then ages and
 * moves the live range, and last writes one instance record per survivor. Emission appends at the
 * end of that range and death shrinks it, so a step moves elements within the pool and never
 * resizes it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<ParticleSystem*>& live() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
constexpr int kDefaultPool = 1000;
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() {
    return live();
}

void ParticleSystem::setMaxParticles(int count) {
    count = std::max(count, 0);
    // Both arrays keep the same length because Simulate writes record i for live particle i.
    // Shrinking drops the live particles at the highest indices.
    m_particles.resize(std::size_t(count));
    m_instances.resize(std::size_t(count));
    m_alive = std::min(m_alive, count);
}

void ParticleSystem::Awake() {
    m_random.setSeed(engine().random().next());
    if (m_particles.empty()) setMaxParticles(kDefaultPool);
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    live().push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(live(), this);
}

void ParticleSystem::Update() {
    Simulate(float(engine().time().deltaTime()));
}

void ParticleSystem::Play() {
    // Calling this while already playing leaves the cycle where it is.
    if (!m_playing) m_cycleTime = 0;
    m_playing = true;
}

void ParticleSystem::Stop() {
    m_playing = false;
    // Drops the owed fraction, so a later Play starts from no debt.
    m_emitDebt = 0;
}

void ParticleSystem::Clear() {
    m_alive = 0;
}

glm::vec3 ParticleSystem::startDirection() {
    glm::vec3 d = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    if (spread <= 0) return d;
    // A random unit vector, bent toward d; spread 1 reaches the whole half-sphere around d.
    glm::vec3 r(m_random.range(-1.f, 1.f), m_random.range(-1.f, 1.f), m_random.range(-1.f, 1.f));
    if (glm::dot(r, r) < 1e-6f) return d;
    r = glm::normalize(r);
    // Flipping keeps r in d's half-sphere, so the blend below can't pass through zero by meeting
    // an opposite vector. With r at right angles to d, a spread of 0.5 gives a direction 45
    // degrees off d.
    if (glm::dot(r, d) < 0) r = -r;
    glm::vec3 bent = d + (r - d) * std::min(spread, 1.f);
    return glm::dot(bent, bent) > 1e-6f ? glm::normalize(bent) : d;
}

void ParticleSystem::spawn() {
    if (m_alive >= int(m_particles.size())) return;
    Particle& p = m_particles[std::size_t(m_alive++)];
    glm::vec3 local(m_random.range(-boxExtents.x, boxExtents.x), m_random.range(-boxExtents.y, boxExtents.y),
                    m_random.range(-boxExtents.z, boxExtents.z));
    glm::vec3 dir = startDirection();
    float speed = m_random.range(speedMin, speedMax);
    if (simulationSpace == ParticleSpace::World) {
        // World particles take the object's transform once, at birth, and don't follow it
        // afterwards; local ones are stored untransformed.
        p.position = transform().transformPoint(local);
        p.velocity = transform().transformDirection(dir) * speed;
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    p.age = 0;
    // The floor keeps the age / lifetime division in Simulate away from zero.
    p.lifetime = std::max(m_random.range(lifetimeMin, lifetimeMax), 1e-3f);
    p.size = startSize;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && m_alive < int(m_particles.size()); ++i)
        spawn();
}

// A step of zero emits nothing but still rewrites the instance records, so changed colours or
// sizes show.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    if (m_playing && dt > 0) {
        m_emitDebt += std::max(rateOverTime, 0.f) * dt;
        // Whole particles now; the fraction waits for the next step. Owing more than the pool
        // holds is pointless, so the debt is capped there.
        m_emitDebt = std::min(m_emitDebt, float(m_particles.size()));
        // At 10 per second, a step of 0.25 s from no debt owes 2.5: two are emitted and 0.5 is
        // carried over.
        int whole = int(m_emitDebt);
        m_emitDebt -= float(whole);
        Emit(whole);
        const float before = m_cycleTime;
        m_cycleTime += dt;
        for (const Burst& b : bursts)
            if (b.time >= before && b.time < m_cycleTime) Emit(b.count);
        if (duration > 0 && m_cycleTime >= duration) {
            if (looping)
                m_cycleTime = std::fmod(m_cycleTime, duration);
            else
                Stop();
        }
    }
    glm::vec3 g = gravity;
    // Local velocities are in the object's axes, so world gravity is turned into them first.
    if (simulationSpace == ParticleSpace::Local) g = glm::inverse(transform().rotation()) * gravity;
    // Dead particles are swapped out with the last live one: the live range stays packed.
    for (int i = 0; i < m_alive;) {
        Particle& p = m_particles[std::size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put because the particle moved here hasn't been advanced yet. With 5
            // live and index 2 dying, element 4 lands in 2, m_alive becomes 4 and index 2 is
            // handled again.
            p = m_particles[std::size_t(--m_alive)];
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    for (int i = 0; i < m_alive; ++i) {
        const Particle& p = m_particles[std::size_t(i)];
        const float t = p.age / p.lifetime;
        const float size = p.size * (1 + (endSizeFactor - 1) * t);
        m_instances[std::size_t(i)] = {glm::vec4(p.position, size), startColor + (endColor - startColor) * t};
    }
}

glm::vec3 ParticleSystem::particlePosition(int index) const {
    if (index < 0 || index >= m_alive) return glm::vec3(0);
    const glm::vec3 p = m_particles[std::size_t(index)].position;
    return simulationSpace == ParticleSpace::World ? p : transform().transformPoint(p);
}

} // namespace engine
