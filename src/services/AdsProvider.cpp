/*
 * Stores the callback of a show before starting it, and carries events from other threads to
 * Update through a locked queue.
 */
#include "services/AdsProvider.h"

void AdsProvider::ShowInterstitial(ShowCallback callback) {
    if (callback) didImpressionRewardedVideo = std::move(callback);
    ShowInterstitialImplementation();
}

void AdsProvider::ShowRewardedVideo(ShowCallback callback) {
    didImpressionRewardedVideo = std::move(callback);
    ShowRewardedVideoImplementation();
}

void AdsProvider::ShowBanner(std::function<void()> callback) {
    onBannerShown = std::move(callback);
    ShowBannerImplementation();
}

void AdsProvider::ImpressionRewardedVideoCallback(AdsShowResult result) {
    // Taken out first: the callback may start the next show.
    ShowCallback report = std::move(didImpressionRewardedVideo);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly to keep a
    // second report from running it.
    didImpressionRewardedVideo = nullptr;
    if (report) report(result);
}

void AdsProvider::OnBannerShownCallback() {
    if (onBannerShown) onBannerShown();
}

void AdsProvider::Post(std::function<void()> event) {
    std::lock_guard lock(m_postedLock);
    m_posted.push_back(std::move(event));
}

void AdsProvider::Update(float realDt) {
    {
        std::lock_guard lock(m_postedLock);
        // Swapped under the lock but run outside it, so an event can call Post without deadlock;
        // what it posts runs at the next Update.
        m_running.swap(m_posted);
    }
    for (auto& event : m_running)
        if (event) event();
    m_running.clear();
    ManualUpdate(realDt);
}
