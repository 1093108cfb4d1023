#pragma once

#include <functional>
#include <mutex>
#include <vector>

/// Which network a provider adapts; only used to address one provider of the bank.
enum class AdsProviderID { ENGINE = 0, FACEBOOK = 1, ADMOB = 2, HOUSE = 3 };

/// How a shown ad ended, as reported to its show callback.
enum class AdsShowResult { failed = 0, skipped = 1, finished = 2 };

/// What every request of a provider carries: whether the player consented to personalised ads.
struct AdsRequestOptions {
    bool personalised = false;
};

/// One ad network behind the ad manager. A show callback lives from its show call to the first
/// report, so every show is reported at most once. Networks that answer on another thread hand
/// their events to Post; they run at the next Update, on the main thread.
class AdsProvider {
public:
    using ShowCallback = std::function<void(AdsShowResult)>;

    explicit AdsProvider(AdsProviderID providerId) : id(providerId) {}
    virtual ~AdsProvider() = default;
    AdsProvider(const AdsProvider&) = delete;
    AdsProvider& operator=(const AdsProvider&) = delete;

    const AdsProviderID id;

    virtual void Initialize(const AdsRequestOptions& options) = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual bool IsBannerLoaded() = 0;
    virtual void HideBanner() = 0;
    /// Per-frame work on the main thread, after the posted events; realDt is unscaled seconds.
    virtual void ManualUpdate(float realDt) { (void)realDt; }

    /// Replaces the callback when one is given (an earlier one stays otherwise), then shows.
    void ShowInterstitial(ShowCallback callback);
    /// Replaces any earlier callback with this one, then shows.
    void ShowRewardedVideo(ShowCallback callback);
    void ShowBanner(std::function<void()> callback);
    /// Reports the end of the current show once and forgets its callback.
    void ImpressionRewardedVideoCallback(AdsShowResult result);
    void OnBannerShownCallback();

    /// Queues an event from any thread for the next Update.
    void Post(std::function<void()> event);
    /// Runs the posted events, then ManualUpdate. Main thread.
    void Update(float realDt);

protected:
    virtual void ShowInterstitialImplementation() = 0;
    virtual void ShowRewardedVideoImplementation() = 0;
    virtual void ShowBannerImplementation() = 0;

private:
    ShowCallback didImpressionRewardedVideo;
    std::function<void()> onBannerShown;
    std::mutex m_postedLock;
    std::vector<std::function<void()>> m_posted, m_running;
};
