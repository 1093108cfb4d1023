#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class ParticleSystem;
}

/// The fireball: it flies straight ahead for at most 10 seconds and bursts on the first solid
/// thing it meets, hurting it when it is a creature.
class Fireboll : public engine::Component {
public:
    static constexpr float kLifeTime = 10;
    static constexpr float kRadius = 1;

    float power = 0; ///< the damage
    float speed = 10;
    engine::RaycastHit hit; ///< the last flight's hit
    float timer = kLifeTime;
    engine::Ref<engine::ParticleSystem> Explosion;

    void OnEnable() override;
    void Update() override;
};
