/*
 * Forwards the settings screen's requests to the island's live systems and keeps no state of its
 * own. Cloud names are read and written for whichever save slot is current at the time of the
 * call. Bed and save requests go through the island's save manager, which may be absent, so each
 * call looks it up again.
 */
#include "flow/IslandSettingsServices.h"

#include "flow/GPGSLogin.h"
#include "flow/GPGSSave.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"
#include "flow/SceneOption.h"
#include "world/SceneIsland.h"
#include "world/WorldCellLoader.h"

#include "items/Balance.h"
#include "player/PlayerScene.h"

#include "engine/log/Log.h"

#include <cmath>

void IslandSettingsServices::DrawDistanceChanged() {
    WorldCellLoader::Current().UpdateCameraDistance();
}

glm::vec3 IslandSettingsServices::PlayerPosition() {
    return PlayerScene::Current().position();
}

bool IslandSettingsServices::IsSignedIn() {
    return GPGSLogin::authenticated();
}

void IslandSettingsServices::SignIn() {
    GPGSLogin::Login();
}

std::string IslandSettingsServices::CloudFileName() {
    return SaveController::GetCloudFileName(SaveController::CurrentSlot());
}

void IslandSettingsServices::SetCloudFileName(const std::string& name) {
    SaveController::SetCloudFileName(SaveController::CurrentSlot(), name);
}

void IslandSettingsServices::SelectCloudSlot(std::function<void(std::optional<std::string>)> chosen) {
    GPGSSave::instance().SelectSlotToSave(std::move(chosen));
}

int IslandSettingsServices::Gold() {
    // Rounds down so a fraction is not offered as a whole coin: 12.9 gives 12.
    return int(std::floor(Balance::golds()));
}

void IslandSettingsServices::TakeGold(int amount) {
    Balance::Add(Currency::GOLD, -float(amount));
}

void IslandSettingsServices::TeleportToBed() {
    if (SceneIsland* island = SceneIsland::instance())
        if (island->saveManager) island->saveManager->SetPlayerOnBedPosition();
}

// The callback must run even when nothing can be saved, since the caller continues from it;
// without a save manager it is called at once.
void IslandSettingsServices::SaveGame(std::function<void()> afterSave) {
    SceneIsland* island = SceneIsland::instance();
    if (island && island->saveManager) {
        island->saveManager->SaveGame(std::move(afterSave), true, false);
        return;
    }
    engine::Log::error("no save manager on this island: leaving without a save");
    if (afterSave) afterSave();
}

void IslandSettingsServices::CloseOptionPanel() {
    if (SceneOption* o = SceneOption::instance()) o->CloseGameMenu();
}
