/*
 * Drops a parachute chest down the screen at intervals and trades a watched video for a draw from
 * the reward table. Update runs both the period timer and the fall; a click on the chest ends the
 * fall, opens the panel and pauses the game. From there Watch or Close resumes the game, and the
 * goods come through VideoHasShown once the ad service calls back. The button handlers and that
 * callback reach the component through Instance().
 */
#include "economy/RewardedVideoChecker.h"

#include "economy/EconomyServices.h"
#include "economy/WindowParts.h"
#include "player/MyPlayer.h"
#include "services/AdsFrontEnd.h"

#include "base/MApplication.h"
#include "core/ClickSound.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBindings.h"
#include "engine/ui/UiLayout.h"

#include <cmath>

namespace Verdane::Interface::RewardedChest {

// The layout needs the bindings before the component exists, so the handlers look it up on each
// click. Init comes last because it hides the parts linked just above it.
RewardedVideoChecker* RewardedVideoChecker::Create(engine::Engine& e) {
    auto bindings = std::make_shared<engine::UiBindings>();
    bindings->on("ChestClick", [] {
        if (RewardedVideoChecker* c = Instance()) c->ChestClick();
    });
    bindings->on("Watch", [] {
        if (RewardedVideoChecker* c = Instance()) c->ShowVideo();
    });
    bindings->on("Close", [] {
        if (RewardedVideoChecker* c = Instance()) c->OnCloseClick();
    });
    engine::GameObject* root = engine::UiLayout::load(e, "ui/parachute_chest", bindings);
    if (!root) return nullptr;
    auto* c = root->addComponent<RewardedVideoChecker>();
    if (engine::GameObject* chest = WindowParts::Child(root, "RewardChest"))
        c->RewardChest = chest->getComponent<engine::RectTransform>();
    c->Parachute = WindowParts::Child(root, "RewardChest/Parachute");
    c->Chest = WindowParts::Child(root, "RewardChest/Chest");
    c->ParachutePanel = WindowParts::Child(root, "ParachutePanel");
    c->Black = WindowParts::Child(root, "Black");
    c->Init();
    return c;
}

void RewardedVideoChecker::Init() {
    s_instance = this;
    if (engine::RectTransform* r = RewardChest.get()) r->gameObject().setActive(false);
    for (auto* o : {ParachutePanel.get(), Black.get()})
        if (o) o->setActive(false);
    _award = RewardChestAward::Shared();
}

void RewardedVideoChecker::StartChestFall() {
    engine::RectTransform* chest = RewardChest.get();
    if (!chest) return;
    // The layout's reference screen; the chest is placed from the middle.
    const glm::vec2 screen{1280, 720};
    // The range runs from 400 to 880, and taking off 640 leaves x within 240 of the middle;
    // m_startY becomes 360, the top edge.
    m_x = float(engine().random().range(400, std::max(401, int(screen.x) - 400))) - screen.x / 2;
    m_startY = screen.y / 2;
    m_fallLeft = kFallSeconds;
    m_swing = 0;
    chest->setAnchoredPosition({m_x, m_startY});
    chest->gameObject().setActive(true);
}

void RewardedVideoChecker::Update() {
    const float dt = engine().time().unscaledDeltaTime();
    if (m_timerOn) {
        m_untilFall -= dt;
        if (m_untilFall <= 0) {
            // Adding the period keeps the overshoot, so the rhythm does not drift. In the menu or
            // during a pause the fall is skipped, not postponed, until the next period.
            m_untilFall += kPeriodSeconds;
            if (!MyPlayer::instance().inMenu() && !MApplication::pause()) StartChestFall();
        }
    }
    // m_fallLeft doubles as the falling flag: 0 or less means no chest is in the air.
    if (m_fallLeft <= 0) return;
    m_fallLeft -= dt;
    engine::RectTransform* chest = RewardChest.get();
    if (!chest) return;
    if (m_fallLeft <= 0) {
        chest->gameObject().setActive(false);
        return;
    }
    // The chest drifts down, rocking under a parachute that breathes.
    m_swing += dt;
    const float t = 1 - m_fallLeft / kFallSeconds;
    chest->setAnchoredPosition({m_x, m_startY + (kBottomY - m_startY) * t});
    // One rocking of 6 degrees to each side takes 2 s; the parachute swells once a second, up to
    // 1.2 by 1.1 when s is 1.
    if (engine::GameObject* c = Chest.get()) c->transform().setLocalEulerAngles({0, 0, 6 * std::cos(m_swing * 3.14159f)});
    if (engine::GameObject* p = Parachute.get()) {
        const float s = 0.5f - 0.5f * std::cos(m_swing * 2 * 3.14159f);
        p->transform().setLocalScale({1 + 0.2f * s, 1 + 0.1f * s, 1});
    }
}

void RewardedVideoChecker::ChestClick() {
    if (engine::RectTransform* chest = RewardChest.get()) chest->gameObject().setActive(false);
    // Ends the fall, or Update would keep moving the hidden chest.
    m_fallLeft = 0;
    Show();
}

void RewardedVideoChecker::Show() {
    for (auto* o : {Black.get(), ParachutePanel.get()})
        if (o) o->setActive(true);
    MApplication::pause(true);
    if (ClickSound* s = ClickSound::instance()) s->PlayClick2();
}

void RewardedVideoChecker::resume() {
    MApplication::pause(false);
    for (auto* o : {Black.get(), ParachutePanel.get()})
        if (o) o->setActive(false);
}

void RewardedVideoChecker::ShowVideo() {
    AdsFrontEnd& ads = AdsFrontEnd::Current();
    if (ads.IsRewardedVideoLoaded())
        // This chest pays from its own table, whatever the ads chest's payout is.
        ads.ShowRewardedVideo("ParachuteRewardVideo", [] {
            if (RewardedVideoChecker* c = Instance()) c->VideoHasShown();
        });
    else
        ads.NoVideoMessage();
    // Runs in both cases as soon as the request is made, without waiting for the video's callback.
    resume();
}

void RewardedVideoChecker::OnCloseClick() {
    resume();
}

void RewardedVideoChecker::VideoHasShown() {
    if (!_award) return;
    const Goods goods = _award->Draw([this](float lo, float hi) { return engine().random().range(lo, hi); });
    // An empty table, as after a failed load, gives no goods and so no window.
    if (goods.items.empty() && goods.money.empty()) return;
    EconomyServices::Get().rewards.Show(goods, Currency::GOLD, {PlayerAction::From::GoldGacha, ""});
}

} // namespace Verdane::Interface::RewardedChest
