/*
 * Lists the stacks of an opened drop bag as cells, lets the player select among them and hands the
 * choice to MyPlayer. The open event fills CurrentLootItems and its icons first, then OpenPanel()
 * pauses the game and counts the free cells. CheckSlots() toggles one stack and keeps freeSlots in
 * step with the selection. SelectedLootItems and m_selectedCells are parallel and must change
 * together. Taking or deleting ends in ClosePanel(), which empties all of this state and lifts the
 * pause.
 */
#include "hud/PanelLoot.h"

#include "core/ClickSound.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiLayout.h"
#include "base/MApplication.h"
#include "base/DropBox.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "hud/LootItemIconTemplate.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"

#include <algorithm>
#include <cstdio>

PanelLoot::~PanelLoot() {
    Events::instance().RemoveListener(this, &PanelLoot::ActionLootOpenBox);
}

void PanelLoot::Init() {
    Events::instance().AddListener(this, &PanelLoot::ActionLootOpenBox);
}

void PanelLoot::ActionLootOpenBox(const EventLootOpenBox& e) {
    // While a bag is open, further open events are ignored, so the shown box and the selection are
    // not swapped under the player.
    if (isOpen || !e.box) return;
    SetLootItems(e.box);
    OpenPanel();
}

void PanelLoot::SetLootItems(DropBox* bag) {
    box = bag;
    // A null bag, or one without an item list, shows as an empty window.
    SetCurrentLootItems(bag && bag->items ? *bag->items : std::vector<SavePlayerItems>{});
}

void PanelLoot::SetCurrentLootItems(const std::vector<SavePlayerItems>& items) {
    if (engine::Button* b = TakeAllSelect.get()) b->setInteractable(false);
    CurrentLootItems.clear();
    CurrentLootIcons.clear();
    engine::Transform* templ = gameObject().transform().find("itemIconTemplate");
    engine::RectTransform* content = Content.get();
    auto table = ParseObjects::instance().items();
    for (std::size_t pos = 0; pos < items.size(); ++pos) {
        const SavePlayerItems& s = items[pos];
        // The stack is recorded even if no cell can be made for it, so taking all still includes
        // it.
        CurrentLootItems.push_back(s);
        if (!templ || !content) continue;
        engine::GameObject* copy = engine::UiLayout::instantiate(templ->gameObject(), &content->transform());
        if (!copy) continue;
        copy->setName("Item_" + std::to_string(pos));
        copy->transform().setLocalScale({1, 1, 1});
        copy->setActive(true);
        auto* cell = copy->getComponent<LootItemIconTemplate>();
        if (!cell) continue;
        cell->panelLoot = this;
        const ItemTemplate* item = table ? table->GetTemplate(s.itemTemplateId) : nullptr;
        // A template that is not found leaves the cell without a sprite and with 0 for full
        // durability and stack size.
        cell->SetItem(item ? engine::Sprite::fromImage(item->itemName, item->GetIcon()) : nullptr,
                      s.itemDurability, item ? item->durability() : 0, s.itemCount,
                      item ? item->max_stack : 0, int(pos));
        CurrentLootIcons.push_back(cell);
    }
}

std::string PanelLoot::SecondsToText(int seconds) {
    char text[32];
    // 125 seconds gives "2:05". Minutes are not split into hours: 3600 gives "60:00".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void PanelLoot::OpenPanel() {
    // CurrentLootItems must be filled before this call, since the content height and the take-all
    // button are worked out from it.
    isOpen = true;
    MApplication::pause(true);
    MApplication::fullMenu(true);
    SelectedLootItems.clear();
    m_selectedCells.clear();
    if (engine::RectTransform* content = Content.get()) {
        engine::GridLayoutGroup* g = grid.get();
        // Without a grid of fixed column count the list is one column wide; the lower limit of 1
        // keeps the division below valid.
        const int columns = g && g->constraint == engine::GridLayoutGroup::Constraint::FixedColumnCount
                                ? std::max(1, g->constraintCount)
                                : 1;
        // Rounds up: 7 stacks in 3 columns give (7 + 2) / 3 = 3 rows, and no stacks give 0 rows.
        const int rows = (int(CurrentLootItems.size()) + columns - 1) / columns;
        content->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           (g ? g->cellSize.y : 0) * float(rows));
    }
    gameObject().setActive(true);
    MyPlayer& player = MyPlayer::instance();
    freeSlots = player.bag.size - int(player.items.Items.size());
    drawFreeSlots();
    // Compares one cell per stack with the free cells, without asking CellsNeeded(): 5 stacks need
    // 5 free cells here.
    if (engine::Button* b = TakeAllButton.get())
        b->setInteractable(freeSlots - int(CurrentLootItems.size()) >= 0);
    if (engine::Text* t = timeLeft.get())
        t->setText(box && box->lifeTime > 0 ? SecondsToText(box->lifeTime) : "");
}

