#pragma once

#include "core/PlatformBuildSettings.h"
#include "engine/objects/Component.h"

// Scene components that remove their object when a feature of this build is off. With no
// feature table in the run yet, every feature counts as off.

/// Destroys its object at once when the feature is not enabled.
class DestroyIfFeatureNotEnabled : public engine::Component {
public:
    FeatureId feature = FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU;
    void Awake() override;
};

/// Deactivates its object when the feature is not enabled.
class DisableIfFeatureNotEnabled : public engine::Component {
public:
    FeatureId feature = FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU;
    void Awake() override;
};

/// Removes its object from the built game: at the end of the frame when nonImmediate, else at
/// once.
class DestroyIfNotDebugOrEditor : public engine::Component {
public:
    bool nonImmediate = false;
    void Awake() override;
};
