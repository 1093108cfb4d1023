/*
 * Shows the player's bag as pages of cells, with a filter, a selection and the buttons that act on
 * it. ShowPage is the centre: it picks the stacks for the page, builds missing cells, fills them,
 * drops the selection and updates the buttons. Selecting a cell leads through SelectItem to the
 * info panel and the buttons. While the panel is enabled, item events either patch one cell
 * (count, equipped) or rebuild the page (delete). The stacks belong to the player's items; the
 * panel keeps only raw pointers to them.
 */
#include "hud/PanelInventory.h"

#include "base/TutorialController.h"

#include "core/ClickSound.h"
#include "core/Events.h"
#include "engine/objects/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiLayout.h"
#include "items/Balance.h"
#include "items/DropBoxManager.h"
#include "items/ItemScreenActions.h"
#include "base/ItemTemplate.h"
#include "hud/PanelInventortDeleteItem.h"
#include "hud/PanelInventoryFast.h"
#include "hud/PanelInventoryFastPanel.h"
#include "hud/PanelInventoryFastSlot.h"
#include "hud/PanelInventoryFilterToggle.h"
#include "hud/PanelInventoryInfo.h"
#include "hud/PanelInventoySlotTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"

#include <algorithm>
#include <string>

namespace {

void playSmallClick() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClickMicro();
}

} // namespace

PanelInventory::~PanelInventory() {
    listen(false);
}

// Both branches must name the same handlers: one added but not removed would stay registered on
// the bus after the panel is gone. The destructor also calls this, which covers a panel destroyed
// while still enabled.
void PanelInventory::listen(bool on) {
    Events& bus = Events::instance();
    if (on) {
        bus.AddListener(this, &PanelInventory::ActionItemUpdateCount);
        bus.AddListener(this, &PanelInventory::ActionItemDelete);
        bus.AddListener(this, &PanelInventory::ActionItemEqip);
    } else {
        bus.RemoveListener(this, &PanelInventory::ActionItemUpdateCount);
        bus.RemoveListener(this, &PanelInventory::ActionItemDelete);
        bus.RemoveListener(this, &PanelInventory::ActionItemEqip);
    }
}

void PanelInventory::OnEnable() {
    m_categories = ItemInventoryCategory::Build();
    ShowPage(currentPage);
    UpdateFastPanel();
    listen(true);
}

// Lets go of the raw stack pointers while the panel no longer hears about deletions; OnEnable
// picks the stacks anew through ShowPage.
void PanelInventory::OnDisable() {
    listen(false);
    selectItem = nullptr;
    itemsSelect.clear();
    for (int i = 0; i < itemCountLoad; ++i)
        if (PanelInventoySlotTemplate* c = cell(i)) c->HideIcon();
}

// Returns null for an index with no built cell, so callers may loop past what exists. The
// component is looked up once per index and cached, which holds because createCells only appends
// and an index keeps its cell.
PanelInventoySlotTemplate* PanelInventory::cell(int index) {
    if (index < 0 || index >= int(childObject.size())) return nullptr;
    auto it = childDict.find(index);
    if (it != childDict.end()) return it->second;
    PanelInventoySlotTemplate* c = childObject[std::size_t(index)]->getComponent<PanelInventoySlotTemplate>();
    childDict[index] = c;
    return c;
}

