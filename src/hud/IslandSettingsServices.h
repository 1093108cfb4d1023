#pragma once

#include "flow/SettingsScreenServices.h"

#include <glm/gtc/quaternion.hpp>

/// The settings screen's neighbours on an island as far as they exist: the player's pose and
/// view, the games service and the slot's cloud binding, the wallet, the bed, the save manager,
/// the game menu and the main camera's draw distance. Where a neighbour is not built the player
/// is told (the shop), or there is nothing to change (the tutorial director and the quest menu
/// are never shown), or the developer's log says what was not kept (the action log).
class IslandSettingsServices final : public SettingsScreenServices {
public:
    bool IsFirstPerson() override { return m_firstPerson; }
    /// Moves the main camera between the player's eyes and its place behind the player.
    void SwitchView() override;
    glm::vec3 PlayerPosition() override;
    bool IsSignedIn() override;
    void SignIn() override;
    std::string CloudFileName() override;
    void SetCloudFileName(const std::string& name) override;
    void SelectCloudSlot(std::function<void(std::optional<std::string>)> chosen) override;
    int Gold() override;
    void TakeGold(int amount) override;
    void TeleportToBed() override;
    /// The shop on its coins page; a game without the shop says what the bed costs instead.
    void OpenShopCoins() override;
    void SaveGame(std::function<void()> afterSave) override;
    void CloseOptionPanel() override;
    void DeactivateTutorialController() override {}
    void DeactivateQuestMenu() override {}
    void AddExitAction(float x, float z) override;
    /// The main camera draws, and the world streams, as far as the stored draw distance.
    void DrawDistanceChanged() override;

private:
    bool m_firstPerson = false;
    glm::vec3 m_behindPosition{0};
    glm::quat m_behindRotation{1, 0, 0, 0};
};
