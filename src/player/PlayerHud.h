#pragma once

/// The HUD pieces that the hub and the save manager switch: the interaction buttons, the
/// underwater overlay, the game menu, the death panel, the quest menu button and the auto-target.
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
    /// The auto-target looks for its targets again.
    virtual void RetargetAutoTarget() {}

    static PlayerHud& Current();
    /// Installs the HUD (not owned); none goes back to doing nothing.
    static void Install(PlayerHud* hud);
};
