#pragma once

#include "core/PlatformBuildSettings.h"
#include "engine/objects/Component.h"

/// Deactivates its object when the feature is not enabled (or no feature table exists yet).
class DisableIfFeatureNotEnabled : public engine::Component {
public:
    FeatureId feature = FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU;
    void Awake() override;
};
