#pragma once

#include "core/BuildSettings.h"
#include "core/Localization.h"
#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/MyGameManager.h"
#include "environment/QualityManager.h"
#include "flow/PanelSettings.h"
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "player/MyPlayer.h"
#include "quests/CurrentIncendentsCollection.h"
#include "quests/Incendent.h"
#include "quests/TimerChecker.h"

#include "engine/log/Log.h"

/// The process-wide state a whole run of the game leaves behind (bus listeners, stored-settings
/// cache, slot cache, menu choices, the hub, the texts), put back as a fresh start finds it; tests that play
/// from the first scene call one before and one after.
namespace game_run_state {

inline void startFresh() {
    engine::Log::setStderr(false);
    Events::instance().ClearAllListeners();
    MyGameManager::ResetForNewRun();
    DoOnMainThread::Clear();
    SaveController::ResetCache();
    QualityManager::isLow = false;
    SceneLoadManager::IsNewGame = SceneLoadManager::IsTutorial = SceneLoadManager::loaded = false;
    BuildSettings::Market = TargetMarket::GOOGLE;
    MyPlayer::NewGame();
    // The quest files of the run before belong to its data folder.
    Verdane::Incendent::CurrentIncendentsCollection::Reset();
    Verdane::Timer::TimerChecker::ResetTimers();
    Verdane::Incendent::IncendentConfigCollection::SetShared(nullptr);
    // The texts a run starts with: the process sets them once, at its first logo, and a test
    // before this one may have unloaded them or chosen another language.
    Localization::instance().SetLanguage(MyGameManager::language(), false);
}

inline void leave() {
    BuildSettings::isDebug = false;
    PanelSettings::SetServices(nullptr); // an island installs its own
    SaveController::WaitForWrites();
    SaveController::ResetCache();
    MyGameManager::ResetForcedQualityLevel();
    QualityManager::isLow = false;
    BuildSettings::Market = TargetMarket::GOOGLE;
    Events::instance().ClearAllListeners();
    DoOnMainThread::Clear();
    Verdane::Incendent::CurrentIncendentsCollection::Reset();
    Verdane::Timer::TimerChecker::ResetTimers();
    engine::Log::setStderr(true);
}

} // namespace game_run_state
