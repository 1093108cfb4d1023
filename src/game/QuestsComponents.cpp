#include "game/QuestsComponents.h"

#include "quests/AtomicActionChecker.h"

#include "flow/GameStartServices.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"
#include "flow/SceneLoadManager.h"

#include <memory>

namespace {

using Verdane::Incendent::AtomicActionChecker;

/// The start of a game on an island switches the log on and logs the arrival. The tutorial
/// director's steps of the start are not built yet and are skipped.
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
    void ActivateTutorialController() override {}
    void SetTutorial(bool) override {}
};

} // namespace

void RegisterQuestsComponents() {
    SceneLoadManager::SetServices(std::make_shared<LogStartServices>());
    // The log file is written on the side-file writer when the slot saves; the snapshot is the
    // document made at once, so nothing is left for the save's worker step.
    SaveManager::sideFiles.actionLog = []() -> std::function<void()> {
        AtomicActionChecker::SaveLog();
        return nullptr;
    };
    auto previous = SaveManager::sideFiles.clearForNewGame;
    SaveManager::sideFiles.clearForNewGame = [previous] {
        if (previous) previous();
        AtomicActionChecker::ClearLog(SaveController::CurrentSlot());
    };
}
