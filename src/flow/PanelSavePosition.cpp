/*
 * Drives the bed panel, where the player can set the wake-up point or sleep until morning or
 * evening. The bed event opens it through Show, once Init has registered the listener. Sleeping
 * hands the clock two callbacks: OnRewindTick charges food for the hours passed, and OnRewindStop
 * gives back the control that StartRewind took away. Those two must stay a matching pair, or the
 * player remains blocked after waking.
 */
#include "flow/PanelSavePosition.h"

#include "player/ComfortManager.h"

#include "services/GPGSLogin.h"
#include "base/MApplication.h"
#include "flow/SaveManager.h"
#include "flow/SceneOther.h"

#include "core/ClickSound.h"
#include "core/Events.h"
#include "core/WorldEvents.h"
#include "environment/AtmosphereCreator.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"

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
    // The zero vector stands for a position not yet set, so the first visit to a bed stores one
    // without waiting for a click.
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
    // An unchanged position ends here, so repeated clicks on the same spot cause neither another
    // achievement update nor another save.
    if (p.bedPosition() == here) return;
    GPGSLogin::UpdateAchivmentSetSavePoint();
    p.bedPosition(here);
    if (saveManager) saveManager->SaveGame(nullptr, true, false);
}

void PanelSavePosition::SleepUntilDawn() {
    sleepUntil(8);
}

void PanelSavePosition::SleepUntilNightFall() {
    sleepUntil(19);
}

void PanelSavePosition::sleepUntil(float hour) {
    AtmosphereCreator* sky = AtmosphereCreator::Instance();
    // Without a sky there is no clock to rewind; leaving before StartRewind keeps the player
    // unblocked and the panel open.
    if (!sky) return;
    // The callbacks reach the panel through a checked reference: the clock may outlive it.
    engine::Ref<PanelSavePosition> self(this);
    sky->RewindTimeTo(
        hour, rewindSpeed,
        [self](float hours) {
            if (PanelSavePosition* panel = self.get()) panel->OnRewindTick(hours);
        },
        [self] {
            if (PanelSavePosition* panel = self.get()) panel->OnRewindStop();
        });
    StartRewind();
}

void PanelSavePosition::StartRewind() {
    if (ClickSound* c = ClickSound::instance()) c->PlayClick1();
    PlayerScene::Current().Block();
    // Hide also ends the full-menu state, so from here the player block and the screen blocker
    // hold input until the rewind stops.
    Hide();
    if (SceneOther* other = SceneOther::instance())
        if (engine::GameObject* blocker = other->blocker.get()) blocker->setActive(true);
}

void PanelSavePosition::OnRewindTick(float hours) {
    MyPlayer& p = MyPlayer::instance();
    // Food per hour, worked out on the first tick and then kept. A maximum of 72 gives 72 / 24 / 3
    // = 1, so eight hours cost 8 and a whole day 24.
    if (foodStep == 0) foodStep = p.stats.GetStatValue(StatEnum::MAX_FOOD) / 24 / 3;
    // A tick without elapsed time costs nothing and cannot wake the player, even on an empty
    // stomach.
    if (hours <= 0) return;
    // A full day asleep costs a third of the maximum food; an empty stomach wakes the player.
    if (p.AddFood(-foodStep * hours) <= 0)
        if (AtmosphereCreator* sky = AtmosphereCreator::Instance()) sky->RewindStop();
}

void PanelSavePosition::OnRewindStop() {
    // Undoes StartRewind: control returns here and the screen blocker goes off below. The panel
    // itself stays closed.
    PlayerScene::Current().Unblock();
    // Waking in a comfortable home gives its rest.
    if (ComfortManager* comfort = ComfortManager::instance()) comfort->OnSleepEnd();
    if (SceneOther* other = SceneOther::instance())
        if (engine::GameObject* blocker = other->blocker.get()) blocker->setActive(false);
}
