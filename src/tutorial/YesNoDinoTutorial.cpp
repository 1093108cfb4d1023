/*
 * Turns the yes or no answer into its effects on the tutorial and the reward window. Both answers
 * share m_answered, which is set before any other step and cleared by OnEnable, then call Gift and
 * hide the object.
 */
#include "tutorial/YesNoDinoTutorial.h"

#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialController.h"

#include "economy/BuyHelper.h"
#include "economy/RewardPanel.h"
#include "player/MyPlayer.h"
#include "player/TutorialManager.h"

#include "engine/objects/GameObject.h"

#include <vector>

namespace Verdane::Interface::Game::Tutorial {

void YesNoDinoTutorial::Gift() {
    RewardPanel* rewards = RewardPanel::Instance();
    // Without a reward panel no gift is shown, yet the answer still counts and the window still
    // closes.
    if (!rewards) return;
    const std::vector<ShopTemplateActionsItems> egg{
        ShopTemplateActionsItems(MyPlayer::instance().tutorial.DinoQuestTutorialName + "Egg", kGiftAmount, false)};
    const std::vector<ShopTemplateActionsMoney> money;
    const std::vector<ShopTemplateActionsPet> pets;
    rewards->Show(&egg, &money, &pets, Currency::GOLD, {PlayerAction::From::Shop, ""});
}

void YesNoDinoTutorial::YesTutorial() {
    if (m_answered) return;
    m_answered = true;
    SceneTutorial* scene = SceneTutorial::instance();
    // A missing scene or controller skips only the tutorial step; the gift still follows.
    if (TutorialController* director = scene ? scene->tutorialController.get() : nullptr) director->NextStepDino();
    Gift();
    gameObject().setActive(false);
}

void YesNoDinoTutorial::NoTutorial() {
    if (m_answered) return;
    m_answered = true;
    Gift();
    MyPlayer::instance().tutorial.DinoQuestTutorialStep = TutorialManager::DinoEnd;
    gameObject().setActive(false);
}

} // namespace Verdane::Interface::Game::Tutorial
