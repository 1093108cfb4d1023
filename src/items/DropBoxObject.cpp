/*
 * Runs one bag's countdown and has the bag manager remove the bag at its end. Update gathers frame
 * time for tick, which writes the remaining seconds into the bound record itself. The destroy
 * event ends the object whatever caused the removal, and Update does nothing after it.
 */
#include "items/DropBoxObject.h"

#include "items/DropBox.h"

#include "player/MyPlayer.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include <fmt/format.h>

DropBoxObject::DropBoxObject(int lifeTimeSeconds, bool death)
    : m_lifeTimeSeconds(lifeTimeSeconds), m_death(death) {
    Events::instance().AddListener<EventDropItemDestroy>(this, &DropBoxObject::OnDropItemDestroy);
}

DropBoxObject::~DropBoxObject() {
    Events::instance().RemoveListener<EventDropItemDestroy>(this, &DropBoxObject::OnDropItemDestroy);
}

void DropBoxObject::Set(DropBox* box) {
    if (!box) return;
    m_box = box;
    m_id = box->id;
    if (box->dropType == DropBox::DropType::no)
        m_lifeTimeSeconds = 0;
    else if (box->lifeTime == 0)
        box->lifeTime = m_lifeTimeSeconds;
}

void DropBoxObject::Update(float deltaTime) {
    if (m_destroyed || !m_box || m_lifeTimeSeconds <= 0 || m_box->lifeTime <= 0) return;
    // A one-second interval timer: the overshoot of a tick is dropped.
    m_timer += deltaTime;
    if (m_timer < 1) return;
    m_timer = 0;
    tick();
}

void DropBoxObject::tick() {
    // The refill comes before the decrement, so a full life of 300 shows as 4:59 after this tick.
    if (m_box->restartTimer()) {
        m_box->lifeTime = m_lifeTimeSeconds;
        m_box->restartTimer(false);
    }
    --m_box->lifeTime;
    const int left = m_box->lifeTime > 0 ? m_box->lifeTime : 0;
    m_timerText = fmt::format("{}:{:02}", left / 60, left % 60);
    // Has to stay last: the removal raises the destroy event, whose handler sets m_box to null.
    if (m_box->lifeTime <= 0) MyPlayer::instance().dropBox.DestroyDropBox(m_box);
}

void DropBoxObject::OnDropItemDestroy(const EventDropItemDestroy& e) {
    if (e.id != m_id || m_destroyed) return;
    if (m_death) MyPlayer::instance().diePosition = {0, 0, 0};
    m_destroyed = true;
    m_box = nullptr;
}
