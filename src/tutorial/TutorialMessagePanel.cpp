/*
 * Pops a message window in and shrinks it away once it is answered. ShowMessage stores a stage,
 * and OnButtonClick passes it to TutorialController::Dispatch before hiding the window. The
 * closing flag stays up until the next Show, so one showing advances the chain at most once.
 */
#include "tutorial/TutorialMessagePanel.h"

#include "tutorial/TutorialController.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verdane::Interface::Game::Tutorial {

void TutorialMessagePanel::ShowMessage(const std::string& message, TutorialStage stage) {
    _stage = stage;
    Show();
    if (engine::Text* t = Message.get()) t->setText(message);
}

void TutorialMessagePanel::Show() {
    m_closing = false;
    engine::Tweens& tweens = engine::Tweens::of(engine());
    engine::Transform& t = gameObject().transform();
    // A shrink still running would deactivate the window when it completes, even though it has
    // just been reopened.
    tweens.kill(&gameObject());
    t.setLocalScale(glm::vec3(0.0f));
    gameObject().setActive(true);
    tweens.scale(t, 1.0f, 0.8f)->setEase(engine::Ease::OutExpo).setUnscaled();
}

void TutorialMessagePanel::Hide() {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    engine::Transform& t = gameObject().transform();
    tweens.kill(&gameObject());
    engine::Ref<TutorialMessagePanel> self(this);
    tweens.scale(t, 0.0f, 0.2f)->setUnscaled().onComplete([self] {
        if (TutorialMessagePanel* p = self.get()) {
            // The scale is restored once the window has shrunk, so it is not left at zero size for
            // whoever activates it next.
            p->gameObject().transform().setLocalScale(glm::vec3(1.0f));
            p->gameObject().setActive(false);
        }
    });
}

void TutorialMessagePanel::OnButtonClick() {
    // A second tap while the window shrinks would advance the chain twice.
    if (m_closing || !gameObject().activeInHierarchy()) return;
    m_closing = true;
    TutorialController::Dispatch(_stage);
    Hide();
}

} // namespace Verdane::Interface::Game::Tutorial
