#pragma once

#include "engine/render/GpuResource.h"

#include <glm/glm.hpp>

namespace engine {

/// An off-screen colour (RGBA8) and depth target a camera can draw into and that can be read back.
class RenderTexture : public GpuResource {
public:
    /// Sizes below 1 become 1; above kMaxSize become kMaxSize.
    RenderTexture(int width, int height, int depthBits = 24);

    int width() const { return m_width; }
    int height() const { return m_height; }
    glm::ivec2 size() const { return {m_width, m_height}; }
    int depthBits() const { return m_depthBits; }
    /// Sampled with bilinear filtering unless set to point (for values that must not blend,
    /// such as packed depths). Set before the first draw into it.
    bool pointFiltered() const { return m_point; }
    void setPointFiltered(bool point) { m_point = point; }
    /// Keeps only red and green (half the memory) for values packed into two channels, such as
    /// depths; read back, blue is 0 and alpha 1. Set before the first draw into it.
    bool twoChannels() const { return m_twoChannels; }
    void setTwoChannels(bool two) { m_twoChannels = two; }

    static constexpr int kMaxSize = 8192;

private:
    int m_width;
    int m_height;
    int m_depthBits;
    bool m_point = false;
    bool m_twoChannels = false;
};

} // namespace engine
