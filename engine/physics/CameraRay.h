#pragma once

#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

namespace engine {

/// The ray from a camera through a screen point (pixels, origin bottom-left, y up), starting on the
/// near plane. viewProjection is the camera's projection × view matrix (OpenGL clip conventions).
/// A degenerate matrix or a zero-sized screen gives a ray straight down the camera's -z axis
/// from the origin rather than NaNs.
Ray screenPointToRay(const glm::mat4& viewProjection, const glm::vec2& screenSize,
                     const glm::vec2& screenPoint);

} // namespace engine
