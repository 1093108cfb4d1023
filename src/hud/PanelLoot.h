#pragma once

#include "core/WorldEvents.h"
#include "base/SavePlayerItems.h"

#include "engine/objects/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class DropBox;
class LootItemIconTemplate;

/// The window of an open drop bag: its stacks to select, the free cells left, take all, take
/// the selection, or throw the bag away.
class PanelLoot : public engine::Component {
public:
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::Text> FreeSlotsCount, timeLeft;
    engine::Ref<engine::Button> TakeAllButton, TakeAllSelect;

    DropBox* box = nullptr;
    bool isOpen = false;
    std::vector<SavePlayerItems> CurrentLootItems;
    std::vector<LootItemIconTemplate*> CurrentLootIcons;
    std::vector<SavePlayerItems> SelectedLootItems;
    int freeSlots = 0;

    ~PanelLoot() override;
    void Init();
    void SetLootItems(DropBox* bag);
    void OpenPanel();
    void ClosePanel();
    void CheckSlots(int pos);
    void TakeAll();
    void TakeSelected();
    void DeleteAll();

    /// The inventory cells a bag stack would take beyond topping up the player's stacks of it.
    static int CellsNeeded(const SavePlayerItems& stack, int unitsHeld, int maxStack);
    static std::string SecondsToText(int seconds);

    void ActionLootOpenBox(const EventLootOpenBox& e);

private:
    void SetCurrentLootItems(const std::vector<SavePlayerItems>& items);
    void drawFreeSlots();
    /// Cells taken by each selected stack, in selection order.
    std::vector<int> m_selectedCells;
};
