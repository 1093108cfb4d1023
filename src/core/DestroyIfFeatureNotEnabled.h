#pragma once

#include "core/PlatformBuildSettings.h"
#include "engine/objects/Component.h"

/// Destroys its object at once when the feature is not enabled (or no feature table exists yet).
class DestroyIfFeatureNotEnabled : public engine::Component {
public:
    FeatureId feature = FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU;
    void Awake() override;
};
