/*
 * Runs the character screen over the stats, items and customization held by MyPlayer. Clicking an
 * equipment widget leads to SelectSlot, which swaps the stats for a list that ShowItems fills; a
 * choice made there goes to SelectItem, which equips or unequips through MyPlayer and then redraws
 * the equipment widgets from the items. Start has to link the widgets to this panel before their
 * clicks can reach it. OnEnable returns the screen to the stats view, and OnDisable drops the
 * selection and the item pointers.
 */
#include "player/PanelPlayer.h"

#include "player/MyPlayer.h"
#include "player/PanelPlayerEquipSlotTemplate.h"
#include "player/PanelPlayerSlotTemplate.h"
#include "player/ThirdPersonCharacter.h"

#include "base/ItemEnums.h"
#include "base/ItemTemplate.h"

#include "core/ClickSound.h"
#include "core/Localization.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

#include <cmath>

namespace {

void click(void (ClickSound::*sound)()) {
    if (ClickSound* s = ClickSound::instance()) (s->*sound)();
}

void show(engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}

/// Sets the label only when its text changes, so a steady screen does no work.
template <class... Args>
void setLabel(engine::Ref<engine::Text>& label, fmt::format_string<Args...> f, Args&&... args) {
    engine::Text* t = label.get();
    if (!t) return;
    // The buffer has inline storage, so a short label is formatted and compared without a heap
    // allocation; a string is built only when the text differs.
    fmt::memory_buffer buffer;
    fmt::format_to(std::back_inserter(buffer), f, std::forward<Args>(args)...);
    const std::string_view now(buffer.data(), buffer.size());
    if (t->text() != now) t->setText(std::string(now));
}

// Gives null for a missing group, an index outside its children or a child without a toggle, so
// callers can pass a stored colour index unchecked.
engine::Toggle* toggleAt(engine::GameObject* group, int index) {
    if (!group || index < 0 || index >= group->transform().childCount()) return nullptr;
    return group->transform().child(index)->gameObject().getComponent<engine::Toggle>();
}

// A two-handed weapon is held under BothArm and not RightArm, hence the second lookup; null means
// neither slot has an item.
PlayerItemsTemplate* mainHand() {
    const PlayerItemsColection& items = MyPlayer::instance().items;
    PlayerItemsTemplate* right = items.GetItemInSlot(EquipedSlot::RightArm);
    return right ? right : items.GetItemInSlot(EquipedSlot::BothArm);
}

} // namespace

float PanelPlayer::ColorLevel(int index) {
    switch (index) {
    case 1:
        return 0.88f;
    case 2:
        return 0.75f;
    case 3:
        return 0.6f;
    case 4:
        return 0.45f;
    default:
        return 1;
    }
}

// Only recolours the character, if there is one, and saves nothing; index 2 gives the grey 0.75,
// 0.75, 0.75 at full alpha.
void PanelPlayer::SetPlayerSkinColorStatic(int index) {
    const float l = ColorLevel(index);
    if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) c->SetSkinColor({l, l, l, 1});
}

void PanelPlayer::SetPlayerHairColorStatic(int index) {
    const float l = ColorLevel(index);
    if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) c->SetHairColor({l, l, l, 1});
}

std::string PanelPlayer::FoodText(float food, float maxFood) {
    // The default rounding mode rounds halves to the even neighbour.
    const double percent = maxFood != 0 ? double(food) * 100.0 / double(maxFood) : 0.0;
    // Food 1 of 8 is 12.5 and reads 12%, while 3 of 8 is 37.5 and reads 38%. A zero maximum reads
    // 0%.
    return fmt::format("{}%", static_cast<long long>(std::nearbyint(percent)));
}

// The grid's own cells are not linked here; entry() links each one when it is first looked up.
void PanelPlayer::Start() {
    for (auto& slot : EquipSlot)
        if (PanelPlayerEquipSlotTemplate* s = slot.get()) s->panelPlayer = this;
    if (PanelPlayerSlotTemplate* e = emptySlot.get()) e->panelPlayer = this;
    bindColours(skinColorGroup.get(), &PanelPlayer::SetPlayerSkinColor);
    bindColours(hairColorGroup.get(), &PanelPlayer::SetPlayerHairColor);
}

void PanelPlayer::bindColours(engine::GameObject* group, void (PanelPlayer::*pick)(int)) {
    if (!group) return;
    // The listeners hold a Ref and test it on each call, so they do not depend on a raw pointer to
    // the panel.
    engine::Ref<PanelPlayer> self(this);
    for (int i = 0; i < group->transform().childCount(); ++i)
        if (engine::Toggle* t = toggleAt(group, i))
            t->onValueChanged.addListener([self, pick, i](bool on) {
                // A toggle going off notifies as well; only the one going on picks, and its child
                // position is the colour index.
                if (PanelPlayer* p = self.get(); p && on) (p->*pick)(i);
            });
}

