#include "environment/SnowBox.h"

#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"

void SnowBox::LateUpdate() {
    if (const engine::Camera* cam = engine::Camera::main())
        transform().setPosition(cam->transform().position() + glm::vec3(0, height, 0));
}
