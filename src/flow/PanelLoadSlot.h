#pragma once

#include "flow/PanelMenuSlot.h"
#include "services/SlotStore.h"

class PanelMenu;

/// A slot of the load window: a used slot loads its game, an empty one cannot be tapped. On the
/// store whose games service keeps cloud games, a signed-in player can bring one into the slot.
class PanelLoadSlot : public PanelMenuSlot {
public:
    engine::Ref<PanelMenu> panelMenu;
    engine::Ref<engine::GameObject> btnCloudLoad;
    engine::Ref<engine::GameObject> isLast; ///< marks the current slot

    void UpdateSlot() override;
    void HideSlot() override;
    void ClickSlot() override;

    /// Picks a cloud game and writes it into this slot (asking first when the slot holds one).
    void LoadFromCloud();
    /// The imported game, already handed to the slot files; none when the import ended.
    void LoadFromCloudDataCallBack(const SlotRecordPtr& record);
};
