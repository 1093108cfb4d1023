#pragma once

#include "base/ItemEnums.h"
#include "hud/ItemFilterButtons.h"
#include "hud/ItemInventoryCategory.h"

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <map>
#include <optional>
#include <vector>

class ItemTemplate;
class PanelCatalogHint;
class PanelCatalogSlotTemplate;

/// The catalogue page of the game menu: every item of the table in pages under one of seven
/// filters, with how many were ever obtained and its level; secret items hide until obtained.
class PanelCatalog : public engine::Component, public ItemFilterButtons<PanelCatalog> {
public:
    engine::Ref<engine::Button> btnNextPage, btnPrevPage;
    engine::Ref<PanelInventoryFilterToggle> btnEggFilter, btnFoodFilter;
    engine::Ref<engine::Text> textPage;
    engine::Ref<engine::RectTransform> panelContentRectTransform;
    engine::Ref<engine::RectTransform> panelTemplateRectTransform;
    std::vector<engine::Ref<engine::GameObject>> childObject;
    engine::Ref<PanelCatalogHint> hintWindow;
    int rows = 1, columns = 1;
    int itemCountAll = 0;
    int itemCountLoad = 0;
    int maxPage = 0;
    int currentPage = 0;
    ItemInventoryType currentFilter = ItemInventoryType::Other;
    std::vector<const ItemTemplate*> itemsSelect;

    void OnEnable() override;
    void OnDisable() override;

    /// A negative page keeps the current one.
    void ShowPage(int page);
    void ClickBtnNextPage();
    void ClickBtnPrevPage();
    void ClickBtnEggsFilter(bool isOn);
    void ClickBtnFoodFilter(bool isOn);

    /// Orders items by material, then by id.
    static void SpecSort(std::vector<const ItemTemplate*>& list);
    /// The item kinds each catalogue filter lists.
    static std::map<ItemInventoryType, std::vector<WeaponType>> BuildCategories();

    void FillItems();
    void ActivateChild();
    void AddNewPanelTemplate();
    void SetValueInItems();
    void DisableToggle();
    void HideChild();
    PanelCatalogSlotTemplate* GetChildObject(int index);

    int itemsToPage() const { return std::max(1, rows) * std::max(1, columns); }
    /// The catalogue's filters make no sound of their own.
    void FilterClicked() {}

private:
    int gridColumns() const;
    std::map<int, PanelCatalogSlotTemplate*> childDict;
    std::optional<std::map<ItemInventoryType, std::vector<WeaponType>>> m_categories;
};