void PanelPlayer::OnEnable() {
    SelectSlot(nullptr);
    show(PanelSwapItems, false);
    show(PanelPlayerStyle, false);
    UpdateSlotValue(true);
    if (engine::Text* label = playerName.get()) {
        const auto& name = MyPlayer::instance().customization.charName;
        // The prompt for a missing or empty name goes into the label only; the stored name is left
        // as it is.
        label->setText(name && !name->empty() ? *name : Localization::GetText("#EnterName"));
    }
}

// itemsSelect holds plain pointers to items, so they are dropped while the screen is closed. The
// widgets in childDict are emptied but stay cached for the next opening.
void PanelPlayer::OnDisable() {
    selectSlot = nullptr;
    itemsSelect.clear();
    for (auto& [index, widget] : childDict)
        if (PanelPlayerSlotTemplate* w = widget.get()) w->Clear();
}

void PanelPlayer::Update() {
    UpdateStats();
}

void PanelPlayer::UpdateStats() {
    const PlayerStats& stats = MyPlayer::instance().stats;
    setLabel(statDef, "{:g}", stats.GetStatValue(StatEnum::DEFENSE));
    if (PlayerItemsTemplate* hand = mainHand(); hand && hand->itemInfo) {
        // A bow's attack comes from the shooting weapon's own calculation, not from the general
        // ATTACK stat.
        if (hand->itemInfo->type == WeaponType::Bow)
            setLabel(statAtk, "{}", MyPlayer::instance().GetShootingWeaponStat(StatEnum::ATTACK));
        else
            setLabel(statAtk, "{:g}", stats.GetStatValue(StatEnum::ATTACK));
    }
    if (engine::Text* food = statFood.get()) {
        std::string text =
            FoodText(stats.GetStatValue(StatEnum::FOOD), stats.GetStatValue(StatEnum::MAX_FOOD));
        if (food->text() != text) food->setText(std::move(text));
    }
    const float hp = stats.GetStatValue(StatEnum::HP), maxHp = stats.GetStatValue(StatEnum::MAX_HP);
    // The casts cut off the fraction, so 79.9 of 100 reads 79/100.
    setLabel(statHP, "{}/{}", static_cast<int>(hp), static_cast<int>(maxHp));
    // White at exactly full health, reddish below and greenish above the maximum. The unrounded
    // values are compared, so 99.6 of 100 is already tinted.
    if (engine::Text* label = statHP.get())
        label->setColour(hp == maxHp  ? glm::vec4(1)
                         : hp < maxHp ? glm::vec4(1, 0.85f, 0.85f, 1)
                                      : glm::vec4(0.85f, 1, 0.85f, 1));
}

// A slot opens its list, and null goes back to the stats. selectSlot is set first because
// ShowItems does nothing without it.
void PanelPlayer::SelectSlot(PanelPlayerEquipSlotTemplate* slot) {
    selectSlot = slot;
    show(panelInfo, false);
    if (slot) {
        show(PanelSwapItems, true);
        show(PanelPlayerStyle, false);
        ShowItems();
        click(&ClickSound::PlayClick1);
    } else {
        show(PanelSwapItems, false);
        show(panelInfo, true);
        UpdateStats();
    }
}

// Redraws every equipment widget from the items. Pass false to leave the toggles alone, as
// SelectItem does so that the slot being edited stays selected.
void PanelPlayer::UpdateSlotValue(bool resetToggles) {
    const PlayerItemsColection& items = MyPlayer::instance().items;
    for (auto& ref : EquipSlot) {
        PanelPlayerEquipSlotTemplate* w = ref.get();
        if (!w) continue;
        if (resetToggles) w->setToggleOff();
        PlayerItemsTemplate* item = items.GetItemInSlot(w->slotName);
        // A two-handed weapon shows in both hand widgets.
        if (!item && (w->slotName == EquipedSlot::RightArm || w->slotName == EquipedSlot::LeftArm))
            item = items.GetItemInSlot(EquipedSlot::BothArm);
        w->SetTemplate(item);
    }
}

// Finds a grid cell's widget once and remembers it by index; null when the index has no cell or
// the cell has no such component.
PanelPlayerSlotTemplate* PanelPlayer::entry(int index) {
    auto it = childDict.find(index);
    if (it == childDict.end() || !it->second) {
        if (index < 0 || index >= int(childObject.size())) return nullptr;
        engine::GameObject* cell = childObject[std::size_t(index)].get();
        PanelPlayerSlotTemplate* w = cell ? cell->getComponent<PanelPlayerSlotTemplate>() : nullptr;
        if (!w) return nullptr;
        w->panelPlayer = this;
        // insert_or_assign also replaces an entry whose reference has become empty; a plain insert
        // would keep the empty one.
        it = childDict.insert_or_assign(index, engine::Ref<PanelPlayerSlotTemplate>(w)).first;
    }
    return it->second.get();
}

