/*
 * Turns the overlay's game object on when EventStartLoading arrives and off when focus is lost.
 * Init must run before the event can reach it, and m_listening lets OnDestroy remove only a
 * listener that Init added.
 */
#include "core/PanelWaitLoading.h"

#include "core/Events.h"
#include "engine/objects/GameObject.h"

void PanelWaitLoading::Init() {
    Events::instance().AddListener<EventStartLoading>(this, &PanelWaitLoading::StartLoadingListener);
    m_listening = true;
}

void PanelWaitLoading::OnDestroy() {
    if (m_listening)
        Events::instance().RemoveListener<EventStartLoading>(this, &PanelWaitLoading::StartLoadingListener);
}

void PanelWaitLoading::StartLoadingListener(const EventStartLoading&) {
    Show();
}

void PanelWaitLoading::Show() {
    if (alive()) gameObject().setActive(true);
}

void PanelWaitLoading::Hide() {
    if (alive()) gameObject().setActive(false);
}

void PanelWaitLoading::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Hide();
}
