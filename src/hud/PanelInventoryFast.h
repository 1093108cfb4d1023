#pragma once

#include "base/QuickSlotBar.h"

#include "base/ItemEnums.h"

#include "engine/objects/Component.h"
#include "engine/ui/UiImage.h"

#include <array>

class PanelFastInventorySlot;

/// The HUD's quick-slot bar.
class PanelInventoryFast : public QuickSlotBar {
public:
    /// Index = slot number; taken from the cells below on first use.
    std::array<PanelFastInventorySlot*, 6> fastInventoryslot{};

    void Load() override;
    /// Taps the first cell, in slot order, holding an item of that kind.
    bool FindAndUseTool(WeaponType toolType);
    /// Taps the first cell, in slot order, holding a weapon.
    bool FindAndUseWeapon();
    /// The icon of the first cell holding that item, for the tutorial's pointer.
    engine::UiImage* GetItemTransformById(int id);

private:
    void takeCells();
    template <class Match> bool useFirst(Match match);
    bool m_cellsTaken = false;
};
