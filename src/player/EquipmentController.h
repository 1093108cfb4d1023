#pragma once

/// The weapons shown in the character's hands: the swimmer and the petting hands put them away
/// and bring them back. The equipment visuals install themselves; until then putting away does
/// nothing and bringing back re-equips the hand items through the hub.
class EquipmentController {
public:
    virtual ~EquipmentController() = default;
    virtual void ClearWeapons() {}
    virtual void ReEquipWeapons();
    virtual void ReEquipWeaponsNoAnimation();

    static EquipmentController& Current();
    /// Installs the visuals (not owned); none goes back to the default.
    static void Install(EquipmentController* equipment);
};
