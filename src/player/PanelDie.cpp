/*
 * Runs the death screen from the player's death to his return. Show resets the panel, Update waits
 * out kGraveSeconds before the lower part appears and then counts down the paid offers, and when
 * the time is up SwitchMonetization leaves the way to the bed. The buttons lead to a video, a
 * payment in gold or the bed. Update also closes the panel as soon as the player is no longer
 * dead, so resurrection may come from elsewhere.
 */
#include "player/PanelDie.h"

#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/LocalizationStaticText.h"
#include "core/PanelSystemMsg.h"
#include "items/Balance.h"
#include "services/AdsFrontEnd.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/time/DeviceTime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}

const char* reasonName(PlayerDeathReason r) {
    switch (r) {
    case PlayerDeathReason::Starving:
        return "Starving";
    case PlayerDeathReason::Wound:
        return "Wound";
    case PlayerDeathReason::Water:
        return "Water";
    case PlayerDeathReason::Poison:
        return "Poison";
    default:
        return "";
    }
}

} // namespace

void PanelDie::Awake() {
    Events::instance().AddListener<EventPlayerDie>(this, &PanelDie::onDie);
    m_listening = true;
    // The death screen is on top: no toast draws over it while it is up.
    PanelSystemMsg::SetScreenOnTop([self = engine::Ref<PanelDie>(this)] {
        // The callback is not withdrawn in OnDestroy, so it holds a Ref and tests it rather than
        // using this.
        const PanelDie* die = self.get();
        return die && die->shown();
    });
}

void PanelDie::OnDestroy() {
    if (m_listening) Events::instance().RemoveListener<EventPlayerDie>(this, &PanelDie::onDie);
}

bool PanelDie::shown() const {
    const engine::GameObject* p = panel.get();
    return p && p->activeSelf();
}

// Seconds of the device's local clock counted from kStartTimeSeconds, held to int32. The
// statistic's resurrectTime is in the same measure, so the two can be compared directly.
std::int32_t PanelDie::StampNow() const {
    const auto local = engine().deviceTime().localNow();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(local.time_since_epoch()).count();
    return std::int32_t(std::clamp<std::int64_t>(seconds - kStartTimeSeconds, INT32_MIN, INT32_MAX));
}

bool PanelDie::RewardedAllowed(std::int32_t resurrectTime, std::int32_t now) {
    // 0 means no video has been used yet. The sum is made in 64 bits so it can't overflow, and the
    // pause must be fully exceeded: at exactly its end the answer is still no.
    return resurrectTime == 0 || std::int64_t(resurrectTime) + kRewardedPauseSeconds < std::int64_t(now);
}

