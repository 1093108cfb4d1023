/*
 * Hands a tap or a drop on a row cell to the row, along with the cell's slot number, and lights
 * the cell while a stack is dragged over it. The drop does not read the stack from the event: the
 * row assigns the one selected on the screen.
 */
#include "hud/PanelInventoryFastSlot.h"

#include "core/ClickSound.h"
#include "engine/objects/GameObject.h"
#include "hud/InventorySelection.h"
#include "hud/PanelInventoryFastPanel.h"

void PanelInventoryFastSlot::ClickSlot() {
    if (PanelInventoryFastPanel* row = fastInventory.get()) row->ClickSlot(slotId);
}

// Needs the row, its screen with the drag flag raised, and a dragged object in the event, so other
// drags neither assign nor highlight.
bool PanelInventoryFastSlot::dragging(const engine::PointerEventData& e) const {
    const PanelInventoryFastPanel* row = fastInventory.get();
    return row && row->panelInventory && row->panelInventory->IsDraggingItem() && e.pointerDrag;
}

void PanelInventoryFastSlot::onDrop(engine::PointerEventData& e) {
    if (!dragging(e)) return;
    ClickSlot();
    if (ClickSound* s = ClickSound::instance()) s->PlayClick2();
}

void PanelInventoryFastSlot::onPointerEnter(engine::PointerEventData& e) {
    if (dragging(e) && IsEqiped) IsEqiped->setActive(true);
}

void PanelInventoryFastSlot::onPointerExit(engine::PointerEventData& e) {
    if (dragging(e) && IsEqiped) IsEqiped->setActive(false);
}