void PanelLoot::drawFreeSlots() {
    engine::Text* t = FreeSlotsCount.get();
    if (!t) return;
    t->setText(Localization::GetText("#FreeSlots") + std::to_string(freeSlots));
    const engine::Text* time = timeLeft.get();
    // With no cell free the count takes the colour of the time label; otherwise, or without that
    // label, it is white.
    t->setColour(freeSlots != 0 || !time ? glm::vec4(1) : time->colour());
}

int PanelLoot::CellsNeeded(const SavePlayerItems& s, int units, int max) {
    // A stack size of 0 also stands for a missing template; such a stack counts as one cell.
    if (max <= 0) return 1;
    // Room left by topping up the held stacks: the last, part-filled stack takes what fits.
    const long long room = units <= max ? static_cast<long long>(max) - units : (max - units % max) % max;
    // With 45 units held and stacks of 20, the last stack holds 5 and has room for 15. A bag stack
    // of 10 then fits and needs 0 cells; one of 50 leaves 35 over, which take (35 + 19) / 20 = 2
    // cells. When the held units fill their stacks exactly, as 40 do, the outer remainder turns a
    // room of 20 into 0.
    const long long left = room - s.itemCount;
    if (left > 0) return 0;
    // A bag stack larger than a whole stack needs one cell per stack it becomes.
    return int(std::max<long long>(1, (-left + max - 1) / max));
}

void PanelLoot::CheckSlots(int pos) {
    // The icon list can be shorter than the item list, so the position is checked against both.
    if (pos < 0 || pos >= int(CurrentLootItems.size()) || pos >= int(CurrentLootIcons.size())) return;
    const SavePlayerItems& s = CurrentLootItems[std::size_t(pos)];
    LootItemIconTemplate* cell = CurrentLootIcons[std::size_t(pos)];
    auto table = ParseObjects::instance().items();
    const ItemTemplate* item = table ? table->GetTemplate(s.itemTemplateId) : nullptr;
    const int units = MyPlayer::instance().items.GetItemCountByTemplateId(s.itemTemplateId);
    const int cells = CellsNeeded(s, units, item ? item->max_stack : 0);
    // Deselecting gives back the number of cells stored when the stack was selected, not the one
    // just computed, so freeSlots returns by exactly what was taken. The stack is looked up by
    // value, and both vectors lose the same index to stay parallel.
    if (cell->IsOn) {
        for (std::size_t i = 0; i < SelectedLootItems.size(); ++i)
            if (SelectedLootItems[i] == s) {
                freeSlots += m_selectedCells[i];
                SelectedLootItems.erase(SelectedLootItems.begin() + std::ptrdiff_t(i));
                m_selectedCells.erase(m_selectedCells.begin() + std::ptrdiff_t(i));
                break;
            }
        cell->SetOff();
    } else if (freeSlots - cells >= 0) {
        // Reached only if the stack fits: one needing 2 cells is refused with 1 free, while one
        // needing 0 can be selected even with none free.
        freeSlots -= cells;
        cell->SetOn();
        SelectedLootItems.push_back(s);
        m_selectedCells.push_back(cells);
    } else {
        cell->SetOff();
    }
    if (engine::Button* b = TakeAllSelect.get()) b->setInteractable(!SelectedLootItems.empty());
    drawFreeSlots();
}

void PanelLoot::TakeAll() {
    // The pickup must come before ClosePanel(), which clears box and the item lists.
    if (box) MyPlayer::instance().PickupDropBox(box, CurrentLootItems);
    PlayerSounds::Current().TakeItem();
    ClosePanel();
}

void PanelLoot::TakeSelected() {
    if (box) MyPlayer::instance().PickupDropBox(box, SelectedLootItems);
    PlayerSounds::Current().TakeItem();
    ClosePanel();
}

void PanelLoot::DeleteAll() {
    if (box) MyPlayer::instance().dropBox.DestroyDropBox(box);
    PlayerSounds::Current().DeleteItems();
    ClosePanel();
}

void PanelLoot::ClosePanel() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick4();
    isOpen = false;
    box = nullptr;
    // Each cell is hidden and then destroyed; the pointers to them are dropped below, so none
    // outlives its cell in CurrentLootIcons.
    for (LootItemIconTemplate* cell : CurrentLootIcons) {
        engine::GameObject& o = cell->gameObject();
        o.setActive(false);
        o.engine().destroy(&o);
    }
    SelectedLootItems.clear();
    m_selectedCells.clear();
    CurrentLootIcons.clear();
    CurrentLootItems.clear();
    gameObject().setActive(false);
    // Undoes the two calls of OpenPanel(). LootClose() comes last, when the panel is already
    // hidden and its state empty.
    MApplication::pause(false);
    MApplication::fullMenu(false);
    WorldEvents::LootClose();
}
