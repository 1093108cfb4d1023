#pragma once

#include "core/WorldEvents.h"
#include "engine/objects/Component.h"

/// The waiting overlay shown while an outside screen (share sheet, leaderboards) opens; it goes
/// when the application loses focus to that screen.
class PanelWaitLoading : public engine::Component {
public:
    /// Starts listening; the scene root of the shared overlays calls it.
    void Init();
    void Show();
    void Hide();

    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void StartLoadingListener(const EventStartLoading& e);
    bool m_listening = false;
};