void PanelPlayer::ShowItems() {
    if (!selectSlot) return;
    const EquipedSlot slot = selectSlot->slotName;
    setLabel(slotName, "{}", Localization::GetText("#Slot_" + std::string(enumName(slot))));
    const PlayerItemsColection& items = MyPlayer::instance().items;
    itemsSelect = items.GetItemsForSlot(slot);
    // Either hand can take a two-handed weapon, so those are listed after the hand's own items.
    if (slot == EquipedSlot::RightArm || slot == EquipedSlot::LeftArm)
        for (PlayerItemsTemplate* both : items.GetItemsForSlot(EquipedSlot::BothArm))
            itemsSelect.push_back(both);
    // Both counts are set before FillItems runs, and childObject is walked only after it.
    itemCountFill = itemCountAll = int(itemsSelect.size());
    // The entry for no item stands first in the grid.
    FillItems(emptySlot ? 1 : 0);
    isFilling = true;
    bool anyEquipped = false;
    // Every cell is visited, not just those with an item: with 3 items and 8 cells, cells 0 to 2
    // are set and 3 to 7 cleared, so nothing remains from a longer list.
    for (int i = 0; i < int(childObject.size()); ++i) {
        PanelPlayerSlotTemplate* w = entry(i);
        if (!w) continue;
        if (i < int(itemsSelect.size())) {
            w->SetItem(itemsSelect[std::size_t(i)]);
            anyEquipped |= itemsSelect[std::size_t(i)]->isEquipped;
        } else {
            w->Clear();
        }
    }
    // The entry for no item is ticked exactly when nothing in the list is equipped.
    if (PanelPlayerSlotTemplate* none = emptySlot.get()) none->setToggle(!anyEquipped);
    isFilling = false;
}

// The chosen widget is drawn first, then the item is equipped or the slot emptied. The closing
// refresh reads all slots again, because a two-handed weapon changes both hand widgets. With no
// slot selected the call is ignored.
void PanelPlayer::SelectItem(PlayerItemsTemplate* item) {
    if (!selectSlot) return;
    if (item) {
        selectSlot->SetTemplate(item);
        MyPlayer::instance().EquipItem(item, true);
    } else {
        selectSlot->SetTemplate(nullptr);
        MyPlayer::instance().UnEquipItem(selectSlot->slotName, true);
        click(&ClickSound::PlayClick1);
    }
    UpdateSlotValue(false);
}

void PanelPlayer::CloseAllSubWindows() {
    show(PanelPlayerStyle, false);
    ClosePanelSwapItems(false);
}

// Going through SelectSlot with null also brings the stats back. The toggles are then cleared
// without notifying, so that no change callback runs.
void PanelPlayer::ClosePanelSwapItems(bool clickSound) {
    show(PanelSwapItems, false);
    SelectSlot(nullptr);
    for (auto& ref : EquipSlot)
        if (PanelPlayerEquipSlotTemplate* w = ref.get()) w->setToggleOff();
    if (clickSound) click(&ClickSound::PlayClick4);
}

void PanelPlayer::ClosePlayerStylePanel(bool clickSound) {
    show(PanelPlayerStyle, false);
    if (clickSound) click(&ClickSound::PlayClick4);
}

// The stored name and colours are loaded into the controls before the panel shows. They are set
// without notifying, since the colour listeners would otherwise play a click and apply the colour
// again.
void PanelPlayer::OpenPlayerStylePanel() {
    click(&ClickSound::PlayClick2);
    const Customization& look = MyPlayer::instance().customization;
    if (engine::InputField* input = playerNameInput.get())
        input->setTextWithoutNotify(look.charName.value_or(""));
    if (engine::Toggle* t = toggleAt(hairColorGroup.get(), look.hairColor)) t->setIsOnWithoutNotify(true);
    if (engine::Toggle* t = toggleAt(skinColorGroup.get(), look.skinColor)) t->setIsOnWithoutNotify(true);
    show(PanelPlayerStyle, true);
}

// Unlike the static version, this also stores the index in the customization, from which
// OpenPlayerStylePanel later ticks the toggle.
void PanelPlayer::SetPlayerSkinColor(int index) {
    click(&ClickSound::PlayClick1);
    SetPlayerSkinColorStatic(index);
    MyPlayer::instance().customization.skinColor = index;
}

void PanelPlayer::SetPlayerHairColor(int index) {
    click(&ClickSound::PlayClick1);
    SetPlayerHairColorStatic(index);
    MyPlayer::instance().customization.hairColor = index;
}

// An empty name is stored too; OnEnable treats it like an unset one.
void PanelPlayer::SetPlayerName() {
    const std::string name = playerNameInput ? playerNameInput->text() : std::string();
    if (engine::Text* label = playerName.get()) label->setText(name);
    MyPlayer::instance().customization.charName = name;
}
