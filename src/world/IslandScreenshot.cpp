/*
 * Installs a capture over the island's camera on awake and withdraws it on destruction.
 */
#include "world/IslandScreenshot.h"

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void IslandScreenshot::Awake() {
    engine::Renderer* renderer = engine().system<engine::Renderer>();
    if (!renderer || !camera.get()) return;
    m_capture = std::make_unique<CameraScreenCapture>(*renderer, camera.get());
    ScreenCapture::Install(m_capture.get());
}

void IslandScreenshot::OnDestroy() {
    // Uninstalled before the reset frees it; a capture installed later by someone else stays.
    if (m_capture && &ScreenCapture::Current() == m_capture.get()) ScreenCapture::Install(nullptr);
    m_capture.reset();
}
