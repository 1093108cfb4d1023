/*
 * Gives a world object a marker on the HUD and manages that marker's life. Start either creates
 * it, waits for the player to exist or leaves it to an explicit call; creation goes through the
 * HUD's SceneController, and the component's settings are then copied to the new indicator. Later
 * changes of colour, image or timer reach the indicator through trackerInUI and do nothing without
 * a live marker. The second half builds on this to serve timed world markers and registers the
 * template they are made from.
 */
#include "hud/TrackableQuestObject.h"

#include "hud/SceneController.h"

#include "base/WorldMarkers.h"
#include "player/ThirdPersonCharacter.h"

#include "engine/objects/GameObject.h"
#include "engine/app/Engine.h"
#include "engine/templates/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace {

engine::GameObject* playerObject() {
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    return character ? &character->gameObject() : nullptr;
}

} // namespace

UIIndicator* TrackableQuestObject::myIndicator() const {
    engine::GameObject* marker = trackerInUI.get();
    return marker ? marker->getComponentInChildren<UIIndicator>(true) : nullptr;
}

void TrackableQuestObject::Start() {
    // Distance tracking needs the player as its target, so creation is put off until the character
    // exists. manualStart is looked at only without distance tracking.
    if (trackByMinDistanceToPlayer)
        m_waitingForPlayer = true;
    else if (!manualStart)
        StartTrackingIfNotTrackingYet();
    // If the player is already there, the marker is made now instead of on the next frame.
    Update();
}

void TrackableQuestObject::Update() {
    if (!m_waitingForPlayer || !playerObject()) return;
    // Cleared first, so the wait ends after a single attempt.
    m_waitingForPlayer = false;
    StartTrackingIfNotTrackingYet();
}

void TrackableQuestObject::StartTrackingIfNotTrackingYet() {
    // A live marker makes this call a no-op, so callers may repeat it freely.
    if (trackerInUI) return;
    SceneController* hud = SceneController::instance();
    if (!hud) return;
    UIIndicator* indicator = hud->CreateMarker(gameObject(), markerTemplate);
    if (!indicator) return;
    engine::GameObject* root = &indicator->gameObject();
    // The indicator may sit deep inside the marker, so this climbs to the object directly under
    // uiMarkerRoot. Keeping that one lets StopTrackingInUI remove the whole marker.
    while (root->transform().parent() && &root->transform().parent()->gameObject() != hud->uiMarkerRoot.get())
        root = &root->transform().parent()->gameObject();
    trackerInUI = root;
    indicator->hasOwner = true;
    // The settings are copied once, so changing them on this component later does not alter a
    // marker already made.
    indicator->borderOptions = borderOptions;
    indicator->traceOptions = traceOptions;
    indicator->offsetY = spriteYoffset;
    indicator->trackByMinDistance = trackByMinDistanceToPlayer;
    indicator->minDistanceValue = minDistanceValue;
    indicator->fadeByDistance = trackByFadeDistanceToPlayer;
    indicator->maxDistanceValue = maxDistanceValue;
    if (trackByMinDistanceToPlayer) indicator->minDistanceTarget = playerObject();
    if (trackByFadeDistanceToPlayer) indicator->fadeDistanceTarget = playerObject();
    if (overrideImage) {
        engine::Transform& t = indicator->gameObject().transform();
        if (t.childCount() > 0)
            if (auto* image = t.child(0)->gameObject().getComponentInChildren<engine::UiImage>(true))
                image->setSprite(overrideImage);
    }
    // Runs last, so the callback receives a fully set up indicator.
    if (onTrackerInUIActivated) onTrackerInUIActivated(*indicator);
}

void TrackableQuestObject::StopTrackingInUI() {
    if (engine::GameObject* marker = trackerInUI.get()) engine().destroy(marker);
    // The emptied reference lets a later start create a new marker.
    trackerInUI.reset();
}

