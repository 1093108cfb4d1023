/*
 * Draws the inventory screen's quick-slot row and assigns the selected stack to the slot that was
 * tapped. ClickSlot asks the screen for its selection, takes that stack off the row, puts it on
 * the target cell, then has the screen drop its toggle and refresh the quick slots. The cells are
 * collected once, on first use.
 */
#include "hud/PanelInventoryFastPanel.h"

#include "core/Events.h"
#include "core/WorldEvents.h"
#include "engine/objects/GameObject.h"
#include "hud/InventorySelection.h"
#include "base/ItemTemplate.h"
#include "hud/PanelInventoryFastSlot.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"

void PanelInventoryFastPanel::takeCells() {
    if (m_cellsTaken) return;
    m_cellsTaken = true;
    for (PanelInventoryFastSlot* cell : gameObject().getComponentsInChildren<PanelInventoryFastSlot>(true)) {
        if (cell->slotId < 0 || cell->slotId >= int(fastSlots.size())) continue;
        fastSlots[std::size_t(cell->slotId)] = cell;
        // The cell passes its taps and drops on through this link; without it they would go
        // nowhere.
        cell->fastInventory = this;
    }
}

void PanelInventoryFastPanel::Load() {
    takeCells();
    for (std::size_t i = 0; i < fastSlots.size(); ++i)
        PanelInventoryFastSlotTemplate::ShowPlayerSlot(fastSlots[i], i);
}

void PanelInventoryFastPanel::ClickSlot(int slotId) {
    takeCells();
    PlayerItemsTemplate* selected = panelInventory ? panelInventory->SelectedStack() : nullptr;
    if (selected) {
        const TutorialManager& tutorial = MyPlayer::instance().tutorial;
        if (!tutorial.tutorialQuest) {
            // Only the item the step singles out: any other would leave the next step, which
            // takes that item in hand, with nothing to point at.
            const bool tutorialItem =
                selected->itemInfo && selected->itemInfo->itemId == tutorial.SelectItemId;
            // Leaving here also skips the toggle reset below, so the screen's selection stays as
            // it was.
            if (!tutorialItem) return;
            Events::instance().Raise(EventTutorialNextStep{});
        }
        // Clearing must come before SetItem, because HideIcon writes 0 to the slot: in the other
        // order, a stack put back on its own slot would be wiped. Moving stack 7 from slot 2 to
        // slot 4 first sets slot 2 to 0, then slot 4 to 7.
        for (PanelInventoryFastSlot* cell : fastSlots)
            if (cell && cell->itemTemplate && cell->itemTemplate->itemObjectId == selected->itemObjectId)
                cell->HideIcon();
        if (slotId >= 0 && slotId < int(fastSlots.size()))
            if (PanelInventoryFastSlot* cell = fastSlots[std::size_t(slotId)]) cell->SetItem(selected);
    }
    if (panelInventory) {
        panelInventory->DisableToggle();
        panelInventory->UpdateFastPanel();
    }
}
