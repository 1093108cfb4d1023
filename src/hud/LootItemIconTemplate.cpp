/*
 * Fills one loot cell from a stack and keeps its toggle, IsOn flag and Selected mark in step. A
 * toggle change only reports the cell's position to panelLoot. SetOn and SetOff change the look,
 * setting the toggle without notifying so that they do not call back into OnValueChange.
 */
#include "hud/LootItemIconTemplate.h"

#include "core/ClickSound.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Toggle.h"
#include "hud/PanelLoot.h"

#include <string>

void LootItemIconTemplate::SetItem(engine::SpriteRef icon, int durability, int maxDurability, int count,
                                   int maxStack, int pos) {
    position = pos;
    if (engine::UiImage* i = Icon.get()) i->setSprite(std::move(icon));
    if (engine::Slider* d = Durability.get(); d && durability > 0) {
        d->gameObject().setActive(true);
        // 30 of 40 gives 0.75; a maximum of 0 avoids the division and shows a full bar.
        d->setValue(maxDurability > 0 ? float(durability) / float(maxDurability) : 1.0f);
    }
    if (engine::Text* t = Count.get()) {
        t->setText(std::to_string(count));
        if (engine::Transform* badge = t->gameObject().transform().parent())
            badge->gameObject().setActive(maxStack > 1);
    }
}

void LootItemIconTemplate::OnValueChange() {
    if (panelLoot) panelLoot->CheckSlots(position);
}

namespace {

void setToggle(engine::GameObject& o, bool on) {
    if (auto* t = o.getComponent<engine::Toggle>()) t->setIsOnWithoutNotify(on);
}

void click1() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
}

} // namespace

void LootItemIconTemplate::SetOn() {
    setToggle(gameObject(), true);
    IsOn = true;
    if (Selected) Selected->setActive(true);
    click1();
}

void LootItemIconTemplate::SetOff() {
    setToggle(gameObject(), false);
    IsOn = false;
    if (Selected) Selected->setActive(false);
    click1();
}
