/*
 * Connects layout files to the item slots and panels: registration ties each component name to a
 * reader, which adds the component to the object being loaded. Both slot kinds share one templated
 * reader that takes the slot id, links the icon, count and durability parts, and sends the
 * button's click to the slot. The two panels are only added, with no attributes read for them.
 */
#include "items/ItemsUiComponents.h"

#include "items/PanelFastInventorySlot.h"
#include "items/PanelInventoryFast.h"
#include "items/PanelInventoryFastPanel.h"
#include "items/PanelInventoryFastSlot.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;

namespace {

// The callback keeps a Ref, not the raw pointer, and tests it before writing, so a slot that is
// gone when the link is resolved is skipped. An attribute the layout leaves out keeps the field as
// it was.
template <class T>
void linkRef(UiLoadContext& c, SlotTemplate* owner, const char* attribute,
             engine::Ref<T> SlotTemplate::*field) {
    if (!c.has(attribute)) return;
    engine::Ref<SlotTemplate> ref(owner);
    c.link(attribute, [ref, field](engine::GameObject& o) {
        if (SlotTemplate* self = ref.get()) self->*field = o.getComponent<T>();
    });
}

// The cell's parts, as for every item cell.
void readSlotParts(UiLoadContext& c, SlotTemplate* s) {
    linkRef(c, s, "imgIcon", &SlotTemplate::imgIcon);
    linkRef(c, s, "imgCount", &SlotTemplate::imgCount);
    linkRef(c, s, "textCount", &SlotTemplate::textCount);
    linkRef(c, s, "sliderDurability", &SlotTemplate::sliderDurability);
    linkRef(c, s, "sliderDurabilityFill", &SlotTemplate::sliderDurabilityFill);
    if (c.has("IsEqiped")) {
        engine::Ref<SlotTemplate> ref(s);
        c.link("IsEqiped", [ref](engine::GameObject& o) {
            if (SlotTemplate* self = ref.get()) self->IsEqiped = &o;
        });
    }
}

// A quick-slot cell: its button (on the same object, read before it) taps the slot.
template <class Cell> void readFastCell(UiLoadContext& c) {
    auto* cell = c.object.addComponent<Cell>();
    cell->slotId = c.integer("slotId", cell->slotId);
    readSlotParts(c, cell);
    // A cell without a button still loads; it just gets no click handler.
    if (auto* button = c.object.getComponent<engine::Button>()) {
        engine::Ref<Cell> ref(cell);
        button->onClick.addListener([ref] {
            if (Cell* self = ref.get()) self->ClickSlot();
        });
    }
}

} // namespace

void RegisterItemsUiComponents() {
    engine::UiLayout::registerComponent("PanelInventoryFastSlot", readFastCell<PanelInventoryFastSlot>);
    engine::UiLayout::registerComponent("PanelFastInventorySlot", readFastCell<PanelFastInventorySlot>);
    engine::UiLayout::registerComponent("PanelInventoryFastPanel", [](UiLoadContext& c) {
        c.object.addComponent<PanelInventoryFastPanel>();
    });
    engine::UiLayout::registerComponent(
        "PanelInventoryFast", [](UiLoadContext& c) { c.object.addComponent<PanelInventoryFast>(); });
}
