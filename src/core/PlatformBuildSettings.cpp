/*
 * Decides whether a feature is on: its table row gives a state for the active platform, and a
 * dated state is compared with the device's local date. A missing row, a disabled state or an
 * invalid date counts as off.
 */
#include "core/PlatformBuildSettings.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/DeviceTime.h"

#include <chrono>
#include <stdexcept>

FeatureState FeatureSettings::GetStateOnPlatform(PlatformId platformId) const {
    switch (platformId) {
    case PlatformId::GOOGLE_PLAY:
        return onGooglePlay;
    case PlatformId::AMAZON_APPSTORE:
        return onAmazonAppstore;
    case PlatformId::APPLE_STORE:
        return onAppleStore;
    }
    // Reached only by a number cast to PlatformId that matches no case, such as 7.
    throw std::invalid_argument("No state for " + std::to_string(static_cast<int>(platformId)));
}

FeatureState FeatureSettings::GetStateOnActivePlatform() const {
    PlatformBuildSettings* settings = PlatformBuildSettings::Instance();
    // With no settings instance the Google Play state is used, the same platform
    // GetActivePlatformId returns.
    return GetStateOnPlatform(settings ? settings->GetActivePlatformId() : PlatformId::GOOGLE_PLAY);
}

const PlatformTimerSettings& PlatformBuildSettings::GetTimerOnPlatform(PlatformId platformId) const {
    switch (platformId) {
    case PlatformId::GOOGLE_PLAY:
        return timerForGooglePlay;
    case PlatformId::AMAZON_APPSTORE:
        return timerForAmazonAppstore;
    case PlatformId::APPLE_STORE:
        return timerForAppleStore;
    }
    throw std::invalid_argument("No timer for " + std::to_string(static_cast<int>(platformId)));
}

bool PlatformBuildSettings::IsFeatureEnabled(FeatureId featureId) const {
    const FeatureSettings* row = nullptr;
    for (const FeatureSettings& f : featuresSettings)
        if (f.feature == featureId) {
            row = &f;
            break;
        }
    if (!row) return false;
    switch (row->GetStateOnPlatform(GetActivePlatformId())) {
    case FeatureState::ENABLED:
        return true;
    case FeatureState::DISABLED:
        return false;
    case FeatureState::ENABLED_WHEN_TIME_COMES:
        break;
    }
    using namespace std::chrono;
    const PlatformTimerSettings& t = GetTimerOnActivePlatform();
    const year_month_day from{year(t.dateWhenEnabledYear), month(unsigned(t.dateWhenEnabledMonth)),
                              day(unsigned(t.dateWhenEnabledDay))};
    // The signed fields are tested before ok() because a negative number wraps when cast to
    // unsigned; ok() then rejects dates such as 30 February.
    if (t.dateWhenEnabledMonth < 1 || t.dateWhenEnabledDay < 1 || !from.ok()) {
        engine::Log::error("Feature {} has no valid date {}-{}-{}", static_cast<int>(featureId),
                           t.dateWhenEnabledYear, t.dateWhenEnabledMonth, t.dateWhenEnabledDay);
        return false;
    }
    const year_month_day today{floor<days>(engine().deviceTime().localNow())};
    // The start day itself counts: a date of 5 March is off through 4 March and on from local
    // midnight of the 5th.
    return sys_days(from) <= sys_days(today);
}

void PlatformBuildSettings::ExecuteIfFeatureEnabled(FeatureId featureId,
                                                    const std::function<void()>& callback) const {
    if (IsFeatureEnabled(featureId) && callback) callback();
}
