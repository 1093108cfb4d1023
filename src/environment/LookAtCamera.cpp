/*
 * Builds a direction from the main camera's forward and aims lookAt one step along it; a near-zero
 * direction leaves the rotation alone.
 */
#include "environment/LookAtCamera.h"

#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"

void LookAtCamera::FixedUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    glm::vec3 forward = camera->transform().forward();
    if (!FollowY) forward.y = transform().forward().y;
    if (glm::dot(forward, forward) < 1e-12f) return;
    transform().lookAt(transform().position() + forward);
}
