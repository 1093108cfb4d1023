#pragma once

#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialController.h"

#include "hud/MenuQuestContainer.h"

#include "engine/ui/UiDriver.h"

/// Leaves the opening tutorial of a first game by its skip button, as a player can, for tests
/// about the game that follows it. The invitation to the
/// quest menu that follows (its text box and the quest button's shake) is put aside, so the
/// screens behind it are checked as they are.
inline void skipTutorial(engine::UiDriver& ui) {
    constexpr const char* kSkip = "SceneTutorial/Tutorial/Skip";
    if (ui.active(kSkip)) ui.click(kSkip);
    if (MenuQuestContainer* quests = MenuQuestContainer::Instance()) quests->StopMenuShakeAnimation();
    auto* scene = Verdane::Interface::Game::Tutorial::SceneTutorial::instance();
    if (auto* director = scene ? scene->tutorialController.get() : nullptr) director->HideText();
}
