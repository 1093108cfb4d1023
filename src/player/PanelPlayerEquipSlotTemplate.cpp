/*
 * Draws one equipment slot and passes its clicks to the character panel. SetTemplate redraws the
 * whole widget on each call, starting with the badge hidden, so a badge from the previous item
 * cannot remain.
 */
#include "player/PanelPlayerEquipSlotTemplate.h"

#include "player/MyPlayer.h"
#include "player/PanelPlayer.h"

#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

void PanelPlayerEquipSlotTemplate::SetTemplate(PlayerItemsTemplate* item) {
    myItem = item;
    if (engine::GameObject* s = statImage.get()) s->setActive(false);
    // An item without its info counts as no item, and myItem ends up null for both.
    if (!item || !item->itemInfo) {
        myItem = nullptr;
        if (engine::GameObject* b = backImage.get()) b->setActive(false);
        HideIcon();
        return;
    }
    const ItemTemplate& t = *item->itemInfo;
    if (engine::GameObject* b = backImage.get()) b->setActive(true);
    SetSprite(engine::Sprite::fromImage(t.itemName, t.GetIcon()));
    if (showCount)
        SetCount(MyPlayer::instance().items.GetItemCountByTemplateId(t.itemName));
    else
        SetDurability(float(item->itemDurability), float(t.durability()));
    if (!statImage) return;
    MyPlayer& hub = MyPlayer::instance();
    // The range test relies on the order of WeaponType: any type placed between Helmet and Boots
    // gets a defence badge.
    if (t.type >= WeaponType::Helmet && t.type <= WeaponType::Boots) {
        showStat(hub.GetStatsInEquipedSlot(t.slot, StatEnum::DEFENSE));
    } else if (slotName == EquipedSlot::RightArm) {
        // A two-handed weapon is drawn in both hand widgets, so melee types get their badge only
        // on the right and bows only on the left. The stat is looked up by the item's own slot,
        // which can differ from the widget's.
        switch (t.type) {
        case WeaponType::Axe:
        case WeaponType::Pick:
        case WeaponType::Lance:
        case WeaponType::Sword:
        case WeaponType::Club:
            showStat(hub.GetStatsInEquipedSlot(t.slot, StatEnum::ATTACK));
            break;
        default:
            break;
        }
    } else if (slotName == EquipedSlot::LeftArm && t.type == WeaponType::Bow) {
        showStat(hub.GetStatsInEquipedSlot(t.slot, StatEnum::ATTACK));
    }
}

void PanelPlayerEquipSlotTemplate::showStat(float value) {
    if (engine::GameObject* s = statImage.get()) s->setActive(true);
    if (engine::Text* n = statNumber.get()) n->setText(fmt::format("{:g}", value));
}

bool PanelPlayerEquipSlotTemplate::toggleOn() {
    engine::Toggle* t = thisToogle();
    return t && t->isOn();
}

void PanelPlayerEquipSlotTemplate::setToggleOff() {
    if (engine::Toggle* t = thisToogle()) t->setIsOnWithoutNotify(false);
}

void PanelPlayerEquipSlotTemplate::BtnClick() {
    // The toggle's present state decides: on selects this slot, off sends null and closes the
    // list.
    if (PanelPlayer* p = panelPlayer.get()) p->SelectSlot(toggleOn() ? this : nullptr);
}