void PanelDie::Reset() {
    if (engine::Text* t = Title.get()) {
        std::string title = Localization::GetText("#YouAreDead");
        // toupper is undefined for negative values, hence the unsigned char parameter.
        std::transform(title.begin(), title.end(), title.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        t->setText(title);
    }
    show(lowerPanel, false);
    SwitchMonetization(!MyPlayer::instance().IsFreeRespawn());
    calculatedPrice = BASE_PRICE_REVIVE;
    if (engine::Text* p = priceLabel.get()) p->setText(std::to_string(calculatedPrice));
}

// Switches between the paid offers with their slider and the bed button. The lines for a free
// respawn must come after the general ones, as they override what those have just shown.
void PanelDie::SwitchMonetization(bool paid) {
    for (const auto* o :
         {&bloodScreen, &btnResurrectAds, &btnResurrectGold, &RessurectNowText, &RessurectNowDescription})
        show(*o, paid);
    if (engine::Slider* s = slider.get()) {
        s->gameObject().setActive(paid);
        s->setValue(1);
    }
    show(btnMoveToPoint, !paid);
    show(FastTravelDescription, !paid);
    const bool free = MyPlayer::instance().IsFreeRespawn();
    if (free) show(FastTravelDescription, false);
    // During a free respawn the words "come back without losing anything" are the bed button's.
    if (free) show(RessurectNowDescription, false);
    if (LocalizationStaticText* caption = bedCaption.get())
        caption->UpdateKey(free ? "#DieResurrectNowDescription" : "#DieMoveToBed");
}

void PanelDie::Show(PlayerDeathReason reason) {
    MyPlayer& p = MyPlayer::instance();
    p.inMenu(true);
    show(panel, true);
    Reset();
    if (!p.IsFreeRespawn()) {
        // Must follow Reset, which turns the video button on along with the other paid offers;
        // here it is hidden again if no video is loaded or the pause is not over.
        const bool ready = AdsFrontEnd::Current().IsRewardedVideoLoaded() &&
                           RewardedAllowed(p.statistic.resurrectTime, StampNow());
        show(btnResurrectAds, ready);
    }
    if (engine::Text* r = Reason.get()) {
        r->gameObject().setActive(reason != PlayerDeathReason::no);
        if (reason != PlayerDeathReason::no)
            r->setText(Localization::GetText(std::string("#deathReason") + reasonName(reason)));
    }
    m_sinceShown = 0;
    m_countdown = 1;
    m_counting = false;
}

void PanelDie::Hide() {
    MyPlayer::instance().inMenu(false);
    m_counting = false;
    show(panel, false);
}

void PanelDie::Update() {
    if (!shown()) return;
    // A resurrection from anywhere (a finished video, the bed) closes the panel.
    if (!MyPlayer::instance().isDead) {
        Hide();
        return;
    }
    const float dt = engine().time().deltaTime();
    // The countdown does not run during this first stretch. In a free respawn it never starts, so
    // the panel waits for the player.
    if (m_sinceShown < kGraveSeconds) {
        m_sinceShown += dt;
        if (m_sinceShown >= kGraveSeconds) {
            show(lowerPanel, true);
            if (!MyPlayer::instance().IsFreeRespawn()) {
                m_countdown = 1;
                m_counting = true;
            }
        }
        return;
    }
    if (!m_counting) return;
    // Reached one frame after the countdown hits 0, so the slider is drawn empty before the offers
    // disappear.
    if (m_countdown <= 0) {
        SwitchMonetization(false);
        m_counting = false;
        return;
    }
    // A full countdown lasts 10 seconds: a frame of 0.02 s takes off 0.002. While the shop is open
    // it is held at 1, so the player gets the whole time again after closing it.
    m_countdown = shopOpen && shopOpen() ? 1.f : std::max(m_countdown - dt / 10, 0.f);
    if (engine::Slider* s = slider.get()) s->setValue(std::max(m_countdown, 0.f));
}

void PanelDie::BtnResurrectClickAds() {
    PlayerSounds::Current().Click();
    AdsFrontEnd& ads = AdsFrontEnd::Current();
    // Only a video that plays uses up the half-hour allowance.
    if (!ads.IsRewardedVideoLoaded()) {
        ads.NoVideoMessage();
        return;
    }
    PlayerStatistic& s = MyPlayer::instance().statistic;
    ++s.resurrectADSUsed;
    // Stamped before the video starts. The panel is not hidden here; Update does that once the
    // player is alive.
    s.resurrectTime = StampNow();
    ads.ShowRewardedVideo("Resurrect");
}

void PanelDie::BtnResurrectForMoneyClick() {
    // Without enough gold nothing is charged and the panel stays open behind the coin shop.
    if (Balance::golds() < float(calculatedPrice)) {
        PlayerSounds::Current().Click();
        if (openShopCoins) openShopCoins();
        return;
    }
    Balance::golds(Balance::golds() - float(calculatedPrice));
    PlayerSounds::Current().BuyItem();
    MyPlayer& p = MyPlayer::instance();
    p.Resurrect();
    ++p.statistic.resurrectGoldUsed;
    Hide();
}

void PanelDie::BtnMoveToPointClick() {
    PlayerSounds::Current().Click();
    // Read before teleportOnDeath, which may change the player's state; the interstitial depends
    // on how things stood at the click.
    const bool free = MyPlayer::instance().IsFreeRespawn();
    if (teleportOnDeath) teleportOnDeath();
    Hide();
    if (!free) AdsFrontEnd::Current().ShowInterstitial("death");
}
