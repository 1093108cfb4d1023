/*
 * Shows what a creature costs in eggs and whether the player can pay. PanelPetTame::BtnBuyClick
 * takes its price and stock from the same Needed and Held, so the line shown and the deal follow
 * the same numbers.
 */
#include "creatures/PanelPetTameBuy.h"

#include "creatures/NPCTemplate.h"
#include "creatures/PetKeeper.h"

#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "player/MyPlayer.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

int PanelPetTameBuy::Needed(const NPCTemplate& npc) {
    return PetKeeper::Instance().petCollection.isTame(npc.name) ? npc.tame.resurrect : npc.tame.count;
}

int PanelPetTameBuy::Held(const NPCTemplate& npc) {
    return MyPlayer::instance().items.GetItemCountByTemplateId(npc.tame.item);
}

void PanelPetTameBuy::Set(const NPCTemplate& npc) {
    const int needed = Needed(npc);
    const int have = Held(npc);
    if (engine::UiImage* icon = iconItem.get()) {
        const auto table = ParseObjects::instance().items();
        const ItemTemplate* egg = table ? table->GetTemplate(npc.tame.item) : nullptr;
        // A missing item table or egg template clears the icon, so the egg of an earlier creature
        // does not stay.
        icon->setSprite(egg ? engine::Sprite::fromImage(egg->itemName, egg->GetIcon()) : nullptr);
    }
    if (engine::Text* t = textCount.get()) t->setText(std::to_string(have) + "/" + std::to_string(needed));
    // Shortage is tested first: 3 of 5 eggs reads "#Get" even for an owned creature. With 5 of 5
    // the text depends on ownership.
    const char* key = have < needed                                          ? "#Get"
                      : PetKeeper::Instance().petCollection.isTame(npc.name) ? "#RessurectDino"
                                                                             : "#Tame";
    if (engine::Text* t = textStatus.get()) t->setText(Localization::GetText(key));
}

// Drops the picture alone; switching the object off is left to PanelPetTame::UpdateBtn.
void PanelPetTameBuy::Hide() {
    if (engine::UiImage* icon = iconItem.get()) icon->setSprite(nullptr);
}
