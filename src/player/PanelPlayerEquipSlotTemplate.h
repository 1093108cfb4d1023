#pragma once

#include "core/SlotTemplate.h"
#include "base/ItemEnums.h"

#include "engine/objects/Object.h"

class PanelPlayer;
class PlayerItemsTemplate;

namespace engine {
class GameObject;
class Text;
} // namespace engine

/// One equipment slot of the character screen: the item worn there, its durability (or, for the
/// quiver, how many of it the bag holds) and a badge with the defence or attack it gives.
class PanelPlayerEquipSlotTemplate : public SlotTemplate {
public:
    engine::Ref<engine::GameObject> backImage;
    engine::Ref<PanelPlayer> panelPlayer;
    EquipedSlot slotName = EquipedSlot::Inventory;
    bool showCount = false;
    PlayerItemsTemplate* myItem = nullptr;
    engine::Ref<engine::GameObject> statImage;
    engine::Ref<engine::Text> statNumber;

    /// Shows the item, or empties the widget with none.
    void SetTemplate(PlayerItemsTemplate* item);
    /// The slot's toggle: on opens its list, off closes it.
    void BtnClick();
    bool toggleOn();
    void setToggleOff();

private:
    void showStat(float value);
};
