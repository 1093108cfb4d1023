#pragma once

#include "core/SlotTemplate.h"

#include <optional>

class ItemTemplate;
class PanelPlayerChest;
class PlayerItemsTemplate;
struct SavePlayerItems;

/// An inventory cell of the chest screen: a tap puts the whole stack into the chest.
class PanelPlayerChestLeftSlotTemplate : public SlotTemplate {
public:
    PanelPlayerChest* panelPlayerChest = nullptr;
    /// The stack shown, by object id and item: the inventory can lose it while the screen is
    /// open, so a tap looks it up again.
    std::optional<int> myItemId;
    const ItemTemplate* myItemInfo = nullptr;

    void SetTemplate(PlayerItemsTemplate* val);
    void HideIcon() override;
    void BtnClick();
};

/// A chest cell of the chest screen: a tap takes the whole stack into the inventory.
class PanelPlayerChestRightSlotTemplate : public SlotTemplate {
public:
    PanelPlayerChest* panelPlayerChest = nullptr;
    SavePlayerItems* myItem = nullptr;

    void SetTemplate(SavePlayerItems* val);
    void HideIcon() override;
    void BtnClick();
};
