/*
 * Keeps the pressed and hovered flags from pointer events and turns them, with the interactable
 * state, into a tint on the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A graphic set before Awake is kept.
void Selectable::Awake() {
    if (!m_target) m_target = gameObject().getComponent<Graphic>();
}

void Selectable::setInteractable(bool v) {
    m_interactable = v;
    applyTint();
}

bool Selectable::isInteractable() const {
    return m_interactable && isActiveAndEnabled() && UiSystem::groupsAllowInteraction(gameObject());
}

void Selectable::applyTint() {
    Graphic* g = m_target.get();
    if (!g) return;
    // Order is priority: disabled beats pressed, and pressed beats hovered.
    if (!isInteractable())
        g->setTint(colours.disabled);
    else if (m_pressed)
        g->setTint(colours.pressed);
    else if (m_hovered)
        g->setTint(colours.highlighted);
    else
        g->setTint(colours.normal);
}

void Selectable::onPointerDown(PointerEventData&) {
    // A press on a disabled control is not recorded, so enabling it mid-press does not show it as
    // pressed.
    m_pressed = isInteractable();
    applyTint();
}
void Selectable::onPointerUp(PointerEventData&) {
    m_pressed = false;
    applyTint();
}
void Selectable::onPointerEnter(PointerEventData&) {
    m_hovered = true;
    applyTint();
}
void Selectable::onPointerExit(PointerEventData&) {
    m_hovered = false;
    applyTint();
}

} // namespace engine
