#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace Verdane::Interface::Game::Tutorial {

class TutorialController;

/// The root of the tutorial's interface scene, through which the rest of the game reaches the
/// tutorial director.
class SceneTutorial : public engine::Component {
public:
    static SceneTutorial* instance() { return s_instance.get(); }
    engine::Ref<TutorialController> tutorialController;

    /// The scene: its layout, tied to the island's HUD and game menu (both loaded before it).
    static engine::GameObject* Build(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<SceneTutorial> s_instance;
};

} // namespace Verdane::Interface::Game::Tutorial
