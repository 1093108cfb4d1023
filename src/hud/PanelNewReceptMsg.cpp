/*
 * Shows newly unlocked recipes in a row of slots, with a count in place of those that do not fit.
 * An event that names an item passes through Show twice: the first pass keeps the recipe names and
 * starts a delayed call, and the second, with no item and delayed set, fills the slots, plays the
 * sound and sets the hiding time.
 */
#include "hud/PanelNewReceptMsg.h"

#include "core/Events.h"
#include "core/MenuSound.h"
#include "core/ParseObjects.h"
#include "hud/PanelCraftSlotTemplate.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"

#include <string>

void PanelNewReceptMsg::Start() {
    Events::instance().AddListener(this, &PanelNewReceptMsg::ItemUnlockedListener);
    Hide();
}

void PanelNewReceptMsg::OnDestroy() {
    Events::instance().RemoveListener(this, &PanelNewReceptMsg::ItemUnlockedListener);
}

void PanelNewReceptMsg::ItemUnlockedListener(const EventItemUnlocked& message) {
    if (!MyPlayer::instance().tutorial.tutorialQuest) return;
    Show(message, false);
}

void PanelNewReceptMsg::Show(const EventItemUnlocked& message, bool delayed) {
    if (!message.unlocks || message.unlocks->empty()) return;
    if (message.item && !delayed) {
        // The banner is hidden, so the wait runs outside it, on real time. The message's list
        // lives only while it is raised, and the recipe table may be read anew meanwhile, so the
        // names are kept and looked up again when the wait is over.
        engine::Ref<PanelNewReceptMsg> self(this);
        std::vector<std::string> names;
        names.reserve(message.unlocks->size());
        for (const RecipeTemplate* r : *message.unlocks)
            if (r) names.push_back(r->recipe_name);
        engine::Tweens::of(engine())
            .delayedCall(kDelay,
                         [self, names = std::move(names)] {
                             // The banner and the table are both fetched when the call runs, since
                             // either may be gone by then. A name the table no longer has is
                             // passed over, and if none is left Show returns at its first check.
                             PanelNewReceptMsg* banner = self.get();
                             auto table = ParseObjects::instance().recipes();
                             if (!banner || !table) return;
                             std::vector<const RecipeTemplate*> recipes;
                             for (const std::string& n : names)
                                 if (const RecipeTemplate* r = table->GetRecipe(n)) recipes.push_back(r);
                             // The event points at a local vector, which is enough because a
                             // delayed pass uses the list before it returns.
                             banner->Show(EventItemUnlocked(nullptr, &recipes), true);
                         })
            ->setUnscaled();
        return;
    }
    std::vector<PanelCraftSlotTemplate*> slots;
    if (itemsParent) slots = itemsParent->getComponentsInChildren<PanelCraftSlotTemplate>(true);
    const std::vector<const RecipeTemplate*>& recipes = *message.unlocks;
    const int count = int(recipes.size());
    for (int i = 0; i < int(slots.size()); ++i) {
        PanelCraftSlotTemplate* slot = slots[std::size_t(i)];
        if (i >= count) {
            slot->gameObject().setActive(false);
            continue;
        }
        // An earlier, shorter list may have switched this slot off.
        slot->gameObject().setActive(true);
        // With 7 recipes slots 0 to 3 show four of them and slot 4 reads "+3", from 7 - 4. With
        // exactly 5 it reads "+1"; with 4 or fewer it was switched off above.
        if (i == kSlots - 1) {
            slot->SetHint();
            if (auto* first = slot->gameObject().getComponentInChildren<engine::Text>(true))
                first->setText("+" + std::to_string(count - (kSlots - 1)));
            slot->SetBtnInteractable(false);
        } else {
            slot->SetTemplate(recipes[std::size_t(i)]);
            slot->SetBtnInteractable(true);
        }
    }
    gameObject().setActive(true);
    if (MenuSound* s = MenuSound::instance()) s->FanfaraEndPlay();
    HideAfter(TIME_SHOW);
}
