/*
 * Keeps the object parallel to the camera's view direction instead of pointing it at the camera;
 * without a main camera the last rotation stays.
 */
#include "environment/CameraFacingBillboard.h"

#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"

void CameraFacingBillboard::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform& c = camera->transform();
    transform().lookAt(transform().position() + c.forward(), c.up());
}
