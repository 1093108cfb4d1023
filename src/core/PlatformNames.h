#pragma once

#include "core/PlatformBuildSettings.h"

#include <string>

/// Names of the store platforms and features for the people who read the feature table.
struct PlatformsManager {
    /// "Google Play", "Amazon Appstore", "Apple Store"; another value gives its number.
    static std::string ToLocalizedString(PlatformId platform);
};

struct FeaturesManager {
    /// The feature's description in the feature table's own language; another value gives its number.
    static std::string ToLocalizedString(FeatureId feature);
};
