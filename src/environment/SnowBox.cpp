/*
 * Follows the main camera after the frame's updates and starts or stops the particles by its
 * height.
 */
#include "environment/SnowBox.h"

#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

void SnowBox::LateUpdate() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const glm::vec3 at = cam->transform().position();
    transform().setPosition(at + glm::vec3(0, height, 0));
    engine::ParticleSystem* snow = ps.get();
    if (!snow) return;
    // Flakes already falling finish their fall below the line.
    const bool snowing = at.y >= snowLine;
    // Testing isPlaying first limits the calls to real changes of state.
    if (snowing && !snow->isPlaying()) snow->Play();
    if (!snowing && snow->isPlaying()) snow->Stop();
}
