/*
 * Tests the feature once, in Awake; nothing here switches the object on again.
 */
#include "core/DisableIfFeatureNotEnabled.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

void DisableIfFeatureNotEnabled::Awake() {
    const PlatformBuildSettings* settings = PlatformBuildSettings::Instance();
    if (!settings || !settings->IsFeatureEnabled(feature)) gameObject().setActive(false);
}
