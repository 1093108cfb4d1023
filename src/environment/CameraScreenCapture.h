#pragma once

#include "environment/ScreenCapture.h"

#include "engine/objects/Object.h"

namespace engine {
class Camera;
class Renderer;
} // namespace engine

/// The island's screenshot camera drawn through the renderer: switched on only for the shot,
/// drawn twice into a screen-sized target (the second draw sees what the first one settled),
/// read back and switched off again.
class CameraScreenCapture : public ScreenCapture {
public:
    CameraScreenCapture(engine::Renderer& renderer, engine::Camera* camera);
    /// Empty when the camera is gone.
    engine::Image Capture() override;

private:
    engine::Renderer& m_renderer;
    engine::Ref<engine::Camera> m_camera;
};
