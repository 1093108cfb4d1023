#pragma once

#include "core/WorldEvents.h"
#include "hud/InventorySelection.h"
#include "base/ItemEnums.h"
#include "hud/ItemFilterButtons.h"
#include "hud/ItemInventoryCategory.h"

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <functional>
#include <map>
#include <vector>

class PanelInventoryFast;
class PanelInventoryFastPanel;
class PanelInventoryInfo;
class PanelInventortDeleteItem;
class PanelInventoySlotTemplate;
class ItemTemplate;
class PlayerItemsTemplate;

/// The bag page of the game menu: the player's stacks in pages of 15 under one of five filters,
/// then the bag's free cells and, on the last page, the tile that buys one more cell.
class PanelInventory : public engine::Component,
                       public InventorySelection,
                       public ItemFilterButtons<PanelInventory> {
public:
    engine::Ref<PanelInventoryFastPanel> panelInventoryFastPanel;
    /// The HUD's bar, redrawn with the row.
    engine::Ref<PanelInventoryFast> panelInventoryFast;
    engine::Ref<PanelInventoryInfo> panelInfo;
    engine::Ref<PanelInventortDeleteItem> panelDeleteItem;
    engine::Ref<engine::Button> btnUse, btnDrop, btnTrash, btnNextPage, btnPrevPage;
    /// Shown for a stack whose item the shop sells: the shop's item page on that entry.
    engine::Ref<engine::Button> btnShop;
    /// Whether the shop sells an item, and the shop opened on it; the shop puts them in.
    static inline std::function<bool(const ItemTemplate&)> shopSells;
    static inline std::function<void(const ItemTemplate&)> openShopOn;
    engine::Ref<engine::Text> textPage;
    engine::Ref<engine::RectTransform> panelContentRectTransform;
    engine::Ref<engine::RectTransform> panelTemplateRectTransform;
    engine::Ref<engine::GameObject> itemAddNew;
    engine::Ref<engine::GameObject> ancillaryItem;
    /// The drag picture the cells share.
    engine::Ref<engine::GameObject> fakeItem;

    std::vector<engine::GameObject*> childObject;
    int itemCountLoad = 0;
    static constexpr int itemsToPage = 15;
    int currentPage = 0;
    int maxPage = 0;
    int itemCountAll = 0;
    ItemInventoryType currentFilter = ItemInventoryType::All;
    std::vector<PlayerItemsTemplate*> itemsSelect;
    PlayerItemsTemplate* selectItem = nullptr;
    bool isDraggingItem = false;

    ~PanelInventory() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Builds and draws a page; a negative page redraws the current one.
    void ShowPage(int page);
    void SelectItem(PlayerItemsTemplate* stack);
    void UnSelectItem(PlayerItemsTemplate* stack);
    void UpdateAllBtn();
    void DisableToggle() override;
    void UpdateFastPanel() override;
    PlayerItemsTemplate* SelectedStack() const override { return selectItem; }
    bool IsDraggingItem() const override { return isDraggingItem; }

    void ClickBtnUse();
    void ClickBtnDrop();
    void ClickBtnTrash();
    void ClickBtnShop();
    void ClickBtnNextPage();
    void ClickBtnNextPrev();
    /// A filter toggle's click sound.
    void FilterClicked();

    engine::UiImage* GetSelectedTutorialImage();
    /// The eating tutorial's hint on the page shown.
    void HighlightImageForTutorial();
    engine::Transform* GetFastSlotImage();
    PanelInventoySlotTemplate* GetChildFromId(int id);

    void ActionItemUpdateCount(const EventItemUpdateCount& e);
    void ActionItemDelete(const EventItemDelete& e);
    void ActionItemEqip(const EventItemEqip& e);

private:
    PanelInventoySlotTemplate* cell(int index);
    void createCells();
    void listen(bool on);
    std::map<int, PanelInventoySlotTemplate*> childDict;
    std::map<ItemInventoryType, std::vector<WeaponType>> m_categories;
};
