#pragma once

#include "core/SlotTemplate.h"

#include "engine/ui/PointerEvents.h"

class PanelInventory;
class PlayerItemsTemplate;

/// A cell of the inventory grid. Dragging it carries its stack to a quick slot.
class PanelInventoySlotTemplate : public SlotTemplate,
                                  public engine::BeginDragHandler,
                                  public engine::DragHandler,
                                  public engine::EndDragHandler {
public:
    engine::Ref<PanelInventory> panelInventory;
    int itemObjectId = 0;
    PlayerItemsTemplate* myItem = nullptr;
    /// The picture under the pointer while dragging.
    engine::Ref<engine::GameObject> fakeItem;

    void SetTemplate(PlayerItemsTemplate* stack);
    void HideIcon() override;
    PlayerItemsTemplate* GetItem() const { return myItem; }
    /// The cell's toggle changed.
    void BtnClick(bool isOn);

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void OnDisable() override;

private:
    void stopDragLook();
};
