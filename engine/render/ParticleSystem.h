#pragma once

#include "engine/objects/Component.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class ParticleSpace { Local, World };

/// Emits, moves and ages particles in a fixed pool, and hands the renderer one instance record
/// per live particle (drawn as camera-facing quads). Settings may change at any time; the pool
/// is sized once by maxParticles and a steady system allocates nothing per frame. Simulates in
/// scaled time, so it stands still while the game is paused; a headless engine simulates the
/// same way and simply draws nothing.
class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0; ///< seconds into each cycle of duration
        int count = 0;
    };
    /// What the renderer reads for one particle.
    struct Instance {
        glm::vec4 positionSize; ///< xyz in the system's space, w the quad's width
        glm::vec4 color;
    };

    // Emission.
    float rateOverTime = 10; ///< particles per second while playing
    std::vector<Burst> bursts;
    float duration = 5; ///< seconds of a cycle; bursts repeat every cycle while looping
    bool looping = true;
    bool playOnAwake = true;
    /// Half-size of the box particles start in, around the object (its local axes).
    glm::vec3 boxExtents{0};
    // Each particle's start.
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    glm::vec3 direction{0, 1, 0}; ///< local; normalised when used
    float spread = 0;             ///< 0 straight along direction, 1 anywhere in the half-sphere
    float startSize = 1;
    // Over each particle's life.
    float endSizeFactor = 1; ///< the size at the end of life as a factor of the start size
    glm::vec4 startColor{1};
    glm::vec4 endColor{1};
    glm::vec3 gravity{0}; ///< world units per second squared, in world space
    ParticleSpace simulationSpace = ParticleSpace::Local;
    // Drawing.
    std::shared_ptr<Material> material;
    ParticleAlignment alignment = ParticleAlignment::Camera;
    float aspect = 1; ///< height over width of each quad

    /// The pool's size; live particles never exceed it (extra emission is dropped).
    int maxParticles() const { return int(m_particles.size()); }
    void setMaxParticles(int count);
    /// The seed of the system's own random source (drawn from the engine's at creation).
    void setSeed(std::uint64_t seed) { m_random.setSeed(seed); }

    void Play();
    /// Stops emitting; live particles live out their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing; }
    /// Emits count particles now, whether playing or not.
    void Emit(int count);
    /// Advances by dt seconds: emission, motion, ageing and the instance records.
    void Simulate(float dt);

    int particleCount() const { return m_alive; }
    const Instance* instances() const { return m_instances.data(); }
    /// World position of a live particle (tests, effects that follow one).
    glm::vec3 particlePosition(int index) const;

    /// Enabled systems on active objects, in the order they were enabled.
    static const std::vector<ParticleSystem*>& allSystems();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        glm::vec3 position; ///< in the simulation space
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };
    void spawn();
    glm::vec3 startDirection();

    std::vector<Particle> m_particles; ///< the pool; [0, m_alive) live
    std::vector<Instance> m_instances;
    int m_alive = 0;
    bool m_playing = false;
    float m_emitDebt = 0; ///< fractional particles owed by the rate
    float m_cycleTime = 0;
    Random m_random;
};

} // namespace engine
