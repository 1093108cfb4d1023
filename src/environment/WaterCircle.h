#pragma once

#include "environment/WeatherServices.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/ParticleSystem.h"

#include <memory>

/// Ripples on the sea under the player: kept at the player's x and z at the water's height,
/// its particles restarted whenever they stop, so the rings play on.
class WaterCircle : public engine::Component {
public:
    float height = 35; ///< the water surface's height
    std::shared_ptr<WeatherServices> services;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::ParticleSystem> m_particles;
};