void TrackableQuestObject::ForUITracker(const std::function<void(UIIndicator&)>& callback) {
    if (UIIndicator* indicator = myIndicator(); indicator && callback) callback(*indicator);
}

void TrackableQuestObject::ChangeColor(glm::vec4 colour) {
    // Without a live marker there is nothing to colour.
    if (UIIndicator* indicator = myIndicator())
        if (engine::UiImage* image = indicator->image()) image->setColour(colour);
}

void TrackableQuestObject::ChangeImage(engine::SpriteRef sprite) {
    if (UIIndicator* indicator = myIndicator())
        if (engine::UiImage* image = indicator->image()) image->setSprite(std::move(sprite));
}

namespace {

/// Drop bags and timed buildings: shown at the edge and on screen, within a walk of the player.
struct HudWorldMarkers final : WorldMarkers {
    static constexpr float kShownWithin = 120;
    void SetTimer(engine::GameObject& target, float seconds) override {
        auto* tracked = target.getComponent<TrackableQuestObject>();
        // The component is set up on the first timer only; later calls reuse it and just update
        // the countdown.
        if (!tracked) {
            tracked = target.addComponent<TrackableQuestObject>();
            // Keeps the component's own Start from creating the marker, as the explicit call below
            // does it.
            tracked->manualStart = true;
            tracked->borderOptions = TrackableQuestObject::BorderCheck::ShowAlways;
            tracked->spriteYoffset = 0;
            tracked->trackByFadeDistanceToPlayer = playerObject() != nullptr;
            tracked->maxDistanceValue = kShownWithin;
        }
        tracked->StartTrackingIfNotTrackingYet();
        tracked->ForUITracker([seconds](UIIndicator& marker) { marker.SetTimer(seconds); });
    }
    void StopTracking(engine::GameObject& target) override {
        // Only the marker goes. The component stays on the target with its settings, ready for the
        // next SetTimer.
        if (auto* tracked = target.getComponent<TrackableQuestObject>()) tracked->StopTrackingInUI();
    }
};

} // namespace

void InstallHudWorldMarkers(engine::Engine& e) {
    // Static, so the pointer handed to Install stays valid after this function returns, and
    // repeated calls install the same object.
    static HudWorldMarkers markers;
    WorldMarkers::Install(&markers);
    if (e.templates().has(TrackableQuestObject::kMarkerTemplate)) return;
    // The marker: a pin with a countdown under it; the first child is the part that grows in.
    e.templates().add(TrackableQuestObject::kMarkerTemplate, [&e](engine::GameObject& root) {
        auto* rect = root.addComponent<engine::RectTransform>();
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setSizeDelta({48, 48});
        engine::GameObject* marker = e.createObject("Marker", &root.transform());
        marker->addComponent<engine::RectTransform>()->setSizeDelta({48, 48});
        auto* icon = marker->addComponent<engine::UiImage>();
        icon->setSprite(engine::UiSystem::of(e).sprite("icon/quest/marker"));
        icon->setPreserveAspect(true);
        // Neither the icon nor the text takes raycasts, so the marker does not catch taps meant
        // for what lies beneath.
        icon->setRaycastTarget(false);
        engine::GameObject* timer = e.createObject("Timer", &marker->transform());
        auto* timerRect = timer->addComponent<engine::RectTransform>();
        timerRect->setAnchors({0.5f, 0}, {0.5f, 0});
        // With the pivot on its top edge and the anchor on the icon's bottom edge, the countdown
        // hangs just below the pin.
        timerRect->setPivot({0.5f, 1});
        timerRect->setSizeDelta({72, 24});
        auto* text = timer->addComponent<engine::Text>();
        text->setFontSize(18);
        text->setBold(true);
        text->setAlignment(engine::TextAnchor::MiddleCenter);
        text->setRaycastTarget(false);
        // The indicator sits on the root, which makes "Marker" its child 0, the one where an
        // override image is applied.
        auto* indicator = root.addComponent<UIIndicator>();
        indicator->timerText = text;
    });
}
