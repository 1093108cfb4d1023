#pragma once

#include "engine/objects/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

/// Animates the sea's material: scrolls its surface textures, steps the caustics through a
/// 4 x 4 atlas in three colour channels, slides the sun highlight along the sun's direction,
/// and flips through 60 frames of normal and foam maps. Every renderer on the water object and
/// below it shares the one working copy of the material. Runs in fixed steps.
class WaterPlusScript : public engine::Component {
public:
    using TexturePtr = std::shared_ptr<const engine::Texture>;

    glm::vec2 velocity{0}; ///< texture units per second
    bool animatedNormalmaps = true;
    std::vector<TexturePtr> normalmapAnimation; ///< 60 frames
    std::vector<TexturePtr> dudvfoamAnimation;  ///< 60 frames
    std::shared_ptr<engine::Material> waterMaterial;
    glm::vec3 projectedLightDir{0};
    glm::vec2 anisoDirAnimationOffset{0};
    int causticsAnimationFrame = 0;
    float causticsAnimationTime = 0;
    int normalmapAnimationFrame = 0;
    float normalmapAnimationTime = 0;

    /// Fills both frame lists with "water_hm00".."water_hm59" and "dudv_foam00".."dudv_foam59"
    /// from find. A missing frame is logged by name, ends the loading and turns the flip-book off.
    bool LoadTexture(const std::function<TexturePtr(std::string_view)>& find);

    /// One fixed step of dt seconds.
    void Step(float dt);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

/// On a water tile: whether any camera drew its renderer in the last frame.
class WaterPlusChildScript : public engine::Component {
public:
    bool isVisible = false;
    void LateUpdate() override;
};
