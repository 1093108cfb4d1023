#pragma once

#include "services/AdsFrontEnd.h"
#include "services/AdsManager.h"

#include "engine/objects/Object.h"
#include "engine/time/DeviceTime.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

/// The game's single entry to advertising: the pacing of the game-menu interstitial on the device
/// clock, interstitials and rewarded videos through the bank of providers, and the reward of a
/// video watched to the end. Each show keeps its own placement, so a later show cannot send an
/// earlier video's reward elsewhere. Providers start only at Init, which the start-up calls once
/// the consent dialog has closed; their requests are personalised only with consent.
class MyAdsFrontEnd final : public AdsFrontEnd {
public:
    static constexpr const char* Reason_Hide_Inventory = "Hide_Inventory";
    static constexpr int kMenuInterstitialMinutes = 5;
    static constexpr int kIslandAdFreeMinutes = 2;

    explicit MyAdsFrontEnd(engine::Engine& engine);
    ~MyAdsFrontEnd() override;

    /// The bank, filled before Init.
    AdsManager& Manager() { return m_manager; }

    void Init() override;
    bool IsRewardedVideoLoaded() override;
    bool IsInterstitialLoaded() override;
    void ShowRewardedVideo(std::string_view placement) override;
    void ShowRewardedVideo(std::string_view placement, std::function<void()> onWatched) override;
    bool ShowInterstitial(std::string_view placement) override;
    void OnMenuClosed() override;
    /// No provider in the bank: the player chose no ads.
    bool VideosOff() override { return m_manager.Empty(); }

    void OnIslandLoaded() override { SetADSFreeTime(kIslandAdFreeMinutes); }
    void SetADSFreeTime(float minutes) override;
    /// The application goes to the background (true) or comes back; time away does not count.
    void OnPause(bool paused) override;
    /// Last interstitial pacing and the last rewarded finish: ads wait m minutes after both.
    bool IsTimePassed(float minutes) const;
    const std::string& path() const { return m_path; }
    void SetPath(std::string_view placement) { m_path = placement; }
    bool isInit() const { return m_isInit; }

    /// Ticks the providers; a scene object calls it each frame once initialised.
    void Update(float realDt);

private:
    using Clock = engine::DeviceTime::TimePoint;
    Clock now() const;
    void rewardedVideoFinished(const std::string& placement, const std::function<void()>& onWatched);

    engine::Engine& m_engine;
    AdsManager m_manager;
    bool m_isInit = false;
    std::string m_path;
    Clock lastForcedADStime = Clock::min();
    Clock lastRewardedADStime = Clock::min();
    Clock lastPauseTime = Clock::min();
    engine::Ref<engine::GameObject> m_ticker;
};
