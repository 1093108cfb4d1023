/*
 * Shows a message with the name and icon of a newly unlocked item, plays a fanfare and arranges to
 * hide it again. Start() subscribes and hides the window; each unlock event after the tutorial
 * check then goes to Show().
 */
#include "hud/PanelNewItemMsg.h"

#include "core/Events.h"
#include "core/MenuSound.h"
#include "base/ItemTemplate.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"

void PanelNewItemMsg::Start() {
    // It keeps listening while hidden, so it is subscribed once, for its whole life.
    Events::instance().AddListener(this, &PanelNewItemMsg::ItemUnlockedListener);
    Hide();
}

void PanelNewItemMsg::OnDestroy() {
    Events::instance().RemoveListener(this, &PanelNewItemMsg::ItemUnlockedListener);
}

void PanelNewItemMsg::ItemUnlockedListener(const EventItemUnlocked& message) {
    // Not during the opening tutorial.
    if (!MyPlayer::instance().tutorial.tutorialQuest) return;
    Show(message);
}

void PanelNewItemMsg::Show(const EventItemUnlocked& message) {
    if (!message.item) return;
    // The label and the icon are each optional; the message appears without whichever is missing.
    if (engine::Text* t = textMsg.get()) t->setText(message.item->GetNameLocalization());
    if (engine::UiImage* i = icon.get())
        i->setSprite(engine::Sprite::fromImage(message.item->itemName, message.item->GetIcon()));
    gameObject().setActive(true);
    if (MenuSound* s = MenuSound::instance()) s->FanfaraStartPlay();
    // An unlock during a showing replaces the text and icon and calls this again.
    HideAfter(TIME_SHOW);
}
