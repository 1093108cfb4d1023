/*
 * Fills one feed row and takes it from hidden to destroyed. The Set methods write the row's
 * content and then call Show, which makes it transparent and starts a timer; Update drives that
 * timer, and step reveals the row, holds it and fades it out. Show reads appeartime when it builds
 * the timer, so that delay must be set before a Set method is called.
 */
#include "hud/PanelNewItemSlotTemplate.h"

#include "core/Localization.h"
#include "core/MyLoad.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

void PanelNewItemSlotTemplate::Awake() {
    if (!canvasGroup) canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
}

void PanelNewItemSlotTemplate::setText(const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

void PanelNewItemSlotTemplate::setDeleteMark(bool on) {
    if (imgDelete) imgDelete->setActive(on);
}

void PanelNewItemSlotTemplate::SetUpdateCount(const PlayerItemsTemplate* item, int delta) {
    if (!item || !item->itemInfo) return;
    const ItemTemplate& info = *item->itemInfo;
    setDeleteMark(delta < 0);
    SetSprite(engine::Sprite::fromImage(info.itemName, info.GetIcon()));
    // The delete mark carries the sign, so the text takes the size alone: a delta of -3 reads "x
    // 3". Widening before abs keeps the lowest int from overflowing.
    setText(info.GetNameLocalization() + " x " + std::to_string(std::abs(static_cast<long long>(delta))));
    Show();
}

void PanelNewItemSlotTemplate::SetDelete(const PlayerItemsTemplate* item) {
    if (!item || !item->itemInfo) return;
    const ItemTemplate& info = *item->itemInfo;
    setText(info.GetNameLocalization());
    SetSprite(engine::Sprite::fromImage(info.itemName, info.GetIcon()));
    setDeleteMark(true);
    Show();
}

void PanelNewItemSlotTemplate::SetCurrency(Currency currency, int delta) {
    const std::string_view path = MyLoad::CurrencyIconPath(currency);
    SetSprite(engine::Sprite::fromImage(std::string(path), MyLoad::GetIcon(currency)));
    // The message carries old minus new, so a gain is negative; widened so the lowest int flips.
    const long long gained = -static_cast<long long>(delta);
    // The lowest int flips to 2147483648, one more than an int holds, so the count is capped at
    // 2147483647; the gold text below uses the uncapped value.
    SetCount(static_cast<int>(std::min<long long>(gained, INT32_MAX)));
    setDeleteMark(false);
    if (currency == Currency::GOLD)
        setText(Localization::GetText("#CurrencyGOLD") + " x " + std::to_string(gained));
    Show();
}

void PanelNewItemSlotTemplate::SetTextAnnouncement(const std::string& value) {
    setText(value);
    Show();
}

float PanelNewItemSlotTemplate::opacity() const {
    const engine::CanvasGroup* g = canvasGroup.get();
    return g ? g->alpha() : 1.0f;
}

void PanelNewItemSlotTemplate::Show() {
    if (!canvasGroup) canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* g = canvasGroup.get()) g->setAlpha(0);
    fading = false;
    // Replacing the timer starts the cycle over, so a second Show on the same row waits appeartime
    // again.
    timedUpdate.emplace(appeartime, [this](TimedUpdate& t) { step(t); });
    timedUpdate->SetUpdateMode(TimedUpdate::UpdateMode::USING_TIMER_LIMIT_UNSCALE);
}

void PanelNewItemSlotTemplate::Update() {
    if (timedUpdate && !timedUpdate->stopped) timedUpdate->Update();
}

void PanelNewItemSlotTemplate::step(TimedUpdate& timer) {
    engine::CanvasGroup* g = canvasGroup.get();
    if (!fading) {
        // Its turn has come: show it, then hold it for a while of game time.
        if (g) g->setAlpha(1);
        if (flashGO) flashGO->setActive(true);
        fading = true;
        timer.updateDelayInSeconds = time;
        timer.SetUpdateMode(TimedUpdate::UpdateMode::USING_TIMER_LIMIT);
        return;
    }
    timer.updateDelayInSeconds = kFadeStep;
    const float alpha = opacity();
    if (alpha > 0) {
        // With a frame of 0.02 s a step takes off 3 * 0.02 = 0.06, so a full row reaches zero in
        // 17 steps and the next one removes it.
        if (g) g->setAlpha(alpha - fadeSpeed * engine().time().unscaledDeltaTime());
        // Without a canvas group opacity() stays at 1 and could not fall, so the row goes on to be
        // destroyed instead of staying forever.
        if (g) return;
    }
    timer.Stop();
    engine().destroy(&gameObject());
}
