/*
 * Shows the player's active buffs as a row of draining icons with one shared hint. The panel's
 * Refresh runs each second, compares buffList with its live icons, clones the template for new
 * effects and destroys icons whose time is up. Each icon holds its StatEffect by shared pointer,
 * sets its exact fill on refresh and drains it per frame in between. Icons also push their time to
 * the hint, which listens only to the icon it was opened for.
 */
#include "player/BuffTracker.h"

#include "player/MyPlayer.h"
#include "player/StatEffect.h"
#include "player/StatModText.h"

#include "core/ExtensionMethods.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <chrono>

void BuffTrackerHint::Init(BuffTrackerIcon* icon) {
    myIcon = icon;
    if (!icon || !icon->myEffect) return;
    if (engine::Text* d = desc.get()) {
        std::string text = icon->myEffect->name;
        for (const StatMod& m : icon->myEffect->stats) {
            text += '\n';
            text += StatModText::GetLocalization(m);
        }
        d->setText(text);
    }
    transform().setPosition(icon->transform().position());
    UpdateTimer(icon, icon->myEffect->timeLeft);
}

void BuffTrackerHint::UpdateTimer(const BuffTrackerIcon* icon, int timeLeft) {
    if (icon != myIcon.get()) return;
    // Widened to 64 bits before the multiplication, so long times in milliseconds do not overflow
    // int.
    if (engine::Text* t = timer.get())
        t->setText(
            ExtensionMethods::GetStringLeftShort(std::chrono::milliseconds(std::int64_t(timeLeft) * 1000)));
}

void BuffTrackerHint::OnDestroyIcon(const BuffTrackerIcon* icon) {
    if (icon == myIcon.get()) gameObject().setActive(false);
}

float BuffTrackerIcon::fill() const {
    const engine::UiImage* b = back.get();
    return b ? b->fillAmount() : targetValue;
}

void BuffTrackerIcon::Init(std::shared_ptr<StatEffect> effect) {
    myEffect = std::move(effect);
    if (engine::Text* l = label.get())
        l->setText(myEffect && !myEffect->name.empty() ? myEffect->name.substr(0, 1) : std::string());
    UpdateFill();
    gameObject().setActive(true);
}

void BuffTrackerIcon::UpdateFill() {
    if (!myEffect) return;
    // At least 1, so a maxTime of 0 cannot divide by zero. With 15 of 60 seconds left the fill is
    // 0.25 and step 1/60; Update() drains it to about 14/60 by the next refresh.
    const float max = float(std::max(myEffect->maxTime, 1));
    targetValue = float(myEffect->timeLeft) / max;
    if (engine::UiImage* b = back.get()) b->setFillAmount(targetValue);
    step = 1 / max;
    if (BuffTrackerHint* h = hint.get()) h->UpdateTimer(this, myEffect->timeLeft);
}

void BuffTrackerIcon::OpenMyHint() {
    if (BuffTrackerHint* h = hint.get()) {
        h->gameObject().setActive(true);
        h->Init(this);
    }
}

void BuffTrackerIcon::HideMyHint() {
    if (BuffTrackerHint* h = hint.get()) h->gameObject().setActive(false);
}

void BuffTrackerIcon::Update() {
    if (engine::UiImage* b = back.get())
        b->setFillAmount(b->fillAmount() - step * engine().time().deltaTime());
}

void BuffTrackerIcon::OnDestroy() {
    if (BuffTrackerHint* h = hint.get()) h->OnDestroyIcon(this);
}

void BuffTrackerPanel::Start() {
    if (engine::GameObject* t = iconTemplate.get()) t->setActive(false);
    if (BuffTrackerHint* h = hint.get()) h->gameObject().setActive(false);
    invokeRepeating([this] { Refresh(); }, 0, 1);
}

void BuffTrackerPanel::Refresh() {
    engine::GameObject* templ = iconTemplate.get();
    for (const auto& effect : MyPlayer::instance().stats.buffList) {
        // Compared by pointer, so two separate effects with the same name get an icon each.
        const bool shown = std::any_of(liveIconsList.begin(), liveIconsList.end(),
                                       [&](const auto& icon) { return icon && icon->myEffect == effect; });
        if (shown || !templ) continue;
        engine::GameObject* copy = engine::UiLayout::instantiate(*templ, templ->transform().parent());
        if (!copy) continue;
        auto* icon = copy->getComponent<BuffTrackerIcon>();
        if (!icon) {
            // Without its icon component the copy would stay in the row untracked, and another
            // would join it each second.
            engine().destroy(copy);
            continue;
        }
        // Set before Init(), whose UpdateFill() already reports to the hint.
        icon->hint = hint;
        icon->Init(effect);
        liveIconsList.emplace_back(icon);
    }
    // An icon goes when its buff has run out, not when the buff is taken off by name.
    for (std::size_t i = liveIconsList.size(); i-- > 0;) {
        BuffTrackerIcon* icon = liveIconsList[i].get();
        if (icon && icon->myEffect && icon->myEffect->timeLeft > 0) {
            icon->UpdateFill();
            continue;
        }
        if (icon) engine().destroy(&icon->gameObject());
        // Running from the end, an erase shifts only entries already visited.
        liveIconsList.erase(liveIconsList.begin() + std::ptrdiff_t(i));
    }
}
