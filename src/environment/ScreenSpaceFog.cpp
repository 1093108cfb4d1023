/*
 * Hangs a child object with the fog mesh in front of the camera on enable, puts it in place again
 * each late update, and destroys it on disable.
 */
#include "environment/ScreenSpaceFog.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

void ScreenSpaceFog::OnEnable() {
    cam = engine::Ref<engine::Camera>(gameObject().getComponent<engine::Camera>());
    if (!fullScreenQuadMesh) {
        // One unit beyond the near plane, so that plane does not clip the grid: 0.3 gives 1.3.
        zOffset = (cam ? cam->nearClipPlane : 0.3f) + 1;
        fullScreenQuadMesh = engine::PrimitiveMeshes::screenGrid(xGridSize, yGridSize);
        proceduralGridMesh = true;
    }
    if (!m_quad) {
        engine::GameObject* quad = engine().createObject("ScreenSpaceFogGrid", &transform());
        quad->setLayer(gameObject().layer());
        quad->addComponent<engine::MeshFilter>(fullScreenQuadMesh);
        quad->addComponent<engine::MeshRenderer>(material);
        m_quad = engine::Ref<engine::GameObject>(quad);
    }
    place();
    init = true;
}

void ScreenSpaceFog::place() {
    engine::GameObject* quad = m_quad.get();
    if (!quad) return;
    quad->transform().setLocalPosition({0, 0, zOffset});
    quad->transform().setLocalScale(glm::vec3(meshScale));
}

void ScreenSpaceFog::LateUpdate() {
    if (!init) return;
    // Read again each frame, so the grid follows a near plane that changes while the fog is
    // enabled.
    if (fullScreenQuadMesh && cam) zOffset = cam->nearClipPlane + 1;
    place();
}

void ScreenSpaceFog::OnDisable() {
    if (engine::GameObject* quad = m_quad.get()) engine().destroy(quad);
    m_quad = {};
    // Only a grid built here is dropped, and the next enable builds it again with the sizes of
    // that time. A mesh given by the scene is kept.
    if (proceduralGridMesh) {
        fullScreenQuadMesh.reset();
        proceduralGridMesh = false;
    }
    init = false;
}
