/*
 * Shows the game's own advertisements on a panel, as interstitials or as rewarded videos. Each
 * kind has a loading slot that is requested, consumed when shown and requested again when the ad
 * ends. While an ad is up, m_showing names its kind and ManualUpdate() counts m_left down; running
 * out of time or Close() leads to end(), which reports the result. One panel and one rotation of
 * features serve both kinds.
 */
#include "services/HouseAdsProvider.h"

#include "core/Localization.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBindings.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <cstdio>

namespace {

// What the house advertises: a picture and its title and text keys, shown in turn.
struct Feature {
    const char* icon;
    const char* title;
    const char* body;
};
constexpr Feature kFeatures[] = {
    {"UI/Hud/Paw", "#HouseAdTameTitle", "#HouseAdTameBody"},
    {"UI/Hud/Egg", "#HouseAdEggTitle", "#HouseAdEggBody"},
    {"UI/Hud/Gift", "#HouseAdGiftTitle", "#HouseAdGiftBody"},
};

// Null when the root, the child or the component is absent, so a layout lacking a part only leaves
// that part unfilled.
template <class T> T* part(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform().find(path) : nullptr;
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

} // namespace

// The slots' load callbacks go through Post() instead of calling OnLoaded() directly.
HouseAdsProvider::HouseAdsProvider(engine::Engine& engine)
    : AdsProvider(AdsProviderID::HOUSE), m_engine(engine),
      m_interstitial("house interstitial", [this] { Post([this] { m_interstitial.OnLoaded(); }); }),
      m_video("house video", [this] { Post([this] { m_video.OnLoaded(); }); }) {}

HouseAdsProvider::~HouseAdsProvider() {
    // The panel survives scene changes and its Close button calls into this object, so it must go
    // when the provider does.
    if (engine::GameObject* p = m_panel.get()) m_engine.destroy(p);
}

void HouseAdsProvider::Initialize(const AdsRequestOptions&) {
    // Nothing of the house ads depends on the player, so personalisation changes nothing here.
    m_interstitial.Request();
    m_video.Request();
}

void HouseAdsProvider::ShowInterstitialImplementation() {
    // One ad at a time, and only a loaded one. Refusals and results of interstitials use the same
    // callback as those of videos.
    if (m_showing != Kind::None || !m_interstitial.IsLoaded()) {
        engine::Log::error("house ads: no interstitial to show");
        ImpressionRewardedVideoCallback(AdsShowResult::failed);
        return;
    }
    m_interstitial.Consume();
    show(Kind::Interstitial);
}

void HouseAdsProvider::ShowRewardedVideoImplementation() {
    if (m_showing != Kind::None || !m_video.IsLoaded()) {
        engine::Log::error("house ads: no video to show");
        ImpressionRewardedVideoCallback(AdsShowResult::failed);
        return;
    }
    m_video.Consume();
    show(Kind::Video);
}

engine::GameObject* HouseAdsProvider::panel() {
    // Built on the first show and reused after that; if the object is gone, the handle gives null
    // and the panel is loaded again.
    if (engine::GameObject* p = m_panel.get()) return p;
    auto bindings = std::make_shared<engine::UiBindings>();
    bindings->on("Close", [this] { Close(); });
    engine::GameObject* p = engine::UiLayout::load(m_engine, "ui/house_ad", bindings);
    if (!p) return nullptr;
    // The ads outlive scenes, and an ad may be on screen while the next scene loads.
    m_engine.dontDestroyOnLoad(p);
    m_panel = p;
    m_countdown = part<engine::Text>(p, "Panel/Card/Countdown");
    return p;
}

void HouseAdsProvider::show(Kind kind) {
    engine::GameObject* p = panel();
    if (!p) {
        engine::Log::error("house ads: the ad panel cannot be shown");
        // The ad was already consumed by the caller, so besides reporting the failure its slot has
        // to be requested again.
        ImpressionRewardedVideoCallback(AdsShowResult::failed);
        (kind == Kind::Video ? m_video : m_interstitial).Request();
        return;
    }
    const Feature& f = kFeatures[m_nextFeature];
    // Wraps round the three features: after index 2 comes (2 + 1) % 3 = 0.
    m_nextFeature = (m_nextFeature + 1) % int(std::size(kFeatures));
    if (auto* icon = part<engine::UiImage>(p, "Panel/Card/Icon"))
        icon->setSprite(engine::UiSystem::of(m_engine).sprite(f.icon));
    if (auto* t = part<engine::Text>(p, "Panel/Card/Title")) t->setText(Localization::GetText(f.title));
    if (auto* t = part<engine::Text>(p, "Panel/Card/Body")) t->setText(Localization::GetText(f.body));
    if (auto* t = part<engine::Text>(p, "Panel/Card/Close/Label"))
        t->setText(Localization::GetText(kind == Kind::Video ? "#HouseAdSkip" : "#HouseAdClose"));
    m_showing = kind;
    m_left = kind == Kind::Video ? kVideoSeconds : kInterstitialSeconds;
    // No countdown value equals -1, so the first showCountdown() always writes the text, even if
    // the last ad stopped on the same second.
    m_shownSecond = -1;
    showCountdown();
    // Activated last, so the panel never appears with the previous ad's texts.
    p->setActive(true);
}

void HouseAdsProvider::showCountdown() {
    // Rounded up, so 4.2 seconds left reads 5 and the count does not show 0 while time remains.
    // The text is rewritten only when this whole number changes, not on every frame.
    const int second = int(std::ceil(m_left));
    if (second == m_shownSecond) return;
    m_shownSecond = second;
    engine::Text* t = m_countdown.get();
    if (!t) return;
    const char* key = m_showing == Kind::Video ? "#HouseAdRewardIn" : "#HouseAdClosesIn";
    char seconds[8];
    std::snprintf(seconds, sizeof seconds, "%d", second);
    std::string text = Localization::GetText(key);
    // Only the first {0} is filled in; a translation without one is shown as it is.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, seconds);
    t->setText(std::move(text));
}

void HouseAdsProvider::ManualUpdate(float realDt) {
    // The slots advance even with no ad on screen, since loading happens between shows.
    m_interstitial.Update(realDt);
    m_video.Update(realDt);
    if (m_showing == Kind::None) return;
    m_left -= realDt;
    if (m_left <= 0) {
        // Running out of time counts as finished for both kinds, and for a video it is the only
        // way to that result.
        end(AdsShowResult::finished);
        return;
    }
    showCountdown();
}

void HouseAdsProvider::Close() {
    // A press that arrives after the ad has ended is ignored, so a show is not reported twice.
    if (m_showing == Kind::None) return;
    // Closing an interstitial is how it ends; closing a video before its end skips it.
    end(m_showing == Kind::Video ? AdsShowResult::skipped : AdsShowResult::finished);
}

void HouseAdsProvider::end(AdsShowResult result) {
    // Remembered because m_showing is cleared before the slot is chosen.
    const Kind was = m_showing;
    m_showing = Kind::None;
    m_left = 0;
    if (engine::GameObject* p = m_panel.get()) p->setActive(false);
    (was == Kind::Video ? m_video : m_interstitial).Request();
    // Reported last, when the panel is hidden and m_showing is None, so a handler that asks for
    // another ad is not refused because of this one.
    ImpressionRewardedVideoCallback(result);
}
