#pragma once

#include "core/SingletonPersistent.h"

#include <functional>
#include <string>
#include <vector>

enum class PlatformId : int { GOOGLE_PLAY = 0, AMAZON_APPSTORE = 1, APPLE_STORE = 2 };
enum class FeatureState : int { ENABLED = 0, DISABLED = 1, ENABLED_WHEN_TIME_COMES = 2 };
enum class FeatureId : int {
    CROSS_RPOMO_BUTTON_IN_MAIN_MENU = 0,
    CROSS_RPOMO_IN_BONUSES = 1,
    PROMO_CODE_RENAMED_TO_GIFT_CODE = 2,
    PROMO_CODE_BUTTON = 4,
    INVITE_FRIEND_BUTTONS = 5,
    RATE_US_IN_BONUSES = 6,
    UNREWARDED_RATE_US_IN_ROTATOR = 7,
};

/// One row of the feature table: the feature's state on each store platform.
struct FeatureSettings {
    FeatureId feature = FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU;
    FeatureState onGooglePlay = FeatureState::DISABLED;
    FeatureState onAmazonAppstore = FeatureState::DISABLED;
    FeatureState onAppleStore = FeatureState::DISABLED;

    /// Throws std::invalid_argument "No state for " + the value for a platform outside the set.
    FeatureState GetStateOnPlatform(PlatformId platformId) const;
    FeatureState GetStateOnActivePlatform() const;
};

/// The date from which ENABLED_WHEN_TIME_COMES counts as enabled on one platform.
struct PlatformTimerSettings {
    int dateWhenEnabledDay = 1;
    int dateWhenEnabledMonth = 1;
    int dateWhenEnabledYear = 2000;
    int daysForReview = 0;
};

/// The feature table of this build, kept for the whole run; scene components ask it whether a
/// feature is on.
class PlatformBuildSettings : public SingletonPersistent<PlatformBuildSettings> {
public:
    std::vector<FeatureSettings> featuresSettings;
    PlatformTimerSettings timerForGooglePlay;
    PlatformTimerSettings timerForAmazonAppstore;
    PlatformTimerSettings timerForAppleStore;

    PlatformId GetActivePlatformId() const { return PlatformId::GOOGLE_PLAY; }
    const PlatformTimerSettings& GetTimerOnActivePlatform() const { return timerForGooglePlay; }
    /// Throws std::invalid_argument "No timer for " + the value for a platform outside the set.
    const PlatformTimerSettings& GetTimerOnPlatform(PlatformId platformId) const;

    /// Runs the callback when the feature is enabled now: the first row for the feature
    /// decides; a dated row counts from its date on the device's local calendar. A dated row
    /// whose date is not a calendar date is reported and counts as off.
    void ExecuteIfFeatureEnabled(FeatureId featureId, const std::function<void()>& callback) const;
    bool IsFeatureEnabled(FeatureId featureId) const;
};
