/*
 * Shows the items that pass the current filter one page at a time, in cells that are made once and
 * reused. ShowPage rebuilds the listing from the item table, copies one page into itemsSelect, has
 * FillItems size, create and show the cells, then fills them and clears their toggles.
 * childObject, itemCountLoad and childDict share one cell index, so cells must only be added at
 * the end.
 */
#include "hud/PanelCatalog.h"

#include "core/ParseObjects.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCatalogHint.h"
#include "hud/PanelCatalogSlotTemplate.h"
#include "hud/PanelCraftRecipe.h"
#include "hud/PanelInventoryFilterToggle.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

std::map<ItemInventoryType, std::vector<WeaponType>> PanelCatalog::BuildCategories() {
    using W = WeaponType;
    std::map<ItemInventoryType, std::vector<WeaponType>> t;
    auto& all = t[ItemInventoryType::All];
    // All is filled by number, 0 to 22; a kind numbered higher appears under it only if this bound
    // is raised.
    for (int v = 0; v <= 22; ++v)
        all.push_back(WeaponType(v));
    t[ItemInventoryType::Weapon] = {W::Axe, W::Bow, W::Pick, W::Sword, W::Club, W::Lance, W::Ammunition};
    t[ItemInventoryType::Armor] = {W::Hand, W::Boots, W::Helmet, W::Pants, W::Armor};
    t[ItemInventoryType::Building] = {W::BuildingsInterior, W::BuildingsOther, W::BuildingsStone,
                                      W::BuildingsWood};
    t[ItemInventoryType::Other] = {W::None, W::Special, W::Resource};
    t[ItemInventoryType::Food] = {W::Food, W::Ingredient};
    t[ItemInventoryType::Eggs] = {W::Egg};
    return t;
}

void PanelCatalog::SpecSort(std::vector<const ItemTemplate*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const ItemTemplate* a, const ItemTemplate* b) {
        const int wa = PanelCraftRecipe::MaterialWeight(a->itemName);
        const int wb = PanelCraftRecipe::MaterialWeight(b->itemName);
        // The lower material weight comes first and the id settles ties: weight 1 with id 50 goes
        // before weight 2 with id 10.
        return wa != wb ? wa < wb : a->itemId < b->itemId;
    });
}

void PanelCatalog::OnEnable() {
    if (PanelCatalogHint* hint = hintWindow.get()) hint->Hide();
    ShowPage(0);
}

void PanelCatalog::OnDisable() {
    DisableToggle();
    itemsSelect.clear();
    // Only the icons are cleared; the cells stay for the next opening.
    HideChild();
}

int PanelCatalog::gridColumns() const {
    engine::RectTransform* content = panelContentRectTransform.get();
    auto* grid = content ? content->gameObject().getComponent<engine::GridLayoutGroup>() : nullptr;
    // Never below 1, because AddNewPanelTemplate divides by it.
    return grid ? std::max(1, grid->constraintCount) : 1;
}

void PanelCatalog::ShowPage(int page) {
    // The template is only a source for copies and must not show as a cell itself.
    if (engine::RectTransform* t = panelTemplateRectTransform.get()) t->gameObject().setActive(false);
    if (page >= 0) currentPage = page;
    if (!m_categories) m_categories = BuildCategories();
    const auto table = ParseObjects::instance().items();
    ItemUnlockManager& unlocks = ItemUnlockManager::Instance();
    std::vector<const ItemTemplate*> listing;
    if (table)
        for (const ItemTemplate& item : table->Items)
            if (ItemInventoryCategory::Contains(*m_categories, currentFilter, item.type) &&
                (!item.secret || unlocks.IsCatalogUnlock(&item)))
                listing.push_back(&item);
    const int n = int(listing.size());
    // ActivateChild counts the cells to show from this, so it must be set before FillItems.
    itemCountAll = n;
    const int p = itemsToPage();
    // An empty filter has no page (-1); a page past the end (the listing only grows) is not asked.
    maxPage = n / p - (n % p == 0 ? 1 : 0);
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    currentPage = std::clamp(currentPage, 0, std::max(0, maxPage));
    itemsSelect.clear();
    for (int i = currentPage * p; i < n && i < currentPage * p + p; ++i)
        itemsSelect.push_back(listing[std::size_t(i)]);
    // Sorts the page after it is cut, so which weapons share a page still follows the table's
    // order.
    if (currentFilter == ItemInventoryType::Weapon) SpecSort(itemsSelect);
    if (engine::Text* t = textPage.get()) t->setText(std::to_string(currentPage + 1));
    FillItems();
    // For an empty filter this compares 0 with -1, so the button is off.
    if (engine::Button* b = btnNextPage.get()) b->setInteractable(currentPage < maxPage);
    if (engine::Button* b = btnPrevPage.get()) b->setInteractable(currentPage != 0);
    // Runs after FillItems, which makes the cells it writes to.
    SetValueInItems();
    DisableToggle();
}

