/*
 * Decides when the game saves itself. Events set saveDelay, which Update counts down to a save,
 * while a periodic check saves when the last one is too old. Load must run first, since it sets up
 * the listeners and the timer. Both routes end in Save, which stamps lastSave, so any autosave
 * also puts off the timer's next one.
 */
#include "flow/AutoSave.h"

#include "flow/SaveManager.h"

#include "core/Events.h"
#include "core/MyDebug.h"
#include "core/MyUtils.h"
#include "core/WorldEvents.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"

#include <cstdlib>

using MSystem::Utility::MyUtils;

void AutoSave::Load() {
    lastSave = MyUtils::getTimeSec();
    Init();
}

void AutoSave::Init() {
    if (isInit) return;
    isInit = true;
    auto& bus = Events::instance();
    bus.AddListener<EventClaimQuest>(this, &AutoSave::onClaimQuest);
    bus.AddListener<EventPlayerDie>(this, &AutoSave::onPlayerDie);
    bus.AddListener<EventUpdateBalance>(this, &AutoSave::onUpdateBalance);
    bus.AddListener<EventOfferBuy>(this, &AutoSave::onOfferBuy);
    // Pet, item and quest-completion messages are among the triggers but change nothing: the
    // saves they would cause are covered by the delayed ones above and the timer.
    m_subscribed = true;
    timedUpdate.emplace(MIN_TIME, [this] { Timed(); });
    timedUpdate->SetUpdateMode(TimedUpdate::UpdateMode::USING_TIMER_LIMIT_UNSCALE);
}

void AutoSave::Save(std::int64_t time) {
    // Stamped before the save is made, so the interval counts from the attempt. A given saveAction
    // takes precedence over the save manager.
    lastSave = time;
    if (saveAction)
        saveAction();
    else if (saveManager)
        saveManager->SaveGame(nullptr, true, true);
}

void AutoSave::Save() {
    Save(MyUtils::getTimeSec());
}

void AutoSave::ActionSave() {
    const bool menu = inMenu ? inMenu() : MyPlayer::instance().inMenu();
    if (menu) return;
    // Keeps repeated actions from saving more than about once a minute.
    if (MyUtils::getTimeSec() - lastSave > 58) {
        MyDebug::Log("ActionSave");
        Save();
    }
}

void AutoSave::Update() {
    const float dt = engine().time().unscaledDeltaTime();
    if (saveDelay > 0) {
        saveDelay -= dt;
        // Having reached zero or less, the countdown is skipped on later frames, so one delay
        // gives one save.
        if (saveDelay <= 0) Save();
    }
    if (timedUpdate) timedUpdate->Update(engine().time().deltaTime(), dt);
}

void AutoSave::Timed() {
    // The age is tested only when the timer fires. With a save at 0 and checks at 59, 118 and 177
    // seconds, the next save falls at 177.
    if (MyUtils::getTimeSec() - lastSave >= static_cast<std::int64_t>(MAX_TIME)) {
        MyDebug::Log("TimerSave");
        Save();
    }
}

void AutoSave::OnDisable() {
    // The event bus outlives this component and would otherwise go on calling it.
    if (!m_subscribed) return;
    auto& bus = Events::instance();
    bus.RemoveListener<EventClaimQuest>(this, &AutoSave::onClaimQuest);
    bus.RemoveListener<EventPlayerDie>(this, &AutoSave::onPlayerDie);
    bus.RemoveListener<EventUpdateBalance>(this, &AutoSave::onUpdateBalance);
    bus.RemoveListener<EventOfferBuy>(this, &AutoSave::onOfferBuy);
    m_subscribed = false;
}

void AutoSave::onClaimQuest(const EventClaimQuest&) {
    // A new event replaces the delay still running, so several events close together end in a
    // single save.
    saveDelay = 2;
}
void AutoSave::onPlayerDie(const EventPlayerDie&) {
    saveDelay = 0.5f;
}
void AutoSave::onUpdateBalance(const EventUpdateBalance& e) {
    // Gains and losses count alike; a change of exactly 10 does not trigger a save.
    if (std::abs(e.delta) > 10) saveDelay = 4;
}
void AutoSave::onOfferBuy(const EventOfferBuy&) {
    Save();
}
