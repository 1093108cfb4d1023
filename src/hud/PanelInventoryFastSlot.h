#pragma once

#include "hud/PanelInventoryFastSlotTemplate.h"

#include "engine/ui/PointerEvents.h"

class PanelInventoryFastPanel;

/// A quick slot on the inventory screen's row: a tap or a dropped stack assigns the selection.
class PanelInventoryFastSlot : public PanelInventoryFastSlotTemplate,
                               public engine::DropHandler,
                               public engine::PointerEnterHandler,
                               public engine::PointerExitHandler {
public:
    engine::Ref<PanelInventoryFastPanel> fastInventory;

    void ClickSlot() override;
    void onDrop(engine::PointerEventData& e) override;
    /// During a drag the equipped-mark object doubles as the hover highlight.
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;

private:
    bool dragging(const engine::PointerEventData& e) const;
};
