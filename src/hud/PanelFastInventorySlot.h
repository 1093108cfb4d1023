#pragma once

#include "hud/PanelInventoryFastSlotTemplate.h"

/// A quick slot on the HUD bar: a tap uses or equips its stack.
class PanelFastInventorySlot : public PanelInventoryFastSlotTemplate {
public:
    /// An empty HUD cell cannot be tapped.
    void HideIcon() override;
    void ClickSlot() override;
};
