/*
 * Turns the spinner every frame until the interface-loaded event, whose handler destroys the
 * overlay's object.
 */
#include "flow/SceneLoading.h"

#include "core/Events.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

void SceneLoading::Awake() {
    Events::instance().AddListener<EventUILoaded>(this, &SceneLoading::OnUILoaded);
}

void SceneLoading::Update() {
    if (!m_spinning) return;
    // The step is per frame, not per second: at 10, a full circle takes 36 frames.
    if (engine::GameObject* l = loader.get()) l->transform().rotateAround(l->transform().forward(), SPEED);
}

void SceneLoading::OnDisable() {
    Events::instance().RemoveListener<EventUILoaded>(this, &SceneLoading::OnUILoaded);
}

void SceneLoading::OnUILoaded(const EventUILoaded&) {
    m_spinning = false;
    engine().destroy(&gameObject());
}