// Grows the pool of cells up to one page and reuses it from then on; once itemCountLoad reaches
// itemsToPage the loop does nothing. If the content, the template or a copy is missing it stops
// early, and itemCountLoad still matches what was built.
void PanelInventory::createCells() {
    engine::RectTransform* content = panelContentRectTransform.get();
    engine::RectTransform* templ = panelTemplateRectTransform.get();
    if (!content || !templ) return;
    int columns = 1;
    if (auto* grid = content->gameObject().getComponent<engine::GridLayoutGroup>())
        if (grid->constraint == engine::GridLayoutGroup::Constraint::FixedColumnCount)
            columns = std::max(1, grid->constraintCount);
    while (itemCountLoad < itemsToPage) {
        engine::GameObject* copy = engine::UiLayout::instantiate(templ->gameObject(), &content->transform());
        if (!copy) return;
        copy->setActive(true);
        // Named by row and column: with 5 columns, index 7 becomes Item_1_2. The column count is
        // at least 1, so the division is defined without a fixed-column grid.
        copy->setName("Item_" + std::to_string(itemCountLoad / columns) + "_" +
                      std::to_string(itemCountLoad % columns));
        copy->transform().setLocalScale({1, 1, 1});
        // The cells select one at a time; a copy is built on its own, so it joins the group here.
        if (auto* t = copy->getComponent<engine::Toggle>())
            t->setGroup(content->gameObject().getComponent<engine::ToggleGroup>());
        if (auto* c = copy->getComponent<PanelInventoySlotTemplate>()) {
            c->panelInventory = this;
            c->fakeItem = fakeItem;
        }
        childObject.push_back(copy);
        ++itemCountLoad;
    }
}

// A negative page means redraw the current one. The order matters: cells are created before they
// are switched on and filled, and the tutorial highlight comes last because it searches the filled
// cells.
void PanelInventory::ShowPage(int page) {
    if (page >= 0) currentPage = page;
    MyPlayer& player = MyPlayer::instance();
    if (m_categories.empty()) m_categories = ItemInventoryCategory::Build();

    std::vector<PlayerItemsTemplate*> matches;
    for (const auto& s : player.items.Items)
        if (s->itemInfo && ItemInventoryCategory::Contains(m_categories, currentFilter, s->itemInfo->type))
            matches.push_back(s.get());
    // Free cells count under every filter: a bag of 30 holding 12 stacks, 5 of them matching,
    // gives 5 + 18 = 23. The floor of 0 covers a bag holding more stacks than its size.
    const int freeCells = std::max(0, player.bag.size - int(player.items.Items.size()));
    itemCountAll = int(matches.size()) + freeCells;

    const bool ancillary = Balance::ancillary() > 0 && (currentFilter == ItemInventoryType::All ||
                                                        currentFilter == ItemInventoryType::Other);
    if (ancillary) ++itemCountAll;
    if (engine::GameObject* tile = ancillaryItem.get()) tile->setActive(ancillary && currentPage == 0);

    itemsSelect.clear();
    // The ancillary tile takes one place on page 0, so each later page starts one stack earlier.
    // With 20 to a page, page 0 takes stacks 0 to 18 and page 1 starts at 19; without the shift
    // stack 19 would be skipped.
    int first = currentPage * itemsToPage, take = itemsToPage;
    if (ancillary) {
        if (currentPage == 0)
            take = itemsToPage - 1;
        else
            first -= 1;
    }
    for (int i = first; i < int(matches.size()) && int(itemsSelect.size()) < take; ++i)
        itemsSelect.push_back(matches[std::size_t(i)]);

    // The index of the last page, rounded up with one extra place for the add tile. With 20 to a
    // page, 19 places give 39 / 20 - 1 = 0, while 20 places give 40 / 20 - 1 = 1, a second page
    // holding just the add tile.
    maxPage = (itemCountAll + 1 + itemsToPage - 1) / itemsToPage - 1;
    if (engine::Text* t = textPage.get()) t->setText(std::to_string(currentPage + 1));

    createCells();
    // Ordinary cells to show here, filled and empty together. The ancillary tile was counted in
    // itemCountAll but is its own object, so page 0 gives one cell back for it.
    int tiles = std::clamp(itemCountAll - itemsToPage * currentPage, 0, itemsToPage);
    if (ancillary && currentPage == 0) tiles = std::max(0, tiles - 1);
    for (int i = 0; i < itemCountLoad; ++i)
        childObject[std::size_t(i)]->setActive(i < tiles);

    const bool last = currentPage >= maxPage;
    if (engine::GameObject* tile = itemAddNew.get()) {
        tile->setActive(last);
        // Newly built cells are appended to the same parent list, so the add tile is moved behind
        // them again each time.
        if (last) tile->transform().setAsLastSibling();
    }
    if (engine::Button* b = btnNextPage.get()) b->setInteractable(!last);
    if (engine::Button* b = btnPrevPage.get()) b->setInteractable(currentPage > 0);

    for (int i = 0; i < tiles; ++i)
        if (PanelInventoySlotTemplate* c = cell(i)) {
            if (i < int(itemsSelect.size()))
                c->SetTemplate(itemsSelect[std::size_t(i)]);
            else
                c->HideIcon();
        }
    // Cells now stand for other stacks, so a selection kept from the previous page would point at
    // the wrong cell.
    DisableToggle();
    UpdateAllBtn();
    HighlightImageForTutorial();
}

