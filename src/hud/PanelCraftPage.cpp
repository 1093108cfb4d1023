/*
 * Fills and refreshes the cells of one craft page, where each child of the page object stands for
 * a cell. SetItem hands recipe i of selectItems to cell i, so selectItems has to be filled first.
 * UpdateItem redraws the counts and runs the tutorial hint, and SetActive either shows the page
 * with its first cell chosen or hides it and drops the pictures. Cells are reached through
 * GetChildObject, which remembers each lookup in childDict.
 */
#include "hud/PanelCraftPage.h"

#include "base/TutorialController.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCraftSlotTemplate.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"

int PanelCraftPage::slotCount() const {
    return gameObject().transform().childCount();
}

PanelCraftSlotTemplate* PanelCraftPage::GetChildObject(int index) {
    // The limit of 255 comes from the one-byte key: index 256 would wrap to 0 and return the wrong
    // cell.
    if (index < 0 || index >= slotCount() || index > 255) return nullptr;
    const auto key = std::uint8_t(index);
    auto it = childDict.find(key);
    if (it != childDict.end()) return it->second;
    engine::Transform* child = gameObject().transform().child(index);
    PanelCraftSlotTemplate* slot =
        child ? child->gameObject().getComponent<PanelCraftSlotTemplate>() : nullptr;
    // A null result is stored too, so a child without the component is not searched again. Nothing
    // empties the cache, so children must keep their order once they have been asked for.
    childDict[key] = slot;
    return slot;
}

void PanelCraftPage::SetItem() {
    const int count = int(selectItems.size());
    for (int i = 0; i < slotCount(); ++i) {
        PanelCraftSlotTemplate* slot = GetChildObject(i);
        if (!slot) continue;
        // With 3 recipes, cells 0 to 2 show them, cell 3 becomes the hint if unlocks are enabled,
        // and later cells are hidden. A page whose recipes fill it has no cell left for the hint.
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
    TutorialHint();
}

void PanelCraftPage::TutorialHint() {
    // While the rope or the bonfire waits, its recipe on the page draws the eye.
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    const bool rope = tutorial.RopeQuestTutorialStep == TutorialManager::RopeProgress;
    const bool bonfire = tutorial.BonfireQuestTutorialStep == TutorialManager::BonfireProgress;
    if (!rope && !bonfire) return;
    using Verdane::Interface::Game::Tutorial::GlowTarget;
    TutorialController& director = TutorialController::Current();
    for (int i = 0; i < slotCount(); ++i) {
        PanelCraftSlotTemplate* slot = GetChildObject(i);
        if (!slot || !slot->myItem || !slot->imgIcon) continue;
        engine::Transform* icon = &slot->imgIcon->gameObject().transform();
        if (rope && slot->myItem->recipe_name == "Rope") {
            director.ResetStepValues();
            director.GlowEffect(icon, GlowTarget::Rope);
        }
        if (bonfire && slot->myItem->recipe_name == "Firecamp") {
            director.ResetStepValues();
            director.ShakeEffect(icon);
        }
    }
}

bool PanelCraftPage::FindOnPage(std::string_view recipeName) const {
    for (const RecipeTemplate* r : selectItems)
        if (r->recipe_name == recipeName) return true;
    return false;
}

// The first cell with the name wins; without a match the current choice stays as it was.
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
    // Hiding the page cleared the cell sprites, and this refresh sets them again for a page that
    // is shown once more.
    UpdateItem();
}
