#pragma once

#include "services/AdUnit.h"
#include "services/AdsProvider.h"

#include "engine/objects/Object.h"

namespace engine {
class Engine;
class GameObject;
class Text;
} // namespace engine

/// The game's own ads: a full-screen panel over everything that tells of one of the game's
/// features. An interstitial closes itself after a short countdown; a rewarded video counts down
/// and then reports itself watched. The close button ends an interstitial and skips a video.
/// The ads are local, so a unit loads at the next update after it is asked for.
class HouseAdsProvider final : public AdsProvider {
public:
    static constexpr float kInterstitialSeconds = 3;
    static constexpr float kVideoSeconds = 5;

    explicit HouseAdsProvider(engine::Engine& engine);
    ~HouseAdsProvider() override;

    void Initialize(const AdsRequestOptions& options) override;
    /// Nothing is offered while an ad is on screen: a second show would take the first one's report.
    bool IsInterstitialLoaded() override { return m_showing == Kind::None && m_interstitial.IsLoaded(); }
    bool IsRewardedVideoLoaded() override { return m_showing == Kind::None && m_video.IsLoaded(); }
    /// The house has no banners.
    bool IsBannerLoaded() override { return false; }
    void HideBanner() override {}
    void ManualUpdate(float realDt) override;

    /// The panel's close button.
    void Close();
    bool Showing() const { return m_showing != Kind::None; }
    /// Seconds left on the countdown of the ad on screen.
    float SecondsLeft() const { return m_left; }

protected:
    void ShowInterstitialImplementation() override;
    void ShowRewardedVideoImplementation() override;
    void ShowBannerImplementation() override {}

private:
    enum class Kind { None, Interstitial, Video };
    void show(Kind kind);
    void end(AdsShowResult result);
    void showCountdown();
    engine::GameObject* panel();

    engine::Engine& m_engine;
    AdUnit m_interstitial, m_video;
    Kind m_showing = Kind::None;
    float m_left = 0;
    int m_shownSecond = -1;
    int m_nextFeature = 0;
    engine::Ref<engine::GameObject> m_panel;
    engine::Ref<engine::Text> m_countdown;
};
