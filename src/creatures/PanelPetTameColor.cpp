/*
 * Draws one colour cell and passes its click to the pane. The pane fills cells through Set and
 * moves the selection mark through UpdateColor, so a cell never decides by itself which colour is
 * selected.
 */
#include "creatures/PanelPetTameColor.h"

#include "creatures/NPCTemplate.h"
#include "creatures/PanelPetTame.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetPictures.h"

#include "core/ClickSound.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}
} // namespace

void PanelPetTameColor::Set(const NPCTemplate& npc, int index, NPCColorEnum petColor) {
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    // An index outside the creature's colours hides the cell again instead of reading past the
    // list.
    if (index < 0 || std::size_t(index) >= npc.tame.colors.size()) return Hide();
    const NPCTemplateTameColor& entry = npc.tame.colors[std::size_t(index)];
    color = entry.color;
    // Read when the cell is filled, so after a purchase the price stays until Set runs again.
    isBuy = PetKeeper::Instance().petCollection.isBuyColor(npc.name, color);
    if (engine::UiImage* i = imgIcon.get()) i->setSprite(PetPictures::ColorSkin(color));
    UpdateColor(petColor);
    show(imgIconCurrency, !isBuy);
    if (engine::Text* t = textCost.get()) {
        t->gameObject().setActive(!isBuy);
        t->setText(std::to_string(entry.cost));
    }
}

void PanelPetTameColor::Hide() {
    if (engine::UiImage* i = imgIcon.get()) i->setSprite(nullptr);
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void PanelPetTameColor::UpdateColor(NPCColorEnum petColor) {
    // Compares with the colour chosen in the pane, which need not be that of the creature out.
    show(selectIcon, petColor == color);
}

void PanelPetTameColor::Click() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick3();
    // Comes back to the active cells through UpdateColorBtn, which marks this one and unmarks the
    // others.
    if (panelPetTame) panelPetTame->SetColor(color);
}
