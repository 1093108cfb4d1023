#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>

/// What the in-game settings screen asks of the player, the slot saves, the save manager, the
/// games service, the wallet, the shop, the game menu, the tutorial, the quests, the action log,
/// the camera and the world streaming. The island installs the real one; without one the
/// screen still shows and stores every setting, and exits to the menu without a save.
class SettingsScreenServices {
public:
    virtual ~SettingsScreenServices() = default;

    // Player.
    virtual bool IsFirstPerson() = 0;
    virtual void SwitchView() = 0;
    virtual glm::vec3 PlayerPosition() = 0;
    // Games service and the current slot's cloud copy.
    virtual bool IsSignedIn() = 0;
    virtual void SignIn() = 0;
    /// The current slot's cloud file name; empty when it has none.
    virtual std::string CloudFileName() = 0;
    virtual void SetCloudFileName(const std::string& name) = 0;
    /// Lets the player pick a cloud save slot; the callback gets the chosen file name, or none.
    virtual void SelectCloudSlot(std::function<void(std::optional<std::string>)> chosen) = 0;
    // Wallet, bed and shop.
    virtual int Gold() = 0;
    virtual void TakeGold(int amount) = 0;
    virtual void TeleportToBed() = 0;
    virtual void OpenShopCoins() = 0;
    // Save manager: records the poses, writes the slot with its cloud copy and the side files at
    // once, then runs afterSave before returning.
    virtual void SaveGame(std::function<void()> afterSave) = 0;
    // Game menu, tutorial, quests, action log.
    virtual void CloseOptionPanel() = 0;
    virtual void DeactivateTutorialController() = 0;
    virtual void DeactivateQuestMenu() = 0;
    /// An exit action at the player's x and z, stamped with the network clock's UTC time,
    /// logged as automatic.
    virtual void AddExitAction(float x, float z) = 0;
    // Camera culling and world streaming follow a new draw distance.
    virtual void DrawDistanceChanged() = 0;
};
