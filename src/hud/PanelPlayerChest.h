#pragma once

#include "core/FillScrollBox.h"
#include "core/WorldEvents.h"

#include "engine/ui/Text.h"

#include <map>
#include <vector>

class DropBox;
class PanelPlayerChest;
class PanelPlayerChestLeftSlotTemplate;
class PanelPlayerChestRightSlotTemplate;
class PlayerChest;
class PlayerItemsTemplate;
struct SavePlayerItems;

/// The inventory side of the chest screen: one cell per bag cell.
class PanelPlayerChestLeft : public FillScrollBox {
public:
    PanelPlayerChest* screen = nullptr;
    std::vector<PlayerItemsTemplate*> itemsSelect;
    void ShowItems();
    void SetValueInItems();
    PanelPlayerChestLeftSlotTemplate* GetChildObject(int i);
    void HideChild();

private:
    std::map<int, PanelPlayerChestLeftSlotTemplate*> childDict;
};

/// The chest side of the chest screen: one cell per chest cell.
class PanelPlayerChestRight : public FillScrollBox {
public:
    PanelPlayerChest* screen = nullptr;
    int id = 0;
    DropBox* box = nullptr;
    void ShowItems(int chestId, PlayerChest* chest);
    void SetValueInItems();
    PanelPlayerChestRightSlotTemplate* GetChildObject(int i);
    void HideChild();

private:
    std::map<int, PanelPlayerChestRightSlotTemplate*> childDict;
};

/// The window of an open chest: whole stacks move between the inventory and the chest.
class PanelPlayerChest : public engine::Component {
public:
    engine::Ref<PanelPlayerChestLeft> left;
    engine::Ref<PanelPlayerChestRight> right;
    engine::Ref<engine::Text> chestNameText;
    PlayerChest* currentChest = nullptr;
    int id = 0;

    ~PanelPlayerChest() override;
    void Init();
    void Show();
    void OnEnable() override;
    void ShowItems();
    void UpdateCounter();
    void Hide();
    void ToChest(PlayerItemsTemplate* item);
    void ToInventory(SavePlayerItems* item);

    void ActionPlayerChestOpen(const EventPlayerChestOpen& e);
};
