#pragma once

#include "core/WorldEvents.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>

/// The news panel as its root sees it; the news service provides it.
class NewsPanelApi {
public:
    virtual ~NewsPanelApi() = default;
    /// Hands over the HUD's news-button indicator (absent when the HUD has none) and loads.
    virtual void Init(engine::GameObject* indicator) = 0;
    virtual void UpdateIndicator() = 0;
    virtual void SaveNews() = 0;
};

/// The root of the news interface scene: once the interface is in, it wires the news panel to
/// the HUD's indicator.
class SceneNews : public engine::Component {
public:
    static SceneNews* instance() { return s_instance.get(); }

    std::shared_ptr<NewsPanelApi> NewsPanel;
    /// The HUD's news-button indicator.
    engine::Ref<engine::GameObject> newsButtonIndicator;

    void SaveNews();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnUILoaded(const EventUILoaded&);
    static engine::Ref<SceneNews> s_instance;
};
