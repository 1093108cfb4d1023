/*
 * Loads the tutorial's interface and connects its director to the HUD's controls, while Awake and
 * OnDestroy keep the shared instance reference pointing at the live scene component.
 */
#include "tutorial/SceneTutorial.h"

#include "tutorial/TutorialController.h"

#include "hud/SceneController.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace Verdane::Interface::Game::Tutorial {

engine::Ref<SceneTutorial> SceneTutorial::s_instance;

void SceneTutorial::Awake() {
    s_instance = this;
}

void SceneTutorial::OnDestroy() {
    // Another scene may have registered since, and its reference must survive this one's end.
    if (s_instance.get() == this) s_instance.reset();
}

engine::GameObject* SceneTutorial::Build(engine::Engine& e) {
    constexpr const char* kLayout = "ui/UI_Tutorial";
    // With no layout text the caller still gets a root object, but one without a director to
    // connect.
    if (!e.assets().text(kLayout)) return e.createObject("UI_Tutorial");
    engine::GameObject* root = engine::UiLayout::load(e, kLayout);
    auto* scene = root ? root->getComponent<SceneTutorial>() : nullptr;
    TutorialController* director = scene ? scene->tutorialController.get() : nullptr;
    if (director)
        if (SceneController* hud = SceneController::instance())
            director->tutorialObject = TutorialObjectStruct::FromHud(hud->gameObject());
    return root;
}

} // namespace Verdane::Interface::Game::Tutorial
