#pragma once

#include "core/SlotTemplate.h"
#include "core/WorldEvents.h"

#include <cstddef>

class PlayerItemsTemplate;

/// A cell showing one quick slot. It writes the stack it shows straight into the player's slot
/// array and follows that stack's messages while it shows one.
class PanelInventoryFastSlotTemplate : public SlotTemplate {
public:
    int slotId = 0;
    PlayerItemsTemplate* itemTemplate = nullptr;

    ~PanelInventoryFastSlotTemplate() override;

    /// Shows the stack and puts its id on the slot; no stack (or one without an item) changes nothing.
    void SetItem(PlayerItemsTemplate* stack);
    /// Empties the cell and the slot.
    void HideIcon() override;
    void UpdateValue();
    void UpdateIsEqiped();
    /// Shows what the player's quick slot `index` holds in `cell` (none: nothing happens).
    static void ShowPlayerSlot(PanelInventoryFastSlotTemplate* cell, std::size_t index);
    virtual void ClickSlot() {}

    void ActionItemUpdateCount(const EventItemUpdateCount& e);
    void ActionItemUpdateDurability(const EventItemUpdateDurability& e);
    void ActionItemDelete(const EventItemDelete& e);
    void ActionItemEqip(const EventItemEqip& e);

protected:
    bool mine(const PlayerItemsTemplate* stack) const;

private:
    void listen(bool on);
};
