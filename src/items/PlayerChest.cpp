/*
 * Takes a chest from closed through opening to open: Open starts the turn, animation and sound and
 * schedules InvokeOpen, which raises the chest event a second later. The chest listens for the
 * loot screen closing from Open until Close, so one that was not opened ignores it.
 */
#include "items/PlayerChest.h"

#include "base/PlayerScene.h"

#include "core/Events.h"
#include "core/ExtensionMethods.h"
#include "core/WorldEvents.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

void PlayerChest::Awake() {
    m_audioSource = gameObject().getComponent<engine::AudioSource>();
}

void PlayerChest::OnDestroy() {
    // Covers a chest destroyed before it was closed, whose listener would otherwise outlive it.
    Events::instance().RemoveListener<EventLootClose>(this, &PlayerChest::Close);
}

engine::Animator* PlayerChest::anim() {
    // A missing animator is not remembered, so it is looked for again on the next call.
    if (!m_anim) m_anim = gameObject().getComponent<engine::Animator>();
    return m_anim;
}

void PlayerChest::Open() {
    if (state != State::closed) return;
    PlayerScene::Current().BlockAndLook(transform().position(), 1);
    ExtensionMethods::Invoke(
        *this, [this] { InvokeOpen(); }, 1);
    if (auto* a = anim()) a->play("Open");
    Events::instance().AddListener<EventLootClose>(this, &PlayerChest::Close);
    if (m_audioSource && m_audioSource->clip()) m_audioSource->play();
    state = State::opening;
}

void PlayerChest::InvokeOpen() {
    WorldEvents::PlayerChestOpen(uniqueId, this);
    state = State::open;
}

void PlayerChest::Close(const EventLootClose&) {
    if (auto* a = anim()) a->play("Close");
    Events::instance().RemoveListener<EventLootClose>(this, &PlayerChest::Close);
    state = State::closed;
}
