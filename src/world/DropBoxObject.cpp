/*
 * Ties a dropped bag in the world to its DropBox record and counts down the record's life. Set
 * links the two, Update feeds frame time into a one-second timer, and each tick refreshes the
 * marker. At zero the player's dropBox is asked to destroy the record; the object itself goes when
 * a destroy event with its id arrives.
 */
#include "world/DropBoxObject.h"

#include "base/WorldMarkers.h"
#include "base/DropBox.h"

#include "player/MyPlayer.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

#include <fmt/format.h>

void DropBoxObject::OnEnable() {
    if (m_listening) return;
    Events::instance().AddListener<EventDropItemDestroy>(this, &DropBoxObject::OnDropItemDestroy);
    m_listening = true;
}

void DropBoxObject::OnDisable() {
    // A bag put away with its cell takes its marker along; it comes back with the next tick.
    WorldMarkers::Current().StopTracking(gameObject());
    if (!m_listening) return;
    Events::instance().RemoveListener<EventDropItemDestroy>(this, &DropBoxObject::OnDropItemDestroy);
    m_listening = false;
}

void DropBoxObject::Update() {
    Advance(engine().time().deltaTime());
}

void DropBoxObject::Set(DropBox* box) {
    if (!box) return;
    m_box = box;
    m_id = box->id;
    // A lifetime of 0 makes Advance return early, so such a bag never counts down. Otherwise a
    // record with time left keeps it, and one at 0 starts from the full lifetime.
    if (box->dropType == DropBox::DropType::no)
        lifeTimeSeconds = 0;
    else if (box->lifeTime == 0)
        box->lifeTime = lifeTimeSeconds;
}

void DropBoxObject::Advance(float deltaTime) {
    if (m_destroyed || !m_box || lifeTimeSeconds <= 0 || m_box->lifeTime <= 0) return;
    // A one-second interval timer: the overshoot of a tick is dropped.
    m_timer += deltaTime;
    if (m_timer < 1) return;
    m_timer = 0;
    tick();
}

void DropBoxObject::tick() {
    if (m_box->restartTimer()) {
        m_box->lifeTime = lifeTimeSeconds;
        m_box->restartTimer(false);
    }
    --m_box->lifeTime;
    const int left = m_box->lifeTime > 0 ? m_box->lifeTime : 0;
    // With 125 seconds left the text is 2:05.
    m_timerText = fmt::format("{}:{:02}", left / 60, left % 60);
    WorldMarkers::Current().SetTimer(gameObject(), float(left));
    // This stays last because the destroy event clears m_box, so nothing after it may read the
    // record.
    if (m_box->lifeTime <= 0) MyPlayer::instance().dropBox.DestroyDropBox(m_box);
}

void DropBoxObject::OnDropItemDestroy(const EventDropItemDestroy& e) {
    if (e.id != m_id || m_destroyed) return;
    if (death) MyPlayer::instance().diePosition = {0, 0, 0};
    m_destroyed = true;
    m_box = nullptr;
    engine().destroy(&gameObject());
}
