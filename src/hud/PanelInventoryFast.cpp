/*
 * Draws the player's quick slots into the bar's cells and taps a cell for callers that know only
 * what kind of item they want. The cells are collected once, by whichever public call comes first,
 * and kept under their slot number. The searches walk them in that order, so the lowest matching
 * slot wins.
 */
#include "hud/PanelInventoryFast.h"

#include "engine/objects/GameObject.h"
#include "base/ItemTemplate.h"
#include "hud/PanelFastInventorySlot.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"

void PanelInventoryFast::takeCells() {
    if (m_cellsTaken) return;
    m_cellsTaken = true;
    // A cell whose slotId lies outside 0 to 5 is left out; if two cells share a number, the one
    // found later takes the entry.
    for (PanelFastInventorySlot* cell : gameObject().getComponentsInChildren<PanelFastInventorySlot>(true))
        if (cell->slotId >= 0 && cell->slotId < int(fastInventoryslot.size()))
            fastInventoryslot[std::size_t(cell->slotId)] = cell;
}

void PanelInventoryFast::Load() {
    takeCells();
    for (std::size_t i = 0; i < fastInventoryslot.size(); ++i)
        PanelInventoryFastSlotTemplate::ShowPlayerSlot(fastInventoryslot[i], i);
}

template <class Match> bool PanelInventoryFast::useFirst(Match match) {
    takeCells();
    for (PanelFastInventorySlot* cell : fastInventoryslot) {
        // Missing cells, empty cells and stacks without item data are passed over, which lets
        // match take the item by reference.
        if (!cell || !cell->itemTemplate || !cell->itemTemplate->itemInfo) continue;
        if (!match(*cell->itemTemplate->itemInfo)) continue;
        // True tells the caller that a cell was tapped, not that the tap had an effect, since
        // ClickSlot returns nothing.
        cell->ClickSlot();
        return true;
    }
    return false;
}

bool PanelInventoryFast::FindAndUseTool(WeaponType toolType) {
    return useFirst([toolType](const ItemTemplate& item) { return item.type == toolType; });
}

bool PanelInventoryFast::FindAndUseWeapon() {
    return useFirst([](const ItemTemplate& item) { return item.IsWeapon(); });
}

engine::UiImage* PanelInventoryFast::GetItemTransformById(int id) {
    takeCells();
    for (PanelFastInventorySlot* cell : fastInventoryslot)
        if (cell && cell->itemTemplate && cell->itemTemplate->itemInfo &&
            cell->itemTemplate->itemInfo->itemId == id)
            return cell->imgIcon.get();
    return nullptr;
}
