#pragma once

/// The HUD pieces that the hub and the save manager switch: the interaction buttons, the
/// underwater overlay, the game menu, the death panel and the quest menu button.
/// The HUD installs itself; until then the calls go nowhere.
class PlayerHud {
public:
    virtual ~PlayerHud() = default;
    /// The on-ground buttons instead of the swimming ones.
    virtual void OnGroundEnter() {}
    /// Fades the underwater overlay out when it is shown.
    virtual void HideUnderwater() {}
    /// Closes the game menu.
    virtual void HideGameMenu() {}
    /// Hides the death panel (and leaves menu mode).
    virtual void HideDeathPanel() {}
    virtual void ShowQuestMenu() {}

    static PlayerHud& Current();
    /// Installs the HUD (not owned); none goes back to doing nothing.
    static void Install(PlayerHud* hud);
};
