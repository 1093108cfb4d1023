#include "game/QuestsComponents.h"

#include "quests/AtomicActionChecker.h"
#include "quests/IncendentChecker.h"

#include "base/PayoutSession.h"
#include "base/QuestWorld.h"
#include "core/WorldEvents.h"
#include "economy/BuyHelper.h"
#include "economy/EconomyWindows.h"
#include "items/Balance.h"
#include "flow/GameStartServices.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"
#include "flow/SceneLoadManager.h"
#include "player/MyPlayer.h"
#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialController.h"

#include "engine/objects/GameObject.h"

#include <memory>

namespace {

using Verdane::Incendent::AtomicActionChecker;
using Verdane::Incendent::IncendentChecker;

Verdane::Interface::Game::Tutorial::TutorialController* tutorialDirector() {
    auto* scene = Verdane::Interface::Game::Tutorial::SceneTutorial::instance();
    return scene ? scene->tutorialController.get() : nullptr;
}

/// The start of a game on an island switches the log on, logs the arrival and starts or skips
/// the opening tutorial.
struct LogStartServices final : GameStartServices {
    void SetGameActive(bool active) override { AtomicActionChecker::GameActive = active; }
    void AddEnterAction(float x, float z) override {
        PlayerAction enter;
        enter.kind = PlayerAction::Kind::Enter;
        enter.whatKind = PlayerAction::What::None;
        enter.x = x;
        enter.z = z;
        PlayerActionLog::Current().AddAction(enter);
    }
    void ActivateTutorialController() override {
        if (auto* director = tutorialDirector()) director->gameObject().setActive(true);
    }
    void SetTutorial(bool) override {
        // The choice is already in the tutorial record: the new game's start has set it.
        if (auto* director = tutorialDirector()) director->SetTutorial();
    }
};

/// The quest engine's side of the game: the hub's inventory, the payout path with the quest's
/// where-from, and the follow-ups of a completion.
struct GameQuestWorld final : QuestWorld {
    int ItemCount(const std::string& name) const override {
        return MyPlayer::instance().items.GetItemCountByTemplateId(name);
    }
    int ItemTypeCount(int type) const override {
        return MyPlayer::instance().items.GetSubtypeCountByTemplateSubtype(static_cast<WeaponType>(type));
    }
    void TakeItems(const std::string& name, int count) override { MyPlayer::instance().DeleteItem(name, count); }
    glm::vec2 PlayerXZ() const override { return PayoutSession::Current().PlayerXZ(); }
    bool PayReward(const Reward& reward) override {
        return BuyHelper::Buy(&reward.items, &reward.money, &reward.pets, Currency::GOLD,
                              PayoutFrom{PlayerAction::From::Quest, ""});
    }
    void Aftermath(int func) override {
        // The offer popups of the club and the cloth come with the offer scene's queue, which
        // the offers do not have yet; the rate-us prompt is raised.
        if (func == 1) WorldEvents::ShowRateUs();
    }
    void Toast(const std::string& text) override { WorldEvents::SystemMsg(text, ""); }
    float Balance(Currency currency) const override { return ::Balance::Get(currency); }
    void Charge(Currency currency, float amount) override { ::Balance::Add(currency, -amount); }
    void GoToShop(Currency currency) override {
        PanelShop* shop = PanelShop::Instance();
        if (!shop) return;
        if (shop->showPage) shop->showPage();
        if (currency == Currency::CRYSTAL_EGG)
            shop->ShowEggs();
        else
            shop->ShowGold();
    }
};

} // namespace

void RegisterQuestsComponents() {
    SceneLoadManager::SetServices(std::make_shared<LogStartServices>());
    static GameQuestWorld world;
    QuestWorld::Install(&world);
    // The log and the quest files are written on the side-file writer when the slot saves; the
    // snapshot is the document made at once, so nothing is left for the save's worker step.
    SaveManager::sideFiles.actionLog = []() -> std::function<void()> {
        AtomicActionChecker::SaveLog();
        return nullptr;
    };
    SaveManager::sideFiles.quests = []() -> std::function<void()> {
        IncendentChecker::SaveIncendents();
        return nullptr;
    };
    auto previous = SaveManager::sideFiles.clearForNewGame;
    SaveManager::sideFiles.clearForNewGame = [previous] {
        if (previous) previous();
        const int slot = SaveController::CurrentSlot();
        AtomicActionChecker::ClearLog(slot);
        IncendentChecker::NewGame(slot);
    };
}
