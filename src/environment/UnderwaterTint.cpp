/*
 * Start hangs a quad in front of the camera, hidden at first, and LateUpdate shows it while this
 * object is below the clock's oceanHeight. Without a clock the camera counts as above water.
 */
#include "environment/UnderwaterTint.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

void UnderwaterTint::Start() {
    engine::GameObject* veil = engine().createObject("UnderwaterVeil", &transform());
    veil->setLayer(gameObject().layer());
    veil->addComponent<engine::MeshFilter>(engine::PrimitiveMeshes::quad());
    veil->addComponent<engine::MeshRenderer>(material);
    const auto* cam = gameObject().getComponent<engine::Camera>();
    // Just past the near plane, so the view volume keeps it.
    veil->transform().setLocalPosition({0, 0, (cam ? cam->nearClipPlane : 0.3f) + 0.5f});
    veil->setActive(false);
    m_veil = engine::Ref<engine::GameObject>(veil);
}

void UnderwaterTint::LateUpdate() {
    const AtmosphereCreator* c = clock.get();
    const bool under = c && transform().position().y < c->oceanHeight;
    // Touches the veil only when the surface is crossed. This relies on m_under starting false, in
    // step with the veil that Start deactivates.
    if (under == m_under) return;
    m_under = under;
    if (engine::GameObject* veil = m_veil.get()) veil->setActive(under);
}
