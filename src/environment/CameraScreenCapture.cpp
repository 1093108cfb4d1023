/*
 * Takes a screenshot on demand by borrowing one camera for two draws into a temporary target, then
 * leaves that camera disabled and without a target.
 */
#include "environment/CameraScreenCapture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/window/Screen.h"

#include <memory>

CameraScreenCapture::CameraScreenCapture(engine::Renderer& renderer, engine::Camera* camera)
    : m_renderer(renderer), m_camera(camera) {}

engine::Image CameraScreenCapture::Capture() {
    engine::Camera* camera = m_camera.get();
    if (!camera) return {};
    auto target =
        std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), 24);
    camera->setEnabled(true);
    camera->targetTexture = target;
    m_renderer.renderCamera(*camera);
    m_renderer.renderCamera(*camera);
    engine::Image shot = m_renderer.readPixels(target.get());
    // The pixels are read before the target is detached, and detaching keeps later draws of this
    // camera out of it.
    camera->targetTexture = nullptr;
    camera->setEnabled(false);
    return shot;
}
