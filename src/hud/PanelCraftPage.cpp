#include "hud/PanelCraftPage.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCraftSlotTemplate.h"
#include "items/RecipeTemplate.h"

int PanelCraftPage::slotCount() const {
    return gameObject().transform().childCount();
}

PanelCraftSlotTemplate* PanelCraftPage::GetChildObject(int index) {
    if (index < 0 || index >= slotCount() || index > 255) return nullptr;
    const auto key = std::uint8_t(index);
    auto it = childDict.find(key);
    if (it != childDict.end()) return it->second;
    engine::Transform* child = gameObject().transform().child(index);
    PanelCraftSlotTemplate* slot =
        child ? child->gameObject().getComponent<PanelCraftSlotTemplate>() : nullptr;
    childDict[key] = slot;
    return slot;
}

void PanelCraftPage::SetItem() {
    const int count = int(selectItems.size());
    for (int i = 0; i < slotCount(); ++i) {
        PanelCraftSlotTemplate* slot = GetChildObject(i);
        if (!slot) continue;
        if (i < count)
            slot->SetTemplate(selectItems[std::size_t(i)]);
        else if (i == count && ItemUnlockManager::isUnlocksEnabled())
            slot->SetHint();
        else
            slot->HideIcon();
    }
}

void PanelCraftPage::UpdateItem() {
    for (int i = 0; i < slotCount(); ++i)
        if (PanelCraftSlotTemplate* slot = GetChildObject(i))
            if (slot->myItem) slot->UpdateCount();
}

bool PanelCraftPage::FindOnPage(std::string_view recipeName) const {
    for (const RecipeTemplate* r : selectItems)
        if (r->recipe_name == recipeName) return true;
    return false;
}

void PanelCraftPage::SelectOnPage(std::string_view recipeName) {
    for (int i = 0; i < slotCount(); ++i)
        if (PanelCraftSlotTemplate* slot = GetChildObject(i))
            if (slot->myItem && slot->myItem->recipe_name == recipeName) {
                slot->SetToogleIsOn(true);
                return;
            }
}

void PanelCraftPage::SetActive(bool flag) {
    const bool was = gameObject().activeSelf();
    gameObject().setActive(flag);
    if (!flag) {
        for (int i = 0; i < slotCount(); ++i)
            if (PanelCraftSlotTemplate* slot = GetChildObject(i)) slot->HideImage();
        return;
    }
    if (was && slotCount() == 0) return;
    if (slotCount() == 0) return;
    // Showing a page selects its first cell: the first recipe, or the hint of an empty listing.
    for (int i = 0; i < slotCount(); ++i)
        if (PanelCraftSlotTemplate* slot = GetChildObject(i)) slot->SetToogleIsOn(false);
    if (PanelCraftSlotTemplate* first = GetChildObject(0)) first->SetToogleIsOn(true);
    UpdateItem();
}
