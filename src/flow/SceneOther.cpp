/*
 * Publishes the overlay root and initialises whichever shared panels are assigned, skipping the
 * absent ones.
 */
#include "flow/SceneOther.h"

#include "core/MyGameManager.h"
#include "services/PanelRateUs.h"
#include "services/PanelShare.h"

#include "engine/objects/GameObject.h"

engine::Ref<SceneOther> SceneOther::s_instance;

void SceneOther::Awake() {
    s_instance = this;
    if (PanelWaitLoading* w = panelWaitLoading.get()) w->Init();
    if (engine::GameObject* r = panelRateUs.get())
        if (auto* rate = r->getComponent<PanelRateUs>()) rate->Init();
    if (engine::GameObject* s = panelShare.get())
        if (auto* share = s->getComponent<PanelShare>()) share->Init();
    // The two settings notices wait until the message box is initialised; without a box neither is
    // requested.
    if (PanelBigSystemMsg* b = panelBigSystemMsg.get()) {
        b->Init();
        MyGameManager::TellIfSettingsWereReset();
        MyGameManager::TellIfSettingsAreNotKept();
    }
}

void SceneOther::OnDestroy() {
    // If a newer root has already taken the place, destroying the older one must not clear it.
    if (s_instance.get() == this) s_instance.reset();
}
