#pragma once

#include <string>
#include <vector>

namespace engine {

/// Graphics quality levels by name, in order from lowest, and the limits that follow them.
class QualitySettings {
public:
    const std::vector<std::string>& names() const { return m_names; }
    int level() const { return m_level; }
    /// Clamped to the known levels.
    void setLevel(int level);

    /// Shaders whose detail level is above this are replaced by their fallbacks.
    int maximumShaderLod() const { return m_maximumShaderLod; }
    void setMaximumShaderLod(int lod) { m_maximumShaderLod = lod; }
    float shadowDistance() const { return m_shadowDistance; }
    void setShadowDistance(float d) { m_shadowDistance = d < 0 ? 0 : d; }

private:
    std::vector<std::string> m_names{"Low", "Medium", "High"};
    int m_level = 2;
    int m_maximumShaderLod = 1 << 30;
    float m_shadowDistance = 150;
};

} // namespace engine