void PanelCatalog::FillItems() {
    const int p = itemsToPage();
    engine::RectTransform* content = panelContentRectTransform.get();
    if (auto* grid = content ? content->gameObject().getComponent<engine::GridLayoutGroup>() : nullptr) {
        // p items fill the content's height; the page may show before the first layout pass,
        // so the rectangles are brought up to date first.
        engine::UiSystem::of(engine()).updateLayout();
        // 12 items in 3 columns make 4 rows; an inner height of 400 then gives cells 100 high.
        const int gridRows = std::max(1, p / std::max(1, grid->constraintCount));
        const float inner = content->rect().size.y - grid->padding.z - grid->padding.w;
        if (inner > 0) grid->cellSize.y = std::abs(inner / float(gridRows));
    }
    ActivateChild();
    AddNewPanelTemplate();
    // Cells made just now start shown; a short first page hides the spare ones.
    ActivateChild();
}

void PanelCatalog::ActivateChild() {
    const int p = itemsToPage();
    // Items on this page: 20 in all, 8 to a page, on page 2 leaves 20 - 16 = 4 cells shown.
    const int k = std::clamp(itemCountAll - p * currentPage, 0, p);
    for (int i = 0; i < int(childObject.size()) && i < p; ++i)
        if (engine::GameObject* cell = childObject[std::size_t(i)].get()) cell->setActive(i < k);
}

void PanelCatalog::AddNewPanelTemplate() {
    engine::RectTransform* content = panelContentRectTransform.get();
    engine::RectTransform* tmpl = panelTemplateRectTransform.get();
    if (!content || !tmpl) return;
    const int p = itemsToPage();
    const int c = gridColumns();
    // Creates only the cells still lacking, so later calls add nothing once a full page exists. If
    // a copy fails the loop stops, and the next ShowPage carries on from the same index.
    while (itemCountLoad < p) {
        const int i = itemCountLoad;
        engine::GameObject* cell = engine::UiLayout::instantiate(tmpl->gameObject(), &content->transform());
        if (!cell) return;
        // The template was switched off by ShowPage, so its copy is switched on explicitly.
        cell->setActive(true);
        // Row, then column: with 3 columns, cell 7 is "Item_2_1".
        cell->setName("Item_" + std::to_string(i / c) + "_" + std::to_string(i % c));
        cell->transform().setLocalScale(glm::vec3(1));
        if (auto* slot = cell->getComponent<PanelCatalogSlotTemplate>()) slot->panelCatalog = this;
        childObject.emplace_back(cell);
        itemCountLoad = i + 1;
    }
}

// Looks a cell's slot component up once and keeps it by index. A null result is kept too, so a
// cell without the component is not searched again, and callers have to check for null.
PanelCatalogSlotTemplate* PanelCatalog::GetChildObject(int index) {
    if (index < 0 || index >= int(childObject.size())) return nullptr;
    if (auto it = childDict.find(index); it != childDict.end()) return it->second;
    engine::GameObject* cell = childObject[std::size_t(index)].get();
    PanelCatalogSlotTemplate* slot = cell ? cell->getComponent<PanelCatalogSlotTemplate>() : nullptr;
    childDict[index] = slot;
    return slot;
}

void PanelCatalog::SetValueInItems() {
    const int p = itemsToPage();
    for (int i = 0; i < p; ++i)
        if (PanelCatalogSlotTemplate* slot = GetChildObject(i)) {
            // Cells past the end of a short page lose the icon they kept from the page before.
            if (i < int(itemsSelect.size()))
                slot->SetTemplate(itemsSelect[std::size_t(i)]);
            else
                slot->HideIcon();
        }
}

void PanelCatalog::DisableToggle() {
    for (int i = 0; i < int(childObject.size()); ++i)
        if (PanelCatalogSlotTemplate* slot = GetChildObject(i)) slot->SetToogleIsOn(false);
}

void PanelCatalog::HideChild() {
    for (int i = 0; i < itemCountLoad; ++i)
        if (PanelCatalogSlotTemplate* slot = GetChildObject(i)) slot->HideIcon();
}

void PanelCatalog::ClickBtnNextPage() {
    // ShowPage clamps the result to the pages that exist.
    currentPage = pageAfter(1);
    ShowPage(currentPage);
}

void PanelCatalog::ClickBtnPrevPage() {
    // If this goes below 0, ShowPage ignores the argument but clamps currentPage, which already
    // holds it, to 0.
    currentPage = pageAfter(-1);
    ShowPage(currentPage);
}

void PanelCatalog::ClickBtnEggsFilter(bool isOn) {
    // Eggs and food have their own buttons here but go through the same filter() call, each with
    // its toggle and kind.
    filter(btnEggFilter.get(), isOn, ItemInventoryType::Eggs);
}
void PanelCatalog::ClickBtnFoodFilter(bool isOn) {
    filter(btnFoodFilter.get(), isOn, ItemInventoryType::Food);
}