void PanelInventory::HighlightImageForTutorial() {
    // While the apple waits to be eaten the bag points at it, or at the filter that shows it.
    if (MyPlayer::instance().tutorial.EnergyQuestTutorialStep != TutorialManager::EnergyProgress) return;
    TutorialController& director = TutorialController::Current();
    director.ResetStepValues();
    if (currentFilter != ItemInventoryType::All && currentFilter != ItemInventoryType::Other) {
        PanelInventoryFilterToggle* all = btnAllFilter.get();
        director.ShakeEffect(all ? &all->gameObject().transform() : nullptr);
        return;
    }
    engine::UiImage* apple = GetSelectedTutorialImage();
    director.GlowEffect(apple ? &apple->gameObject().transform() : nullptr,
                        Verdane::Interface::Game::Tutorial::GlowTarget::Apple);
}

void PanelInventory::SelectItem(PlayerItemsTemplate* stack) {
    selectItem = stack;
    if (PanelInventoryInfo* info = panelInfo.get()) info->Show(stack);
    UpdateAllBtn();
}

// The selection is dropped only if the info panel's Clear accepts the stack; on false, or without
// an info panel, it stays as it was.
void PanelInventory::UnSelectItem(PlayerItemsTemplate* stack) {
    PanelInventoryInfo* info = panelInfo.get();
    if (!info || !info->Clear(stack)) return;
    selectItem = nullptr;
    UpdateAllBtn();
}

void PanelInventory::UpdateAllBtn() {
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    const bool usable = selectItem && selectItem->itemInfo && selectItem->itemInfo->IsUsable();
    // Drop and trash share this rule: an equipped stack cannot be removed, nor can anything while
    // tutorialQuest is unset or the energy step is in progress.
    const bool removable = selectItem && !selectItem->isEquipped && tutorial.tutorialQuest &&
                           tutorial.EnergyQuestTutorialStep != TutorialManager::EnergyProgress;
    if (engine::Button* b = btnUse.get()) b->setInteractable(usable);
    if (engine::Button* b = btnDrop.get()) b->setInteractable(removable);
    if (engine::Button* b = btnTrash.get()) b->setInteractable(removable);
    if (engine::Button* b = btnShop.get()) {
        // shopSells and openShopOn are optional callbacks; without shopSells the shop button stays
        // hidden. The check below switches the object only when its state changes.
        const bool sold = selectItem && selectItem->itemInfo && shopSells && shopSells(*selectItem->itemInfo);
        if (b->gameObject().activeSelf() != sold) b->gameObject().setActive(sold);
    }
}

void PanelInventory::ClickBtnShop() {
    if (selectItem && selectItem->itemInfo && openShopOn) openShopOn(*selectItem->itemInfo);
}

// Clears selectItem directly instead of through UnSelectItem, so the selection goes even when
// there is no info panel.
void PanelInventory::DisableToggle() {
    for (int i = 0; i < itemCountLoad; ++i)
        if (PanelInventoySlotTemplate* c = cell(i)) c->SetToogleIsOn(false);
    if (PanelInventoryInfo* info = panelInfo.get()) info->Hide();
    selectItem = nullptr;
    UpdateAllBtn();
}

