#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class FP_Lookpad;

namespace engine {
class UiImage;
} // namespace engine

/// The live picture of the character on the character screen: the island stage's camera films a
/// copy of the character as it is dressed now; dragging on the pad turns the copy.
class PanelPlayerPaperDollPreview : public engine::Component {
public:
    /// The newest one made: the current game menu's.
    static PanelPlayerPaperDollPreview* Instance() { return s_instance.get(); }
    /// Degrees the copy turns per pixel of horizontal drag.
    static constexpr float kTurnPerPixel = -0.4f;

    engine::Ref<engine::UiImage> renderCameraToTexture;
    engine::Ref<FP_Lookpad> modelRotator;

    /// Rebuilds the copy from the character (one frame later), while the widget shows.
    void UpdatePaperDollPreview();
    /// Switches the island stage off.
    void DisablePaperDollPreview();

    void Awake() override;
    /// The picture follows the widget's own activity: a parent's OnEnable runs before the
    /// widget counts as active, so the page cannot start it.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Ref<PanelPlayerPaperDollPreview> s_instance;
};
