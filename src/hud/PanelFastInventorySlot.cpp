/*
 * Handles a tap on a filled quick slot. Items for building open build mode and eggs show their
 * pet, and both return before the tutorial check. Anything else goes to the player's ActionItem,
 * provided the opening tutorial allows it.
 */
#include "hud/PanelFastInventorySlot.h"

#include "core/Events.h"
#include "base/TutorialController.h"
#include "items/ItemScreenActions.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"

void PanelFastInventorySlot::HideIcon() {
    PanelInventoryFastSlotTemplate::HideIcon();
    // Hiding the icon alone would leave the cell tappable.
    SetBtnInteractable(false);
}

void PanelFastInventorySlot::ClickSlot() {
    PlayerItemsTemplate* stack = itemTemplate;
    if (!stack || !stack->itemInfo) return;
    const ItemTemplate* item = stack->itemInfo;
    if (item->properties.is_for_build) {
        ItemScreenActions::Current().OpenBuildMode(*stack);
        return;
    }
    if (item->type == WeaponType::Egg) {
        ItemScreenActions::Current().ShowPetOfEgg(item->itemName);
        return;
    }
    MyPlayer& player = MyPlayer::instance();
    const TutorialManager& tutorial = player.tutorial;
    // While tutorialQuest is false, a tap passes only with the tutorial's selected item at the
    // fast slot step, and it also moves the tutorial on before the item is used.
    if (!tutorial.tutorialQuest) {
        // The opening tutorial lets only its own item be used, and only at its step.
        if (item->itemId != tutorial.SelectItemId ||
            tutorial.TutorialStep != TutorialManager::UseAxeFromFastSlot)
            return;
        TutorialController::Current().NextStep();
    }
    player.ActionItem(stack);
}
