/*
 * Shows system messages one at a time: Show fills and opens the box or queues the text, and Hide
 * closes it and brings up the oldest one waiting.
 */
#include "core/PanelBigSystemMsg.h"

#include "core/Events.h"
#include "engine/objects/GameObject.h"

void PanelBigSystemMsg::Init() {
    Events::instance().AddListener<EventBigSystemMsg>(this, &PanelBigSystemMsg::BigSystemMsgListener);
    m_listening = true;
}

void PanelBigSystemMsg::OnDestroy() {
    if (m_listening)
        Events::instance().RemoveListener<EventBigSystemMsg>(this, &PanelBigSystemMsg::BigSystemMsgListener);
}

void PanelBigSystemMsg::BigSystemMsgListener(const EventBigSystemMsg& e) {
    Show(e.msg);
}

void PanelBigSystemMsg::Show(const std::string& msg) {
    // The object's own active flag doubles as the open state.
    if (gameObject().activeSelf()) {
        m_waiting.push_back(msg);
        return;
    }
    if (engine::Text* t = textMsg.get()) t->setText(msg);
    gameObject().setActive(true);
}

void PanelBigSystemMsg::Hide() {
    // Must come before Show below, which would otherwise queue the message again.
    gameObject().setActive(false);
    if (m_waiting.empty()) return;
    std::string next = std::move(m_waiting.front());
    m_waiting.pop_front();
    Show(next);
}
