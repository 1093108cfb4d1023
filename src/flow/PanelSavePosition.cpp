#include "flow/PanelSavePosition.h"

#include "flow/GPGSLogin.h"
#include "flow/MApplication.h"
#include "flow/SaveManager.h"

#include "core/ClickSound.h"
#include "core/Events.h"
#include "core/WorldEvents.h"
#include "player/MyPlayer.h"
#include "player/PlayerScene.h"

#include "engine/objects/GameObject.h"

void PanelSavePosition::Init() {
    if (m_listening) return;
    Events::instance().AddListener<EventSaveBedPosition>(this, &PanelSavePosition::ListenerSaveBedPosition);
    m_listening = true;
}

void PanelSavePosition::OnDestroy() {
    if (!m_listening) return;
    Events::instance().RemoveListener<EventSaveBedPosition>(this,
                                                            &PanelSavePosition::ListenerSaveBedPosition);
    m_listening = false;
}

void PanelSavePosition::ListenerSaveBedPosition(const EventSaveBedPosition&) {
    Show();
}

void PanelSavePosition::Show() {
    MApplication::fullMenu(true);
    gameObject().setActive(true);
    if (MyPlayer::instance().savePosition == glm::vec3(0, 0, 0)) SavePosition();
}

void PanelSavePosition::Hide() {
    MApplication::fullMenu(false);
    gameObject().setActive(false);
}

void PanelSavePosition::SaveClick() {
    if (ClickSound* c = ClickSound::instance()) c->PlayClick1();
    SavePosition();
    Hide();
}

void PanelSavePosition::CloseClick() {
    if (ClickSound* c = ClickSound::instance()) c->PlayClick4();
    Hide();
}

void PanelSavePosition::SavePosition() {
    MyPlayer& p = MyPlayer::instance();
    const glm::vec3 here = PlayerScene::Current().position();
    if (p.bedPosition() == here) return;
    GPGSLogin::UpdateAchivmentSetSavePoint();
    p.bedPosition(here);
    if (saveManager) saveManager->SaveGame(nullptr, true, false);
}

bool PanelSavePosition::OnRewindTick(float hours) {
    MyPlayer& p = MyPlayer::instance();
    if (foodStep == 0) foodStep = p.stats.GetStatValue(StatEnum::MAX_FOOD) / 24 / 3;
    if (hours > 0) {
        // A full day asleep costs a third of the maximum food; an empty stomach wakes the player.
        if (p.AddFood(-foodStep * hours) <= 0) return false;
    }
    return true;
}
