#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class Camera;
class RectTransform;
class UiImage;
} // namespace engine

/// Shows a camera's picture in an interface image, drawn at the size of this object's rectangle
/// (times upscale): the camera gets a new target whenever that size changes.
class RenderCameraToTexture : public engine::Component {
public:
    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<engine::UiImage> targetImage;
    int upscale = 1;

    /// The target's size for a rectangle: each side truncated and times upscale, at most the
    /// largest target; none when a side comes to less than one pixel.
    static std::optional<glm::ivec2> SizeFor(glm::vec2 rect, int upscale);

    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> m_rect;
};
