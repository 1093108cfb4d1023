/*
 * Fills and empties the description box, remembering in selectItem which stack it describes. Clear
 * checks against that pointer, so a caller letting go of one stack does not close the box on
 * another.
 */
#include "hud/PanelInventoryInfo.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"

// The box is reached through the name text, so the name must stay its direct child; with no text
// or no parent, nothing is switched.
void PanelInventoryInfo::showBox(bool visible) {
    if (engine::Text* name = textName.get())
        if (engine::Transform* box = name->gameObject().transform().parent())
            box->gameObject().setActive(visible);
}

void PanelInventoryInfo::Show(PlayerItemsTemplate* stack) {
    if (!stack || !stack->itemInfo) return;
    selectItem = stack;
    if (engine::Text* t = textName.get()) t->setText(stack->itemInfo->GetNameLocalization());
    if (engine::Text* t = textInfo.get()) t->setText(stack->GetInfoLocalization());
    showBox(true);
}

void PanelInventoryInfo::Hide() {
    selectItem = nullptr;
    if (engine::Text* t = textName.get()) t->setText("");
    if (engine::Text* t = textInfo.get()) t->setText("");
    showBox(false);
}

// Only the address is compared, never the stack's contents, so a different stack of the same item
// leaves the box open.
bool PanelInventoryInfo::Clear(const PlayerItemsTemplate* stack) {
    if (!stack || stack != selectItem) return false;
    Hide();
    return true;
}
