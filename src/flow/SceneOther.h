#pragma once

#include "core/PanelBigSystemMsg.h"
#include "core/PanelWaitLoading.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>

/// The root of the interface scene of shared overlays: it wires up the waiting overlay and the
/// big message box when the scene comes up.
class SceneOther : public engine::Component {
public:
    static SceneOther* instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> panelRateUs, panelShare, panelOtherApps, dailyRewardManager;
    /// Opens the admin panel; set where the scenes are built, and only in debug builds.
    std::function<void()> showAdmin;
    engine::Ref<PanelWaitLoading> panelWaitLoading;
    engine::Ref<PanelBigSystemMsg> panelBigSystemMsg;
    /// A full-screen object that swallows input.
    engine::Ref<engine::GameObject> blocker;

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<SceneOther> s_instance;
};
