#pragma once

/// The HUD pieces that the hub and the save manager switch: the interaction buttons, the
/// swimming buttons, the underwater overlay, the game menu, the death panel and the quest menu
/// button.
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
    /// Leaves build mode when it is on (entering the water does).
    virtual void SetBuildOff() {}
    /// Marks the action panel busy while an attack plays.
    virtual void SetInteractionBusy(bool /*busy*/) {}
    /// The swimming buttons: at the surface, diving, or on first entering the water.
    virtual void OnWaterSwimming() {}
    virtual void UnderWaterSwimming() {}
    virtual void OnWaterEnter() {}
    /// The underwater overlay: shown while diving; its tint follows the underwater look.
    virtual void ShowUnderwater() {}
    virtual void SetUnderwaterEffect(bool /*on*/) {}
    /// A pulse of the overlay while the player drowns.
    virtual void PulseUnderwater() {}
    /// The red flash over the screen when the player is hurt.
    virtual void ShowBloodScreen() {}
    /// The character's action clip starts, and reaches its hit frame.
    virtual void ActionStart() {}
    virtual void ActionEvent() {}
    /// The action button's press animation ends (a shot was loosed).
    virtual void ActionStopAnim() {}
    /// While the action button is held down it acts once more (the bow's next shot).
    virtual void RepeatHeldAction() {}

    static PlayerHud& Current();
    /// Installs the HUD (not owned); none goes back to doing nothing.
    static void Install(PlayerHud* hud);
};
