#pragma once

#include "environment/CameraScreenCapture.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>

namespace engine {
class Camera;
}

/// Installs the island's screenshot camera as the save's screen capture while the island lives.
/// Without a renderer (headless) there is nothing to draw with, and nothing is installed.
class IslandScreenshot : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;

    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<CameraScreenCapture> m_capture;
};
