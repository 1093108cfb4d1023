/*
 * Shows newly unlocked recipes in a banner for a fixed real time. The unlock event leads to Show,
 * which for a message with an item waits kDelay and then calls itself again with delayed set; that
 * second pass fills the slots, plays the sound and starts the hide timer. m_hide holds the timer,
 * and both a new banner and a click stop it.
 */
#include "items/PanelNewReceptMsg.h"

#include "core/Events.h"
#include "core/MenuSound.h"
#include "items/PanelCraftSlotTemplate.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"

#include <memory>
#include <string>

void PanelNewReceptMsg::Start() {
    Events::instance().AddListener(this, &PanelNewReceptMsg::ItemUnlockedListener);
    Hide();
}

void PanelNewReceptMsg::OnDestroy() {
    Events::instance().RemoveListener(this, &PanelNewReceptMsg::ItemUnlockedListener);
}

void PanelNewReceptMsg::ItemUnlockedListener(const EventItemUnlocked& message) {
    // Unlocks that arrive while tutorialQuest is not set are dropped, not kept for later.
    if (!MyPlayer::instance().tutorial.tutorialQuest) return;
    Show(message, false);
}

void PanelNewReceptMsg::Show(const EventItemUnlocked& message, bool delayed) {
    if (!message.unlocks || message.unlocks->empty()) return;
    if (message.item && !delayed) {
        // The banner is hidden, so the wait runs outside it, on real time; the message's list
        // lives only during the raise, so the recipes are copied.
        engine::Ref<PanelNewReceptMsg> self(this);
        const ItemTemplate* item = message.item;
        auto recipes = std::make_shared<std::vector<const RecipeTemplate*>>(*message.unlocks);
        engine::Tweens::of(engine())
            .delayedCall(kDelay,
                         [self, item, recipes] {
                             if (PanelNewReceptMsg* banner = self.get())
                                 banner->Show(EventItemUnlocked(item, recipes.get()), true);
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
        slot->gameObject().setActive(true);
        // The last slot stands for all recipes that have no slot of their own. If kSlots were 4,
        // six recipes would fill slots 0 to 2 and the last would read +3.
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
    // A banner that is still up gets a full new period; the old timer would otherwise hide it
    // early.
    stopRoutine(m_hide);
    m_hide = startRoutine(hideLater());
}

engine::Routine PanelNewReceptMsg::hideLater() {
    co_await engine::waitRealSeconds(TIME_SHOW);
    // This routine is about to end by itself, so its handle is dropped and a later stopRoutine
    // does not act on a finished one.
    m_hide = {};
    Hide();
}

void PanelNewReceptMsg::Hide() {
    gameObject().setActive(false);
}

void PanelNewReceptMsg::ClickMain() {
    stopRoutine(m_hide);
    m_hide = {};
    Hide();
}
