/*
 * Shows a timed banner when the unlock manager reports that an item has levelled up. Initialize
 * installs the callback, which leads to Show; Show sets the icon, stars and text, animates the
 * newest star, plays the fanfare and starts the hide timer. The animations run in the engine's
 * tween service, outside this object, so OnDestroy has to cancel them.
 */
#include "hud/PanelItemLevelupMsg.h"

#include "core/Localization.h"
#include "core/MenuSound.h"
#include "base/ItemTemplate.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"

void PanelItemLevelupMsg::Initialize() {
    // The callback stays with the manager and may outlast the banner, so it holds a Ref and tests
    // it on each call instead of capturing this.
    engine::Ref<PanelItemLevelupMsg> self(this);
    ItemUnlockManager::Instance().onLevelUp = [self](const ItemTemplate& item,
                                                     const ItemUnlockManager::UnlockLevelInfo& level) {
        if (PanelItemLevelupMsg* banner = self.get()) banner->Show(item, level);
    };
}

void PanelItemLevelupMsg::Start() {
    Hide();
}

void PanelItemLevelupMsg::OnDestroy() {
    for (int i = 0; i < 5; ++i)
        if (engine::GameObject* star = filledStar(i)) {
            // Show starts tweens on both the star and its image, so each has to be killed by its
            // own target.
            engine::Tweens::of(engine()).kill(star);
            if (auto* image = star->getComponent<engine::UiImage>()) engine::Tweens::of(engine()).kill(image);
        }
}

// Gives null for an index without a star, so callers may pass a level number unchecked.
engine::GameObject* PanelItemLevelupMsg::filledStar(int index) const {
    engine::GameObject* stars = nextLevelStars.get();
    if (!stars || index < 0 || index >= stars->transform().childCount()) return nullptr;
    engine::Transform* holder = stars->transform().child(index);
    if (holder->childCount() < 1) return nullptr;
    return &holder->child(0)->gameObject();
}

void PanelItemLevelupMsg::Show(const ItemTemplate& item, const ItemUnlockManager::UnlockLevelInfo& level) {
    // Until tutorialQuest is set, a level-up passes without a banner.
    if (!MyPlayer::instance().tutorial.tutorialQuest) return;
    if (engine::UiImage* i = icon.get())
        i->setSprite(engine::Sprite::fromImage(item.itemName, item.GetIcon()));
    gameObject().setActive(true);
    // Levels count from 0, so the star at index level.n is lit too: level 2 shows stars 0, 1 and 2
    // and hides 3 and 4, and star 2 is the one that spins.
    for (int i = 4; i >= 0; --i)
        if (engine::GameObject* star = filledStar(i)) star->setActive(level.n >= i);
    if (engine::GameObject* star = filledStar(level.n)) {
        // The new star spins in from large and faint, on real time so a paused game shows it.
        auto& tweens = engine::Tweens::of(engine());
        engine::Transform& t = star->transform();
        // A spin still running from the last level-up ends first, so the star's own opacity is
        // back before the fade reads it.
        auto* image = star->getComponent<engine::UiImage>();
        tweens.kill(star, true);
        if (image) tweens.kill(image, true);
        // The from() tweens end at the value found when they are set up, so the star must be at
        // its resting pose first. Scale then runs from 10 down to 1 and opacity from 0.3 to the
        // image's own, while the relative turn of 360 degrees ends where it began.
        t.setLocalScale(glm::vec3(1));
        t.setLocalRotation(glm::quat(1, 0, 0, 0));
        tweens.localRotate(t, {0, 0, 360}, 2)->setRelative().setUnscaled();
        tweens.scale(t, 10, 2)->from().setUnscaled();
        if (image) tweens.fade(*image, 0.3f, 1)->from().setUnscaled();
    }
    if (engine::Text* t = textMsg.get()) t->setText(Localization::GetText(level.desc));
    if (MenuSound* s = MenuSound::instance()) s->FanfaraEndPlay();
    HideAfter(TIME_SHOW);
}