void PanelInventory::UpdateFastPanel() {
    if (PanelInventoryFastPanel* row = panelInventoryFastPanel.get()) {
        // The row gets its way back to this panel before Load runs, so it is set by the time the
        // slots are loaded.
        row->panelInventory = this;
        row->Load();
    }
    if (PanelInventoryFast* hud = panelInventoryFast.get()) hud->Load();
}

void PanelInventory::ClickBtnUse() {
    PlayerItemsTemplate* stack = selectItem;
    if (!stack || !stack->itemInfo) return;
    const ItemTemplate* item = stack->itemInfo;
    // The build flag is tested before the type, so a buildable item goes to build mode whatever
    // its type; what is neither buildable nor an egg is left to the player's ActionItem.
    if (item->properties.is_for_build) {
        ItemScreenActions::Current().OpenBuildMode(*stack);
        ItemScreenActions::Current().CloseGameMenu();
    } else if (item->type == WeaponType::Egg) {
        ItemScreenActions::Current().ShowPetOfEgg(item->itemName);
    } else {
        MyPlayer::instance().ActionItem(stack);
    }
}

void PanelInventory::ClickBtnDrop() {
    PlayerItemsTemplate* stack = selectItem;
    if (!stack) return;
    PlayerSounds::Current().DropItems();
    // The drop reads the stack, so it comes before the delete, after which the pointer must not be
    // used.
    DropBoxManager::DropItem(stack);
    MyPlayer::instance().DeleteItem(stack);
}

void PanelInventory::ClickBtnTrash() {
    if (PanelInventortDeleteItem* box = panelDeleteItem.get()) box->Show(selectItem);
}

void PanelInventory::ClickBtnNextPage() {
    playSmallClick();
    ShowPage(pageAfter(1));
}

void PanelInventory::ClickBtnNextPrev() {
    playSmallClick();
    ShowPage(pageAfter(-1));
}

// Only makes the click sound; neither the filter nor the page changes here.
void PanelInventory::FilterClicked() {
    playSmallClick();
}

engine::UiImage* PanelInventory::GetSelectedTutorialImage() {
    const int wanted = MyPlayer::instance().tutorial.SelectItemId;
    for (int i = 0; i < itemCountLoad; ++i)
        if (PanelInventoySlotTemplate* c = cell(i))
            if (c->myItem && c->myItem->itemInfo && c->myItem->itemInfo->itemId == wanted)
                return c->imgIcon.get();
    return nullptr;
}

// Loads the row first so that its slots are current, then gives the first slot's transform, or
// null if there is no row or slot.
engine::Transform* PanelInventory::GetFastSlotImage() {
    PanelInventoryFastPanel* row = panelInventoryFastPanel.get();
    if (!row) return nullptr;
    row->Load();
    PanelInventoryFastSlot* first = row->fastSlots[0];
    return first ? &first->gameObject().transform() : nullptr;
}

PanelInventoySlotTemplate* PanelInventory::GetChildFromId(int id) {
    for (int i = 0; i < itemCountLoad; ++i)
        if (PanelInventoySlotTemplate* c = cell(i))
            if (c->itemObjectId == id) return c;
    return nullptr;
}

// Patches the count in place, which keeps the page and the selection. A stack without a cell on
// the current page is skipped and gets its count when ShowPage next fills a cell with it.
void PanelInventory::ActionItemUpdateCount(const EventItemUpdateCount& e) {
    if (!e.item) return;
    if (PanelInventoySlotTemplate* c = GetChildFromId(e.item->itemObjectId)) c->SetCount(e.item->itemCount);
}

// A removal shifts the stacks behind it and changes the free cells, so the whole page is laid out
// again; this also clears the selection.
void PanelInventory::ActionItemDelete(const EventItemDelete&) {
    ShowPage(currentPage);
}

void PanelInventory::ActionItemEqip(const EventItemEqip& e) {
    if (!e.item) return;
    if (PanelInventoySlotTemplate* c = GetChildFromId(e.item->itemObjectId))
        c->SetIsEqiped(e.item->isEquipped);
}
