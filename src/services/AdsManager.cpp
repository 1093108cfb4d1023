/*
 * Chooses a provider for each ad request and holds the game speed at 1 for a moment after an
 * interstitial. The questions and shows share pick, so a show applies the same test as the
 * matching question. Initialize opens the way: before it, pick finds nothing and Update skips the
 * providers.
 */
#include "services/AdsManager.h"

#include "engine/time/Time.h"

void AdsManager::Add(std::unique_ptr<AdsProvider> provider) {
    if (provider) adsProvidersBank.push_back(std::move(provider));
}

void AdsManager::Initialize(const AdsRequestOptions& options) {
    // Providers have to be added before the first call, as later calls return here.
    if (m_initialized) return;
    m_initialized = true;
    for (auto& p : adsProvidersBank)
        p->Initialize(options);
}

template <class Has> AdsProvider* AdsManager::pick(std::optional<AdsProviderID> id, Has has) {
    if (!m_initialized) return nullptr;
    for (auto& p : adsProvidersBank) {
        if (id) {
            // A named provider answers alone: if it has no ad, the search ends without trying the
            // others. Without an id, the first in bank order that has one wins.
            if (p->id == *id) return has(*p) ? p.get() : nullptr;
        } else if (has(*p)) {
            return p.get();
        }
    }
    return nullptr;
}

bool AdsManager::IsInterstitialLoaded(std::optional<AdsProviderID> id) {
    return pick(id, [](AdsProvider& p) { return p.IsInterstitialLoaded(); }) != nullptr;
}

bool AdsManager::IsRewardedVideoLoaded(std::optional<AdsProviderID> id) {
    return pick(id, [](AdsProvider& p) { return p.IsRewardedVideoLoaded(); }) != nullptr;
}

bool AdsManager::IsBannerLoaded(std::optional<AdsProviderID> id) {
    return pick(id, [](AdsProvider& p) { return p.IsBannerLoaded(); }) != nullptr;
}

bool AdsManager::ShowInterstitial(std::optional<AdsProviderID> id, AdsProvider::ShowCallback callback) {
    AdsProvider* p = pick(id, [](AdsProvider& q) { return q.IsInterstitialLoaded(); });
    if (!p) return false;
    p->ShowInterstitial(std::move(callback));
    // Only a real show gets the speed fix, and the speed it found comes back after it.
    FixAdsPerformance();
    return true;
}

bool AdsManager::ShowRewardedVideo(AdsProvider::ShowCallback callback, std::optional<AdsProviderID> id) {
    AdsProvider* p = pick(id, [](AdsProvider& q) { return q.IsRewardedVideoLoaded(); });
    if (!p) return false;
    p->ShowRewardedVideo(std::move(callback));
    return true;
}

bool AdsManager::ShowBanner(std::function<void()> callback, std::optional<AdsProviderID> id) {
    AdsProvider* p = pick(id, [](AdsProvider& q) { return q.IsBannerLoaded(); });
    if (!p) return false;
    p->ShowBanner(std::move(callback));
    return true;
}

void AdsManager::HideBanner(std::optional<AdsProviderID> id) {
    if (AdsProvider* p = pick(id, [](AdsProvider& q) { return q.IsBannerLoaded(); })) p->HideBanner();
}

void AdsManager::FixAdsPerformance() {
    // Stored only when no hold is running, or a second call would store the forced 1. At speed 2,
    // calls at 0 and 0.3 seconds end the hold near 0.8, and 2 comes back.
    if (m_fixLeft <= 0) m_fixRestore = m_time.timeScale();
    m_fixLeft = kFixSeconds;
    m_time.setTimeScale(1);
}

void AdsManager::Update(float realDt) {
    if (m_initialized)
        for (auto& p : adsProvidersBank)
            p->Update(realDt);
    if (m_fixLeft <= 0) return;
    m_fixLeft -= realDt;
    if (m_fixLeft > 0) {
        // Set again each frame, so a speed change made elsewhere does not last through the hold.
        m_time.setTimeScale(1);
    } else {
        m_time.setTimeScale(m_fixRestore);
    }
}
