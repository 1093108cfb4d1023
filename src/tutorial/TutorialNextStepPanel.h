#pragma once

#include "tutorial/TutorialSteps.h"

#include "engine/objects/Component.h"

#include <glm/vec2.hpp>

namespace Verdane::Interface::Game::Tutorial {

/// The small "next" panel of a step: its button advances the stage's chain; a step hides it.
class TutorialNextStepPanel : public engine::Component {
public:
    void Show(glm::vec2 position, TutorialStage stage);
    void Hide();
    void NextStep();
    TutorialStage stage() const { return _stage; }

private:
    TutorialStage _stage = TutorialStage::Main;
};

} // namespace Verdane::Interface::Game::Tutorial
