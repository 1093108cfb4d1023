/*
 * Drives one craft cell through three states: a recipe, the hint, or hidden. SetTemplate, SetHint
 * and HideIcon switch between them and keep myItem, isHint, the marks and the toggle in step, and
 * BtnClick reads that state to decide what the craft screen shows. The cell needs panelcraft set
 * before its clicks have an effect.
 */
#include "hud/PanelCraftSlotTemplate.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"
#include "hud/SceneOption.h"
#include "items/ItemScreenActions.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftIngredients.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"

void PanelCraftSlotTemplate::SetTemplate(const RecipeTemplate* recipe) {
    if (!recipe) {
        HideIcon();
        return;
    }
    myItem = recipe;
    isHint = false;
    // A cell hidden earlier had its toggle disabled by HideIcon, so each visible state has to
    // enable it again.
    SetToogleInteractable(true);
    if (hintMark) hintMark->setActive(false);
    UpdateCount();
}

void PanelCraftSlotTemplate::SetHint() {
    myItem = nullptr;
    isHint = true;
    SetToogleInteractable(true);
    if (hintMark) hintMark->setActive(true);
    SetCount(false);
    if (imgIcon) imgIcon->gameObject().setActive(false);
    if (newMark) newMark->setActive(false);
}

void PanelCraftSlotTemplate::HideIcon() {
    SlotTemplate::HideIcon();
    SetToogleInteractable(false);
    myItem = nullptr;
    isHint = false;
    if (hintMark) hintMark->setActive(false);
    if (newMark) newMark->setActive(false);
}

void PanelCraftSlotTemplate::HideImage() {
    // Clears the picture only; myItem stays, which lets UpdateCount restore the sprite when the
    // page is shown again.
    if (imgIcon) imgIcon->setSprite(nullptr);
}

void PanelCraftSlotTemplate::UpdateCount() {
    if (!myItem) return;
    // The new mark shows as long as the unlock manager's counter for this recipe is 0.
    if (newMark) newMark->setActive(ItemUnlockManager::Instance().GetCounter(myItem->recipe_name) == 0);
    SetSprite(engine::Sprite::fromImage(myItem->recipe_name, myItem->GetIcon()));
    const int total = MyPlayer::instance().items.GetItemCountByTemplateId(myItem->recipe_name);
    if (total > 0)
        SetCount(total);
    else
        SetCount(false);
}

bool PanelCraftSlotTemplate::toggleOn() {
    engine::Toggle* t = thisToogle();
    return t && t->isOn();
}

void PanelCraftSlotTemplate::BtnClick(bool isOn) {
    // The handler also receives the switching off of a toggle, which must not change the choice.
    if (!isOn) return;
    PanelCraft* screen = panelcraft.get();
    if (!screen) return;
    // Tested before myItem, because a hint cell has a null myItem and would otherwise be ignored.
    if (isHint) {
        screen->ShowHint();
        return;
    }
    if (!myItem) return;
    // The rope's pulse on the craft button belongs to the rope's own recipe: the choice of
    // another one ends it, and the rope's view starts it again.
    if (MyPlayer::instance().tutorial.RopeQuestTutorialStep == TutorialManager::RopeProgress)
        if (PanelCraftIngredients* ingredients = screen->craftIngredients.get()) ingredients->StopCraftAnimation();
    screen->SelectItem(myItem);
}

void PanelCraftSlotTemplate::ClickUnlockMessage() {
    if (!myItem) return;
    const ItemTemplate* product = myItem->itemInfo();
    // The craft tab is opened first, and the screen is then looked up and asked to find the
    // product.
    ItemScreenActions::Current().ShowCraftTab();
    // The craft page lives on the option screens' root; without that root, any craft page will do.
    PanelCraft* screen = nullptr;
    if (SceneOption* options = SceneOption::instance(); options && options->panelCraft)
        screen = options->panelCraft->getComponent<PanelCraft>();
    if (!screen) screen = engine().findObjectOfType<PanelCraft>();
    if (screen) screen->FindRecipe(product);
}
