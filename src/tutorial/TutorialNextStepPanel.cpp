/*
 * Slides a small panel into place and, on its button, passes the stage it was last shown for to
 * TutorialController::Dispatch. NextStep leaves the panel up, so the following step decides
 * whether it moves or goes.
 */
#include "tutorial/TutorialNextStepPanel.h"

#include "tutorial/TutorialController.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Verdane::Interface::Game::Tutorial {

void TutorialNextStepPanel::Show(glm::vec2 position, TutorialStage stage) {
    _stage = stage;
    gameObject().setActive(true);
    if (auto* r = gameObject().getComponent<engine::RectTransform>())
        engine::Tweens::of(engine()).anchorMove(*r, position, 0.4f)->setEase(engine::Ease::InOutExpo).setUnscaled();
}

void TutorialNextStepPanel::Hide() {
    // Stops a slide under way so that it does not keep moving the hidden panel.
    if (auto* r = gameObject().getComponent<engine::RectTransform>()) engine::Tweens::of(engine()).kill(r);
    gameObject().setActive(false);
}

void TutorialNextStepPanel::NextStep() {
    TutorialController::Dispatch(_stage);
}

} // namespace Verdane::Interface::Game::Tutorial
