#pragma once

#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialController.h"

#include "hud/MenuQuestContainer.h"
#include "player/MyPlayer.h"
#include "player/TutorialManager.h"

#include "engine/ui/UiDriver.h"

/// Leaves the opening tutorial of a first game by its skip button, as a player can, for tests
/// about the game that follows it. The quest menu's tutorial that would follow is taken as
/// done and its invitation put aside, so the screens behind it are used and checked as they are.
inline void skipTutorial(engine::UiDriver& ui) {
    constexpr const char* kSkip = "SceneTutorial/Tutorial/Skip";
    if (ui.active(kSkip)) ui.click(kSkip);
    MyPlayer::instance().tutorial.AppleQuestTutorialStep = TutorialManager::AppleEnd;
    if (MenuQuestContainer* quests = MenuQuestContainer::Instance()) quests->StopMenuShakeAnimation();
    auto* scene = Verdane::Interface::Game::Tutorial::SceneTutorial::instance();
    if (auto* director = scene ? scene->tutorialController.get() : nullptr) director->HideText();
}
