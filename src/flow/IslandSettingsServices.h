#pragma once

#include "flow/SettingsScreenServices.h"

/// The settings screen's neighbours on an island as far as they exist: the player's pose, the
/// games service and the slot's cloud binding, the wallet, the bed, the save manager and the
/// game menu. The camera, shop, tutorial director, quest menu and action log are not built, so
/// their calls change nothing yet.
class IslandSettingsServices final : public SettingsScreenServices {
public:
    bool IsFirstPerson() override { return false; }
    void SwitchView() override {}
    glm::vec3 PlayerPosition() override;
    bool IsSignedIn() override;
    void SignIn() override;
    std::string CloudFileName() override;
    void SetCloudFileName(const std::string& name) override;
    void SelectCloudSlot(std::function<void(std::optional<std::string>)> chosen) override;
    int Gold() override;
    void TakeGold(int amount) override;
    void TeleportToBed() override;
    void OpenShopCoins() override {}
    void SaveGame(std::function<void()> afterSave) override;
    void CloseOptionPanel() override;
    void DeactivateTutorialController() override {}
    void DeactivateQuestMenu() override {}
    void AddExitAction(float, float) override {}
    void DrawDistanceChanged() override;
};
