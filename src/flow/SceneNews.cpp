/*
 * Keeps the current news root reachable and, when the interface reports that it has loaded, gives
 * the panel the HUD indicator before refreshing it; it listens only between OnEnable and
 * OnDisable.
 */
#include "flow/SceneNews.h"

#include "core/Events.h"

engine::Ref<SceneNews> SceneNews::s_instance;

void SceneNews::Awake() {
    s_instance = this;
}

void SceneNews::OnEnable() {
    Events::instance().AddListener<EventUILoaded>(this, &SceneNews::OnUILoaded);
}

void SceneNews::OnDisable() {
    Events::instance().RemoveListener<EventUILoaded>(this, &SceneNews::OnUILoaded);
}

void SceneNews::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void SceneNews::OnUILoaded(const EventUILoaded&) {
    if (!NewsPanel) return;
    NewsPanel->Init(newsButtonIndicator.get());
    NewsPanel->UpdateIndicator();
}

void SceneNews::SaveNews() {
    if (NewsPanel) NewsPanel->SaveNews();
}
