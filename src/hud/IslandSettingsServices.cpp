/*
 * Carries out what the settings screen asks for by passing it on to the island's shared objects:
 * camera, wallet, save manager, cloud login and game menu. The only state held here is the view
 * switch, a flag and the camera pose to return to. When the shop or the save manager is absent,
 * the call falls back to a message or a log entry instead of failing.
 */
#include "hud/IslandSettingsServices.h"

#include "hud/SceneController.h"

#include "base/PlayerActionLog.h"

#include "services/GPGSLogin.h"
#include "services/GPGSSave.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"
#include "hud/SceneOption.h"
#include "world/SceneIsland.h"
#include "world/WorldCellLoader.h"

#include "items/Balance.h"
#include "base/PlayerScene.h"

#include "environment/CameraClipLayer.h"

#include "core/Localization.h"
#include "core/MyGameManager.h"
#include "core/WorldEvents.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

glm::vec3 IslandSettingsServices::PlayerPosition() {
    return PlayerScene::Current().position();
}

void IslandSettingsServices::SwitchView() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    // The pose is stored anew at each switch to the eyes, so the way back restores the place the
    // camera really had. Without a main camera the method returns before the flag flips, which
    // keeps IsFirstPerson in step with the view.
    if (!m_firstPerson) {
        m_behindPosition = t.localPosition();
        m_behindRotation = t.localRotation();
        // At the eyes of the player, looking where the player faces.
        t.setLocalPosition({0, 0.6f, 0.3f});
        // glm takes w first, so this is the identity: no turn relative to the parent.
        t.setLocalRotation(glm::quat(1, 0, 0, 0));
    } else {
        t.setLocalPosition(m_behindPosition);
        t.setLocalRotation(m_behindRotation);
    }
    m_firstPerson = !m_firstPerson;
}

void IslandSettingsServices::OpenShopCoins() {
    if (SceneController::coinShopWindow) return SceneController::coinShopWindow();
    WorldEvents::BigSystemMsg(Localization::GetText("#MoveToBedNeedsGold"));
}

void IslandSettingsServices::AddExitAction(float x, float z) {
    PlayerAction exit;
    exit.kind = PlayerAction::Kind::Exit;
    exit.whatKind = PlayerAction::What::None;
    exit.x = x;
    exit.z = z;
    PlayerActionLog::Current().AddAction(exit);
}

// Far plane, layer culling and world streaming follow the same stored distance and are updated
// together; otherwise the camera could see further than the world is loaded.
void IslandSettingsServices::DrawDistanceChanged() {
    if (engine::Camera* camera = engine::Camera::main())
        camera->farClipPlane = float(MyGameManager::cameraDistance());
    if (CameraClipLayer* clip = CameraClipLayer::Current())
        clip->UpdateCullDistances(float(MyGameManager::cameraDistance()));
    WorldCellLoader::Current().UpdateCameraDistance();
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
    // Rounds down, so a balance of 99.9 counts as 99 and a price of 100 is not met.
    return int(std::floor(Balance::golds()));
}

void IslandSettingsServices::TakeGold(int amount) {
    // Taking 50 adds -50. The balance is not checked here, so the caller compares with Gold()
    // first.
    Balance::Add(Currency::GOLD, -float(amount));
}

void IslandSettingsServices::TeleportToBed() {
    if (SceneIsland* island = SceneIsland::instance())
        if (island->saveManager) island->saveManager->SetPlayerOnBedPosition();
}

void IslandSettingsServices::SaveGame(std::function<void()> afterSave) {
    SceneIsland* island = SceneIsland::instance();
    if (island && island->saveManager) {
        island->saveManager->SaveGame(std::move(afterSave), true, false);
        return;
    }
    engine::Log::error("no save manager on this island: leaving without a save");
    // The callback still runs, so a caller that leaves the island in it is not stuck.
    if (afterSave) afterSave();
}

void IslandSettingsServices::CloseOptionPanel() {
    if (SceneOption* o = SceneOption::instance()) o->CloseGameMenu();
}
