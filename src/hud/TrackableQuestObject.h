#pragma once

#include "hud/UIIndicator.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <string>

/// A world object that shows a marker on the HUD: over it while it is on screen, at the screen
/// edge pointing at it while it is not, optionally only near the player or only when seen. The
/// marker is made from one template by the HUD root; quest objects, drop bags and timed
/// buildings all use it.
class TrackableQuestObject : public engine::Component {
public:
    using BorderCheck = UIIndicator::BorderCheck;
    using TraceCheck = UIIndicator::TraceCheck;
    /// The one marker template of the HUD.
    static constexpr const char* kMarkerTemplate = "UI/Marker";

    std::string markerTemplate = kMarkerTemplate;
    engine::SpriteRef overrideImage;
    float spriteYoffset = 0;
    bool trackByMinDistanceToPlayer = false;
    float minDistanceValue = 0;
    bool trackByFadeDistanceToPlayer = false;
    float maxDistanceValue = 0;
    BorderCheck borderOptions = BorderCheck::ShowOnlyOffscreen;
    TraceCheck traceOptions = TraceCheck::NoTraceCheck;
    bool manualStart = false;
    engine::Ref<engine::GameObject> trackerInUI;
    std::function<void(UIIndicator&)> onTrackerInUIActivated;

    UIIndicator* myIndicator() const;
    /// Makes the marker unless a live one exists.
    void StartTrackingIfNotTrackingYet();
    void StopTrackingInUI();
    /// Runs the callback with the live marker; nothing without one.
    void ForUITracker(const std::function<void(UIIndicator&)>& callback);
    void ChangeColor(glm::vec4 colour);
    void ChangeImage(engine::SpriteRef sprite);

    void Start() override;
    void Update() override;

private:
    bool m_waitingForPlayer = false;
};

namespace engine {
class Engine;
}

/// Installs the HUD's markers for the world and the items (drop bags, timed buildings): each
/// object gets a trackable part on first use, shown on screen and at its edge with its
/// countdown, within a walk of the player; and the marker template they are all made from.
void InstallHudWorldMarkers(engine::Engine& e);
