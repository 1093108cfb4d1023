/*
 * Moves whole stacks between the player's inventory and one opened chest. An EventPlayerChestOpen
 * stores the chest's id and object and shows the window. ShowItems then fills the left list from
 * the player's items and the right one from the chest's DropBox. A tapped cell comes back through
 * ToChest or ToInventory, which changes both stores and then redraws the lists and the counter.
 * The redraw matters because the cells keep references to the stacks they show. Init has to run
 * first, since it subscribes to the event; the destructor unsubscribes.
 */
#include "hud/PanelPlayerChest.h"

#include "core/ClickSound.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "engine/objects/GameObject.h"
#include "base/MApplication.h"
#include "base/DropBox.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "hud/PanelPlayerChestSlots.h"
#include "items/PlayerChest.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"
#include "base/PlayerActionLog.h"

#include <string>

namespace {

// Finds the cell component of row i once and remembers it by index, handing it the screen on that
// first lookup. A child without the component is remembered as null and not searched again. The
// cache relies on the child at an index staying the same object.
template <class Cell>
Cell* cellAt(FillScrollBox& list, std::map<int, Cell*>& dict, int i, PanelPlayerChest* screen) {
    if (i < 0 || i >= int(list.childObject.size())) return nullptr;
    auto it = dict.find(i);
    if (it != dict.end()) return it->second;
    engine::GameObject* o = list.childObject[std::size_t(i)].get();
    Cell* cell = o ? o->getComponent<Cell>() : nullptr;
    if (cell) cell->panelPlayerChest = screen;
    dict[i] = cell;
    return cell;
}

void click(void (ClickSound::*play)()) {
    if (ClickSound* s = ClickSound::instance()) (s->*play)();
}

} // namespace

void PanelPlayerChestLeft::ShowItems() {
    MyPlayer& player = MyPlayer::instance();
    itemsSelect.clear();
    for (const auto& s : player.items.Items)
        itemsSelect.push_back(s.get());
    // With 5 stacks and a bag of 20, cells 0 to 4 get a stack and cells 5 to 19 are blanked.
    itemCountFill = int(itemsSelect.size());
    itemCountAll = player.bag.size;
    FillItems(0);
    SetValueInItems();
}

void PanelPlayerChestLeft::SetValueInItems() {
    for (int i = 0; i < itemCountAll; ++i)
        if (PanelPlayerChestLeftSlotTemplate* c = GetChildObject(i)) {
            if (i < itemCountFill)
                c->SetTemplate(itemsSelect[std::size_t(i)]);
            else
                c->HideIcon();
        }
}

PanelPlayerChestLeftSlotTemplate* PanelPlayerChestLeft::GetChildObject(int i) {
    return cellAt(*this, childDict, i, screen);
}

void PanelPlayerChestLeft::HideChild() {
    // Only cells that were looked up before are in the dictionary, so no others are visited.
    for (auto& [i, c] : childDict)
        if (c) c->HideIcon();
    itemsSelect.clear();
}

void PanelPlayerChestRight::ShowItems(int chestId, PlayerChest* chest) {
    id = chestId;
    // The box is kept by address until HideChild clears it.
    box = &MyPlayer::instance().playerChest.Get(chestId);
    itemCountFill = int(box->stacks().size());
    // Without a chest object there is no known size, so just the filled cells are drawn and no
    // empty ones.
    itemCountAll = chest ? chest->maxSize : itemCountFill;
    FillItems(0);
    SetValueInItems();
}

void PanelPlayerChestRight::SetValueInItems() {
    for (int i = 0; i < itemCountAll; ++i)
        if (PanelPlayerChestRightSlotTemplate* c = GetChildObject(i)) {
            // The cell receives the address of the stack inside the box, so the cells must be
            // filled again after the box's stacks change.
            if (box && i < itemCountFill)
                c->SetTemplate(&box->stacks()[std::size_t(i)]);
            else
                c->HideIcon();
        }
}

PanelPlayerChestRightSlotTemplate* PanelPlayerChestRight::GetChildObject(int i) {
    return cellAt(*this, childDict, i, screen);
}

void PanelPlayerChestRight::HideChild() {
    for (auto& [i, c] : childDict)
        if (c) c->HideIcon();
    box = nullptr;
}

