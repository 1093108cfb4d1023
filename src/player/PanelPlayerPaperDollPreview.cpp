/*
 * Shows the live figure by joining three pieces: the widget's image, the island stage's camera and
 * the character's current model. Enabling the widget binds the camera to the image, switches the
 * stage's container on and, one frame later, asks the stage to copy the model. Update then turns
 * the root under that copy by the pad's drag, and disabling switches the container off again. The
 * stage is looked up afresh at every step, and a step does nothing when there is none.
 */
#include "player/PanelPlayerPaperDollPreview.h"

#include "player/FP_Lookpad.h"
#include "player/PanelPlayerPaperDollPreviewIsland.h"
#include "player/ThirdPersonCharacter.h"

#include "environment/RenderCameraToTexture.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"

engine::Ref<PanelPlayerPaperDollPreview> PanelPlayerPaperDollPreview::s_instance;

void PanelPlayerPaperDollPreview::Awake() {
    s_instance = this;
}

void PanelPlayerPaperDollPreview::OnEnable() {
    UpdatePaperDollPreview();
}

void PanelPlayerPaperDollPreview::OnDisable() {
    DisablePaperDollPreview();
}

void PanelPlayerPaperDollPreview::OnDestroy() {
    // A newer widget's Awake may already have taken the pointer, in which case destroying the
    // older one leaves it alone.
    if (s_instance.get() == this) s_instance.reset();
}

void PanelPlayerPaperDollPreview::UpdatePaperDollPreview() {
    if (!gameObject().activeInHierarchy()) return;
    PanelPlayerPaperDollPreviewIsland* stage = PanelPlayerPaperDollPreviewIsland::Instance();
    if (!stage) return;
    engine::Camera* camera = stage->characterCamera.get();
    if (engine::UiImage* picture = renderCameraToTexture.get()) {
        engine::GameObject& widget = picture->gameObject();
        // The component is looked for first, so repeated refreshes keep reusing one instead of
        // stacking up new ones.
        auto* show = widget.getComponent<RenderCameraToTexture>();
        if (!show) show = widget.addComponent<RenderCameraToTexture>();
        show->targetCamera = engine::Ref<engine::Camera>(camera);
        show->targetImage = engine::Ref<engine::UiImage>(picture);
    }
    if (engine::GameObject* container = stage->container.get()) container->setActive(true);
    // The model may still change this frame (several equips in a row): copy it on the next one.
    invokeAfterFrames(
        [] {
            // Looked up again instead of captured, since the stage or the character may be gone
            // once the frame has passed.
            PanelPlayerPaperDollPreviewIsland* s = PanelPlayerPaperDollPreviewIsland::Instance();
            ThirdPersonCharacter* c = ThirdPersonCharacter::instance();
            if (s && c && c->modelThird) s->ShowCopyOf(*c->modelThird);
        },
        1);
}

void PanelPlayerPaperDollPreview::DisablePaperDollPreview() {
    if (PanelPlayerPaperDollPreviewIsland* stage = PanelPlayerPaperDollPreviewIsland::Instance())
        if (engine::GameObject* container = stage->container.get()) container->setActive(false);
}

void PanelPlayerPaperDollPreview::Update() {
    FP_Lookpad* pad = modelRotator.get();
    PanelPlayerPaperDollPreviewIsland* stage = PanelPlayerPaperDollPreviewIsland::Instance();
    if (!pad || !stage || !stage->characterRoot) return;
    // A drag of 10 pixels gives 10 * -0.4 = -4 degrees about the vertical axis.
    const float turn = pad->LookInput().x * kTurnPerPixel;
    if (turn != 0) stage->characterRoot->transform().rotateAround({0, 1, 0}, turn);
}
