/*
 * Fixes a render texture's size and depth precision at construction.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

// Depth bits become 0, 16 or 24: 8 gives 16, 32 gives 24.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : m_width(std::clamp(width, 1, kMaxSize)), m_height(std::clamp(height, 1, kMaxSize)),
      m_depthBits(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)) {}

} // namespace engine
