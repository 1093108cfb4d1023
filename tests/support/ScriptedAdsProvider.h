#pragma once

#include "services/AdUnit.h"
#include "services/AdsProvider.h"

#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// An ad network whose answers the test writes down: each load of a unit takes the next scripted
/// outcome (true loads, false fails; an empty script loads), and a show either ends with the
/// scripted result at once or waits for Finish. With fromWorker, every answer comes from another
/// thread through Post, as a real network's would. Everything it is asked is kept in calls.
class ScriptedAdsProvider final : public AdsProvider {
public:
    explicit ScriptedAdsProvider(AdsProviderID id = AdsProviderID::ENGINE)
        : AdsProvider(id), interstitial("scripted interstitial", [this] { answer(interstitial, interstitialLoads); }),
          video("scripted video", [this] { answer(video, videoLoads); }) {}
    ~ScriptedAdsProvider() override {
        for (auto& t : m_workers)
            t.join();
    }

    std::deque<bool> interstitialLoads, videoLoads;
    /// How the next shows end; none: the show stays on screen until Finish.
    std::optional<AdsShowResult> showResult = AdsShowResult::finished;
    bool fromWorker = false;
    std::vector<std::string> calls;
    AdUnit interstitial, video;

    void Initialize(const AdsRequestOptions& options) override {
        calls.push_back(options.personalised ? "init personalised" : "init non-personalised");
        interstitial.Request();
        video.Request();
    }
    bool IsInterstitialLoaded() override { return interstitial.IsLoaded(); }
    bool IsRewardedVideoLoaded() override { return video.IsLoaded(); }
    bool IsBannerLoaded() override { return false; }
    void HideBanner() override {}
    void ManualUpdate(float dt) override {
        interstitial.Update(dt);
        video.Update(dt);
    }
    /// Ends the show on screen.
    void Finish(AdsShowResult result) {
        deliver([this, result] { ImpressionRewardedVideoCallback(result); });
    }
    /// Waits for every answer sent from a worker to be posted.
    void JoinWorkers() {
        for (auto& t : m_workers)
            t.join();
        m_workers.clear();
    }

protected:
    void ShowInterstitialImplementation() override { show(interstitial, "show interstitial"); }
    void ShowRewardedVideoImplementation() override { show(video, "show video"); }
    void ShowBannerImplementation() override {}

private:
    void show(AdUnit& unit, const char* what) {
        calls.push_back(what);
        if (!unit.IsLoaded()) {
            ImpressionRewardedVideoCallback(AdsShowResult::failed);
            return;
        }
        unit.Consume();
        if (showResult) Finish(*showResult);
        unit.Request();
    }
    void answer(AdUnit& unit, std::deque<bool>& script) {
        const bool ok = script.empty() || script.front();
        if (!script.empty()) script.pop_front();
        deliver([&unit, ok] { ok ? unit.OnLoaded() : unit.OnFailed("scripted: offline"); });
    }
    void deliver(std::function<void()> event) {
        if (fromWorker)
            m_workers.emplace_back([this, e = std::move(event)] { Post(e); });
        else
            Post(std::move(event));
    }
    std::vector<std::thread> m_workers;
};