PanelPlayerChest::~PanelPlayerChest() {
    Events::instance().RemoveListener(this, &PanelPlayerChest::ActionPlayerChestOpen);
}

void PanelPlayerChest::Init() {
    Events::instance().AddListener(this, &PanelPlayerChest::ActionPlayerChestOpen);
}

void PanelPlayerChest::ActionPlayerChestOpen(const EventPlayerChestOpen& e) {
    // Both fields must be set before Show, because filling the lists reads them.
    id = e.id;
    currentChest = e.chest;
    UpdateCounter();
    Show();
}

void PanelPlayerChest::Show() {
    MApplication::fullMenu(true);
    // Activating the window fills it through OnEnable. A window that is already active is filled
    // directly, as when a second chest is opened over the first.
    if (gameObject().activeSelf())
        ShowItems();
    else
        gameObject().setActive(true);
}

void PanelPlayerChest::OnEnable() {
    ShowItems();
}

void PanelPlayerChest::ShowItems() {
    if (PanelPlayerChestLeft* l = left.get()) {
        // The screen is set before the fill, because cells copy it when they are first looked up.
        l->screen = this;
        l->ShowItems();
    }
    if (PanelPlayerChestRight* r = right.get()) {
        r->screen = this;
        r->ShowItems(id, currentChest);
    }
}

void PanelPlayerChest::UpdateCounter() {
    // The object's name is part of the text key: "Box" gives "#GameIconBoxInfo". With 3 stacks in
    // a chest of 10 the line ends in "(3/10)"; without a chest the name is empty and the limit is
    // 0.
    const std::string name =
        currentChest ? Localization::GetText("#GameIcon" + currentChest->gameObject().name() + "Info") : "";
    const int count = int(MyPlayer::instance().playerChest.Get(id).stacks().size());
    if (engine::Text* t = chestNameText.get())
        t->setText(name + " (" + std::to_string(count) + "/" +
                   std::to_string(currentChest ? currentChest->maxSize : 0) + ")");
}

void PanelPlayerChest::Hide() {
    click(&ClickSound::PlayClick4);
    if (PanelPlayerChestLeft* l = left.get()) l->HideChild();
    if (PanelPlayerChestRight* r = right.get()) r->HideChild();
    MApplication::fullMenu(false);
    gameObject().setActive(false);
    WorldEvents::LootClose();
}

void PanelPlayerChest::ToChest(PlayerItemsTemplate* item) {
    if (!item) return;
    // The saved form is made while the item still exists. If the chest refuses it, nothing has
    // changed yet; otherwise it is added first, and the item must not be used after DeleteItem.
    SavePlayerItems s = item->ItemFoSave();
    MyPlayer& player = MyPlayer::instance();
    if (!player.playerChest.CheckAdd(id, s, currentChest ? currentChest->maxSize : 0)) return;
    click(&ClickSound::PlayClick1);
    player.playerChest.Add(id, s);
    player.DeleteItem(item);
    ShowItems();
    UpdateCounter();
}

void PanelPlayerChest::ToInventory(SavePlayerItems* item) {
    if (!item) return;
    MyPlayer& player = MyPlayer::instance();
    if (!player.CheckAddItem(item->itemTemplateId, item->itemCount)) return;
    click(&ClickSound::PlayClick1);
    // The copy serves the inventory and the log, while the original pointer is kept for Delete,
    // which takes it to name the chest's stack. That call comes last, and item is not used after
    // it.
    const SavePlayerItems copy = *item;
    player.AddItem(copy, true);
    auto table = ParseObjects::instance().items();
    // An item missing from the table is still moved and logged, with an empty name and type 0.
    const ItemTemplate* t = table ? table->GetTemplate(copy.itemTemplateId) : nullptr;
    PlayerAction a;
    a.kind = PlayerAction::Kind::Get;
    a.what = t ? t->itemName : std::string();
    a.whatType = t ? int(t->type) : 0;
    a.amount = float(copy.itemCount);
    a.from = PlayerAction::From::Take;
    a.fromName = "Chest";
    const glm::vec3 pos = PlayerScene::Current().position();
    a.x = pos.x;
    a.z = pos.z;
    PlayerActionLog::Current().AddAction(a);
    player.playerChest.Delete(id, item);
    ShowItems();
    UpdateCounter();
}
