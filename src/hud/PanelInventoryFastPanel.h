#pragma once

#include "engine/objects/Component.h"

#include <array>

class InventorySelection;
class PanelInventoryFastSlot;

/// The quick-slot row of the inventory screen.
class PanelInventoryFastPanel : public engine::Component {
public:
    InventorySelection* panelInventory = nullptr;
    /// Index = slot number; taken from the cells below on first use.
    std::array<PanelInventoryFastSlot*, 6> fastSlots{};

    void Load();
    /// Puts the inventory screen's selected stack on the slot; the stack leaves any other slot.
    void ClickSlot(int slotId);

private:
    void takeCells();
    bool m_cellsTaken = false;
};
