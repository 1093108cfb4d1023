/*
 * Builds the quest scene and holds the quest engine back until the interface has loaded.
 * InstallBindings puts the log, the timers and the engine under one root and leaves the engine's
 * object inactive. While enabled, the root listens for EventUILoaded and activates that object
 * when it arrives.
 */
#include "quests/SceneQuest.h"

#include "quests/AtomicActionChecker.h"
#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

namespace Verdane::Incendent {

void SceneQuest::Awake() {
    s_instance = this;
}

void SceneQuest::OnEnable() {
    // The flag pairs each add with one remove, however often enable and disable are called.
    if (m_listening) return;
    Events::instance().AddListener<EventUILoaded>(this, &SceneQuest::onUILoaded);
    m_listening = true;
}

void SceneQuest::OnDisable() {
    if (!m_listening) return;
    Events::instance().RemoveListener<EventUILoaded>(this, &SceneQuest::onUILoaded);
    m_listening = false;
}

void SceneQuest::OnDestroy() {
    // Drops a listener still registered, so no event reaches a destroyed root.
    OnDisable();
    // A later root may have taken over the pointer in Awake; it must not be cleared then.
    if (s_instance == this) s_instance = nullptr;
}

void SceneQuest::onUILoaded(const EventUILoaded&) {
    if (IncendentChecker* checker = Checker.get()) checker->gameObject().setActive(true);
}

SceneQuest* IncendentInstaller::InstallBindings(engine::Engine& e) {
    engine::GameObject* root = e.createObject("UI_Quest");
    auto* scene = root->addComponent<SceneQuest>();
    auto child = [&](const char* name) {
        engine::GameObject* o = e.createObject(name);
        o->transform().setParent(&root->transform());
        return o;
    };
    scene->LogChecker = child("AtomicActionChecker")->addComponent<AtomicActionChecker>();
    auto* timers = child("TimerChecker")->addComponent<Timer::TimerChecker>();
    engine::GameObject* engineObject = child("IncendentChecker");
    auto* checker = engineObject->addComponent<IncendentChecker>();
    // The engine gets its timers before it is ever activated by the event.
    checker->Init(timers);
    engineObject->setActive(false);
    // onUILoaded finds the engine through this reference; unset, the event would do nothing.
    scene->Checker = checker;
    return scene;
}

} // namespace Verdane::Incendent
