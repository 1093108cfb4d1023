#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/ShaderProperties.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Light;
class MeshRenderer;
} // namespace engine

/// Feeds the nearest lights below an object (up to four) to its renderers' property blocks, as
/// positions and colours times intensity under "_NearestLightPosition0".."3" and
/// "_NearestLightColor0".."3". Every updateXframe frames it checks whether one of them has gone
/// and then feeds the rest again, a gone light as zero.
class InstancedLight : public engine::Component {
public:
    static constexpr int kMaxLights = 4;

    engine::ShaderProperties props;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::vector<engine::Ref<engine::Light>> lights;
    std::array<bool, kMaxLights> lightIsAlive{};
    std::string nearLightPos = "_NearestLightPosition";
    std::string nearLightCol = "_NearestLightColor";
    int updateXframe = 30;

    /// Feeds every renderer that is still there.
    void Fill();

    void Start() override;
    void Update() override;

private:
    // The numbered names, made once.
    std::array<std::string, kMaxLights> m_posNames, m_colNames;
};
