#pragma once

#include "services/AdsProvider.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Time;
}

/// The bank of ad providers, in priority order: questions are answered by any provider, a show
/// goes to the first one that has that kind of ad loaded. The front end owns it and ticks it
/// every frame; providers start only when the front end is initialised, after consent.
class AdsManager {
public:
    /// time is the game clock whose scale the post-interstitial fix holds.
    explicit AdsManager(engine::Time& time) : m_time(time) {}

    void Add(std::unique_ptr<AdsProvider> provider);
    bool Empty() const { return adsProvidersBank.empty(); }
    /// Initialises every provider once, in bank order.
    void Initialize(const AdsRequestOptions& options);
    bool Initialized() const { return m_initialized; }

    bool IsInterstitialLoaded(std::optional<AdsProviderID> id = {});
    bool IsRewardedVideoLoaded(std::optional<AdsProviderID> id = {});
    bool IsBannerLoaded(std::optional<AdsProviderID> id = {});
    /// False when no provider took the show; the callback then never runs.
    bool ShowInterstitial(std::optional<AdsProviderID> id, AdsProvider::ShowCallback callback);
    bool ShowRewardedVideo(AdsProvider::ShowCallback callback, std::optional<AdsProviderID> id = {});
    bool ShowBanner(std::function<void()> callback, std::optional<AdsProviderID> id = {});
    void HideBanner(std::optional<AdsProviderID> id = {});

    /// Holds the game at normal speed for half a second, then puts back the speed it found.
    void FixAdsPerformance();
    static constexpr float kFixSeconds = 0.5f;
    bool Fixing() const { return m_fixLeft > 0; }

    /// Every frame: each provider's update in bank order, then the speed fix. Unscaled seconds.
    void Update(float realDt);

private:
    template <class Has> AdsProvider* pick(std::optional<AdsProviderID> id, Has has);

    engine::Time& m_time;
    std::vector<std::unique_ptr<AdsProvider>> adsProvidersBank;
    bool m_initialized = false;
    float m_fixLeft = 0;
    float m_fixRestore = 1;
};
